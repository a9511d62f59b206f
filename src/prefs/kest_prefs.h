#pragma once

#include <vector>

#include "platform/base/newest_instance.h"
#include "prefs/prefs_listener.h"
#include "prefs/prefs_record.h"

namespace kest {

/// The preferences, their file "PREFS400.ksp" and their listeners. For the UI thread only.
///
/// While it lives, the newest CKestPrefs is the one that Prefs() returns: the application's, or a
/// test's own.
class CKestPrefs : public PrefsRecord, public NewestInstance<CKestPrefs> {
public:
    /// The file lies in `prefsFolder`; "My Maps" defaults to a folder in `myMapsParent`. A file
    /// that lies only in `formerFolder`, where earlier versions kept it, is read from there until
    /// the first save writes it to `prefsFolder`. Such a file's "My Maps" in `formerFolder`, the
    /// default of those versions, gives way to this default unless the user has downloads there
    /// and may add to them. All end in a separator.
    explicit CKestPrefs(const QString& prefsFolder = {}, const QString& myMapsParent = {},
                        const QString& formerFolder = {});
    virtual ~CKestPrefs() = default;

    /// Reads the file; what it lacks keeps its value. False when it is missing, unreadable or
    /// malformed. The listeners are told in every case.
    bool Load();
    /// Asks the listeners and replaces the file, which only this user may read. A failure is shown
    /// to the user with its cause, and false leaves the old file as it was; if the new one could
    /// not even be created, the listeners were not asked.
    bool Save();

    /// Appends `listener`, which reads at once if the preferences have been loaded.
    void AddListener(CPrefsListener* listener);
    /// Lets `listener` write, registered or not, and removes its first entry.
    void RemoveListener(CPrefsListener* listener);
    void NotifyLoaded();
    void NotifySaving();

    void ClearStringLists() { InstalledFeatures.clear(); }
    /// Records the installed files of one install group, replacing what it had.
    void StoreStringList(const QString& group, const QStringList& files) {
        InstalledFeatures[group] = files;
    }

    /// A secret's form in the file, which only this user can turn back. What cannot be decrypted
    /// gives an empty text.
    static QString ProtectPassword(const QString& password);
    static QString UnprotectPassword(const QString& stored);

    const QString PrefsFolder;
    const QString FormerPrefsFolder;

private:
    void TakeOverDownloadFolder();

    const QString m_defaultDownloadPath;
    std::vector<CPrefsListener*> m_listeners;
    bool m_loaded = false;
};

/// The preferences in force. Before any CKestPrefs exists, a record of defaults without a file.
CKestPrefs& Prefs();

}  // namespace kest
