#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "prefs/prefs_listener.h"

namespace kest {

/// One kind of optional data of one state, and those of its files that are installed.
class CInstallGroup {
public:
    explicit CInstallGroup(QString name) : m_name(std::move(name)) {}

    /// Such as "CO Streets"; the key of its list in the preferences.
    QString GetName() const { return m_name; }
    QStringList& GetFiles() { return m_files; }
    const QStringList& GetFiles() const { return m_files; }

private:
    QString m_name;
    QStringList m_files;
};

/// Keeps the record of installed optional data from one run to the next. A group in the
/// preferences that the table lacks joins the table, so that saving loses nothing.
class CDataInstaller final : public CPrefsListener {
public:
    /// `prefs` must outlive the installer, which listens to it for as long as it lives.
    explicit CDataInstaller(CKestPrefs& prefs);
    ~CDataInstaller();
    CDataInstaller(const CDataInstaller&) = delete;
    CDataInstaller& operator=(const CDataInstaller&) = delete;

    /// Adds a group for each state and kind of data.
    void BuildInstallTable();
    const std::vector<CInstallGroup>& GetGroups() const { return m_groups; }

    void ReadPrefs(CKestPrefs* prefs) override;
    void WritePrefs(CKestPrefs* prefs) override;

private:
    CInstallGroup& FindOrAddGroup(const QString& name);

    CKestPrefs& m_prefs;
    std::vector<CInstallGroup> m_groups;
};

}  // namespace kest
