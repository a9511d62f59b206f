#include "prefs/kest_prefs.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/base/safe_file.h"
#include "platform/base/secrets.h"
#include "platform/services/document.h"
#include "platform/services/qt_text.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_layout.h"

namespace kest {
namespace {

constexpr char kFileName[] = "PREFS400.ksp";
constexpr char kMyMapsFolder[] = "My Maps/";
/// What the collection of downloads keeps in its folder.
constexpr char kMyMapsCatalog[] = "mymaps.ksc";

Path Normal(const QString& storedFolder) {
    return ResolveStoredPath(storedFolder).lexically_normal() / "";
}

/// Tells the other programs of the installation where downloaded maps are.
void PublishMyMapsFolder(const QString& folder) {
    WriteAppRegistryString("MyMapsFolder", folder.isEmpty() ? "" : ToPath(folder).native());
}

}  // namespace

CKestPrefs::CKestPrefs(const QString& prefsFolder, const QString& myMapsParent,
                       const QString& formerFolder)
    : PrefsFolder(prefsFolder),
      FormerPrefsFolder(formerFolder),
      m_defaultDownloadPath(myMapsParent + kMyMapsFolder) {
    Sheetmart.DownloadPath = m_defaultDownloadPath;
}

bool CKestPrefs::Load() {
    Path path = ToPath(PrefsFolder + kFileName);
    const Path former = ToPath(FormerPrefsFolder + kFileName);
    const bool takenOver = !FormerPrefsFolder.isEmpty() && !FileExists(path) && FileExists(former);
    if (takenOver) path = former;
    const std::optional<std::string> text = ReadTextFile(path);
    const bool loaded = text && ParsePrefs(*text, *this);
    if (loaded && takenOver) TakeOverDownloadFolder();
    NotifyLoaded();
    if (loaded) PublishMyMapsFolder(Sheetmart.DownloadPath);
    return loaded;
}

bool CKestPrefs::Save() {
    // The file holds the user's name, e-mail address and account.
    const Path folder = ToPath(PrefsFolder);
    const Path path = folder / kFileName;
    if (!CreatePrivateFolders(folder)) {
        ReportSaveFailure("Your preferences", path, FolderFailureCause(folder));
        return false;
    }
    SafeFile file(path, FileAccess::OwnerOnly);
    if (file.Ok()) {
        NotifySaving();
        file.Write(FormatPrefs(*this));
    }
    if (file.Commit()) return true;
    ReportSaveFailure("Your preferences", path, GetLastError());
    return false;
}

// Earlier versions kept the downloads in the data folder, which the users of a shared installation
// cannot write to. Only a user who already has downloads there, and may add to them, goes on so.
void CKestPrefs::TakeOverDownloadFolder() {
    const Path folder = Normal(Sheetmart.DownloadPath);
    if (folder != Normal(FormerPrefsFolder + kMyMapsFolder)) return;
    if (FileExists(folder / kMyMapsCatalog) && ::access(folder.c_str(), W_OK) == 0) return;
    Sheetmart.DownloadPath = m_defaultDownloadPath;
}

QString CKestPrefs::ProtectPassword(const QString& password) {
    if (password.isEmpty()) return {};
    const std::optional<std::string> sealed = ProtectSecret(password.toStdString());
    return sealed ? prefs_layout::kProtectedMark + QString::fromStdString(*sealed) : QString();
}

QString CKestPrefs::UnprotectPassword(const QString& stored) {
    if (!stored.startsWith(prefs_layout::kProtectedMark)) return {};
    const std::string sealed = stored.mid(prefs_layout::kProtectedMark.size()).toStdString();
    return QString::fromStdString(UnprotectSecret(sealed).value_or(""));
}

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
    if (!CKestPrefs::Newest()) {
        static CKestPrefs defaults;
    }
    return *CKestPrefs::Newest();
}

}  // namespace kest
