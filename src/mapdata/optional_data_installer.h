#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// Copies those data of one product to the hard disk that would work from its discs too, only
/// more slowly: place names, level 3 maps and streets.
class COptionalDataInstaller {
public:
    COptionalDataInstaller(Path dataFolder, const QString& code);

    bool IsDataMissing() const;
    /// Asks, copies and reports. Streets are installed only when a `myMapsFolder` is given. True
    /// when some kind of data was installed completely.
    bool Offer(const Path& myMapsFolder) const;

private:
    bool CoversAllStates() const;
    bool HasLevel3Maps() const;
    bool IsInDataFolder(const QString& relative) const;
    bool AskToInstall() const;

    /// The folder on the installer disc that the optional data lie in.
    std::optional<Path> FindSource() const;
    bool InstallSearchFiles(const Path& source) const;
    bool InstallLevel3Maps(const Path& source) const;
    bool InstallListedQuads(const Path& discRoot) const;
    bool InstallStreets(const Path& myMapsFolder) const;

    struct FolderCopy {
        QString source;
        QString target;  ///< in the data folder
    };
    /// Copies the folders that the source has and the data folder lacks. True when there were
    /// some and all of them arrived.
    bool CopyMissingFolders(const Path& source, const std::vector<FolderCopy>& copies) const;

    Path m_dataFolder;
    QString m_code;
    QStringList m_states;
};

}  // namespace kest
