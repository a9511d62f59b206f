/*
 * Keeps modification records of data discs and answers when a sheet was last changed. The
 * constructor loads the records in the user's folder and then those that are found just in the
 * older folder. AddDataFolder takes in a disc that neither folder knows, by copying the record it
 * brings along or by scanning it. GetModTime asks the records whose area meets the sheet and then
 * falls back on another name for it.
 */
#include "mapdata/map_mod_times_list.h"

#include "geo/quad_name.h"
#include "mapdata/disc_folder.h"
#include "mapdata/folder_walk.h"
#include "mapdata/product_table.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/input_check.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr int kAlaskaLevel5Series = 5;
constexpr int kAlaskaLevel4Series = 6;

}  // namespace

CMapModTimesList::CMapModTimesList(const QString& dataPath)
    : m_folder(UserDataFolder() / "modtimes"),
      m_olderFolder(ResolveStoredPath(dataPath + "Catalogs/modtimes")) {
    LoadAll();
}

void CMapModTimesList::LoadAll() {
    m_records.clear();
    for (const Path& file : ListFiles(m_folder, "*.ksm")) m_records.emplace_back(file).Load();
    for (const Path& file : ListFiles(m_olderFolder, "*.ksm")) {
        // A record in the user's folder hides one of the same file name in the older folder, so a
        // disc is not loaded twice.
        if (!FileExists(ResolvePath(m_folder, file.filename().native())))
            m_records.emplace_back(file).Load();
    }
}

void CMapModTimesList::AddDataFolder(const Path& folder) {
    // Appending an empty name adds a trailing slash, so parent_path gives the folder itself
    // whether or not the path came with one.
    const auto disc = DiscName::Parse(FromPath((folder / "").parent_path().filename()));
    if (!disc || disc->code == CProductTable::kStreetDiscs || HasRecord(disc->ToString())) return;

    const WaitCursor waitCursor;
    CreatePrivateFolders(m_folder);
    const Path recordPath = GetRecordPath(disc->ToString());
    // HasRecord looks at the files, so a record whose file has been deleted can still be in the
    // list. It has to go before the new one is added, or its old times would be found first.
    std::erase_if(m_records,
                  [&](const CMapModTimes& old) { return old.GetRecordPath() == recordPath; });
    CMapModTimes& record = m_records.emplace_back(recordPath);
    const Path ownRecord = ResolvePath(folder, recordPath.filename().native());
    if (!FileExists(ownRecord)) {
        record.ScanFolder(folder);
        record.Save();
    } else if (SafeCopy(ownRecord, recordPath)) {
        record.Load();
    }
}

bool CMapModTimesList::HasRecord(const QString& discName) const {
    return FileExists(GetRecordPath(discName)) ||
           FileExists(ResolvePath(m_olderFolder, discName.toStdString() + ".ksm"));
}

Path CMapModTimesList::GetRecordPath(const QString& discName) const {
    return ResolvePath(m_folder, discName.toStdString() + ".ksm");
}

// The first record that has a time wins, so records from the user's folder loaded at the start
// come before the older ones.
std::optional<FileTime> CMapModTimesList::GetModTime(const QString& name) const {
    const auto sheet = SheetOfFile(name);
    if (!sheet) return std::nullopt;
    bool covered = false;
    for (const CMapModTimes& record : m_records) {
        if (!record.GetBounds().Intersects(sheet->bounds)) continue;
        covered = true;
        if (const auto time = record.GetTime(name)) return time;
    }
    if (sheet->series == kAlaskaLevel5Series || sheet->series == kAlaskaLevel4Series) {
        // For these two series a disc that covers the area is enough: the sheet counts as dated
        // 1900 even though no record lists its file.
        return covered ? FileTimeFromCalendar({.year = 1900}) : std::nullopt;
    }
    // The older discs name the same sheets differently.
    if (name.startsWith("NHI", Qt::CaseInsensitive)) return GetModTime(name.mid(1));
    // NHI names have already returned, and the retried names begin with H or Q, so the recursion
    // goes one level deep.
    if (name.startsWith('N', Qt::CaseInsensitive)) return GetModTime('Q' + name.mid(1));
    return std::nullopt;
}

}  // namespace kest
