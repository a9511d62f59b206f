/*
 * Collects the modification times of a disc's quad and street files, together with the area that
 * their sheets cover. A folder scan or Load fills two sorted maps and the bounds, and GetTime
 * picks the map by the same extension test as AddEntry. Save and Load have to agree on the order
 * of the fields, since the record carries no tags.
 */
#include "mapdata/map_mod_times.h"

#include <array>
#include <string_view>

#include <sys/stat.h>

#include "geo/quad_name.h"
#include "mapdata/folder_walk.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/drives.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// One byte for the length of an empty name, and the time. It lets a count be checked against the
// bytes that are there before the loop trusts it.
constexpr size_t kSmallestEntry = 1 + sizeof(FileTime);

bool IsStreetFile(std::string_view name) { return EndsWithNoCase(name, "ksl"); }

/// Street files go by the newer of the two letters that a series has had.
QString StreetFileOf(std::string quadName) {
    // Needs a name that is not empty. "Q36076a1.ksq" becomes "N36076a1.ksl", and a leading S
    // becomes A; other first letters stay.
    char& series = quadName.front();
    if (std::string_view("QN").find(AsciiUpper(series)) != std::string_view::npos) series = 'N';
    if (std::string_view("SA").find(AsciiUpper(series)) != std::string_view::npos) series = 'A';
    return FromPath(quadName).chopped(3) + "ksl";
}

}  // namespace

std::optional<QuadSheet> SheetOfFile(const QString& name) {
    return QuadNameToGeoRect(name.section('.', 0, 0).toUpper());
}

void CMapModTimes::ScanFolder(const Path& folder) {
    CVisitedFolders visited;
    // The drive is looked up once, for the top folder, and the answer holds for the folders below
    // it.
    ScanFolder(folder, DriveOf(folder).IsRemovableOrCd(), visited);
}

void CMapModTimes::ScanFolder(const Path& folder, bool inDrive, CVisitedFolders& visited) {
    // A link back to a folder already entered ends here, which keeps the recursion finite.
    if (!visited.Enter(folder)) return;
    for (const std::string& name : ListFolder(folder)) {
        struct stat status {};
        // stat follows links, so a linked file or folder counts as what it points to. An entry
        // that cannot be examined is passed over and the scan goes on.
        if (::stat((folder / name).c_str(), &status) != 0) continue;
        const bool isQuad = EndsWithNoCase(name, "ksq");
        if (S_ISDIR(status.st_mode)) {
            ScanFolder(folder / name, inDrive, visited);
        } else if (isQuad || IsStreetFile(name)) {
            const FileTime time = FileTimeFromUnix(status.st_mtime);
            AddEntry(FromPath(name), time);
            if (isQuad && inDrive) AddEntry(StreetFileOf(name), time);
        }
    }
}

void CMapModTimes::AddEntry(const QString& name, FileTime time) {
    const auto sheet = SheetOfFile(name);
    // Leaves before anything is stored, so that a stray name neither gets an entry nor widens the
    // area.
    if (!sheet) return;
    const std::string key = ToCp1252(name);
    (IsStreetFile(key) ? m_streets : m_quads).emplace(key, time);
    m_bounds.UnionRect(sheet->bounds);
}

std::optional<FileTime> CMapModTimes::GetTime(const QString& name) const {
    const std::string key = ToCp1252(name);
    const Section& section = IsStreetFile(key) ? m_streets : m_quads;
    const auto entry = section.find(key);
    return entry == section.end() ? std::nullopt : std::optional(entry->second);
}

bool CMapModTimes::Load() {
    *this = CMapModTimes(m_recordPath);
    // A file that cannot be read is treated as an empty one, and the checks on the reader then
    // reject it.
    const Bytes bytes = ReadWholeFile(m_recordPath).value_or(Bytes());
    ByteReader reader(bytes);
    // A braced list is evaluated from left to right, so the edges come in the order in which Save
    // wrote them: west, north, east, south.
    const std::array edges{reader.ReadDouble(), reader.ReadDouble(), reader.ReadDouble(),
                           reader.ReadDouble()};
    // A record cut short still tells which area its disc covers, which dates the sheets that a
    // disc holds without a file of their own.
    if (reader.Ok()) m_bounds.SetDegrees(edges[0], edges[1], edges[2], edges[3]);
    const size_t quadCount = reader.ReadU32();
    const size_t count = reader.CheckCount(reader.ReadI32(), kSmallestEntry);

    // Filled apart from the members, so that a record that breaks off halfway leaves no entries
    // behind.
    Section quads;
    Section streets;
    for (size_t i = 0; i < count; ++i) {
        // The name is read in a statement of its own, because the order in which a call's
        // arguments are evaluated is not fixed and the time follows the name in the file.
        std::string name = reader.ReadArchiveString();
        (i < quadCount ? quads : streets).emplace(std::move(name), reader.ReadFileTime());
    }
    // The second count is the total: 3 and 5 mean three quads followed by two street files. More
    // quads than entries can only be damage.
    if (!reader.Ok() || quadCount > count) return false;
    m_quads = std::move(quads);
    m_streets = std::move(streets);
    return true;
}

bool CMapModTimes::Save() const {
    ByteWriter writer;
    for (const double edge :
         {m_bounds.GetWest(), m_bounds.GetNorth(), m_bounds.GetEast(), m_bounds.GetSouth()}) {
        writer.WriteDouble(edge);
    }
    writer.WriteU32(static_cast<uint32_t>(m_quads.size()));
    writer.WriteU32(static_cast<uint32_t>(m_quads.size() + m_streets.size()));
    // Quads go first, since Load tells the two kinds apart by position alone.
    for (const Section* section : {&m_quads, &m_streets}) {
        for (const auto& [name, time] : *section) {
            writer.WriteArchiveString(name);
            writer.WriteFileTime(time);
        }
    }
    return SafeReplace(m_recordPath, writer.Data());
}

}  // namespace kest
