#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "geo/geo_rect.h"
#include "platform/base/ascii.h"
#include "platform/base/calendar.h"
#include "platform/base/types.h"

namespace kest {

class CVisitedFolders;
struct QuadSheet;

/// The sheet that a quad or street file is named after, in any letter case.
std::optional<QuadSheet> SheetOfFile(const QString& name);

/// When each quad and street file of one data disc was last modified, in universal time. File
/// names carry their extension and are compared without regard to case.
class CMapModTimes {
public:
    explicit CMapModTimes(Path recordPath) : m_recordPath(std::move(recordPath)) {}

    /// Adds every quad and street file below `folder`. The quads of a disc in a drive also date
    /// the street files of their sheets.
    void ScanFolder(const Path& folder);
    /// Ignores a name that is no map sheet's, and one that is already there.
    void AddEntry(const QString& name, FileTime time);
    std::optional<FileTime> GetTime(const QString& name) const;
    const CGeoRect& GetBounds() const { return m_bounds; }
    const Path& GetRecordPath() const { return m_recordPath; }

    /// A missing or damaged record file leaves the record without entries; a damaged one keeps
    /// its area when that could be read.
    bool Load();
    bool Save() const;

private:
    using Section = std::map<std::string, FileTime, LessNoCase>;

    void ScanFolder(const Path& folder, bool inDrive, CVisitedFolders& visited);

    Path m_recordPath;
    CGeoRect m_bounds;
    Section m_quads;
    Section m_streets;
};

}  // namespace kest
