#include "prefs/kest_prefs.h"

#include <algorithm>

namespace kest {
namespace {

/// The living instances, oldest first.
std::vector<CKestPrefs*>& Instances() {
    static std::vector<CKestPrefs*> instances;
    return instances;
}

}  // namespace

CKestPrefs::CKestPrefs(const QString& dataFolder, const QString& programFolder)
    : PrefsFolder(dataFolder) {
    Sheetmart.DownloadPath = programFolder + "My Maps/";
    Instances().push_back(this);
}

CKestPrefs::~CKestPrefs() { std::erase(Instances(), this); }

void CKestPrefs::AddListener(CPrefsListener* listener) {
    if (m_loaded) listener->ReadPrefs(this);
    m_listeners.push_back(listener);
}

void CKestPrefs::RemoveListener(CPrefsListener* listener) {
    listener->WritePrefs(this);
    const auto entry = std::ranges::find(m_listeners, listener);
    if (entry != m_listeners.end()) m_listeners.erase(entry);
}

void CKestPrefs::NotifyLoaded() {
    for (CPrefsListener* listener : m_listeners) listener->ReadPrefs(this);
    m_loaded = true;
}

void CKestPrefs::NotifySaving() {
    for (CPrefsListener* listener : m_listeners) listener->WritePrefs(this);
}

CKestPrefs& Prefs() {
    if (Instances().empty()) {
        static CKestPrefs defaults;
    }
    return *Instances().back();
}

}  // namespace kest
