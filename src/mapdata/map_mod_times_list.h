#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "mapdata/map_mod_times.h"

namespace kest {

/// The modification times of the maps on every data disc seen so far, so that a newer edition can
/// be recognised while the disc is in no drive. The records are the user's own, in "modtimes" of
/// the user's data folder, for the installation may be read-only and shared. Those that earlier
/// versions wrote into "Catalogs/modtimes" of the data folder are still read, but a record of the
/// user's own for the same disc takes their place.
class CMapModTimesList {
public:
    /// Loads the records of both folders; makes neither.
    explicit CMapModTimesList(const QString& dataPath);

    void LoadAll();
    /// Makes the record of a disc folder, or copies the one that the disc carries. Does nothing
    /// for a disc that has its record, and for the street discs.
    void AddDataFolder(const Path& folder);
    /// Whether the disc of this name, such as "CA_D03", has its record file.
    bool HasRecord(const QString& discName) const;

    /// When the installed file of this name was modified. A detailed Alaskan sheet that its disc
    /// should have, but lacks, is dated 1900 so that any edition counts as newer.
    std::optional<FileTime> GetModTime(const QString& name) const;

private:
    Path GetRecordPath(const QString& discName) const;

    Path m_folder;
    Path m_olderFolder;
    std::vector<CMapModTimes> m_records;
};

}  // namespace kest
