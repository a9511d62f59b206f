/*
 * Writes the tiles of one layer as length-prefixed records in data files, with an index that
 * locates them. Create() opens only the index; Store() makes data files as they are needed and
 * notes each record in m_tree. The index content and the tile counts are written by Close(), so it
 * has to come after the last tile.
 */
#include "handheld/quadraster/rmp_tile_database.h"

#include <utility>

#include "handheld/quadraster/rmp_file_list.h"
#include "platform/base/byte_writer.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"

namespace kest::quadraster {
namespace {

constexpr size_t kIndexAreaField = 152;
constexpr size_t kFileSizeField = 156;
constexpr size_t kHeaderSize = 256;

bool WriteNumberAt(const UniqueFd& file, uint64_t offset, uint32_t number) {
    uint8_t bytes[sizeof(number)];
    StoreLittle(bytes, number);
    return WriteAllAt(file.Get(), offset, bytes);
}

}  // namespace

bool RmpTileDatabase::Create(const Path& base, double tileWidth, double tileHeight) {
    m_base = base;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    m_index = CreateWorkFile(GetIndexPath(), IfExists::Replace);
    return static_cast<bool>(m_index);
}

Path RmpTileDatabase::GetDataFilePath(int number) const {
    // Number 0 gives ".a00", 99 gives ".a99" and 100 gives ".b00": three characters, as many as
    // the container allows in an extension.
    return m_base.string() + StringPrintf(".%c%02d", 'a' + number / 100, number % 100);
}

int RmpTileDatabase::FindRoom(size_t size) {
    // Newest first, but an older file can still take a small record: with a limit of 100, files of
    // 90 and 95 bytes and a record of 8, the first grows to 98.
    for (int number = GetDataFileCount() - 1; number >= 0; --number) {
        if (m_dataFiles[number].size + size <= m_maxDataFileSize) return number;
    }
    UniqueFd file = CreateWorkFile(GetDataFilePath(GetDataFileCount()), IfExists::Replace);
    if (!file) return -1;
    m_dataFiles.push_back({std::move(file)});
    return GetDataFileCount() - 1;
}

bool RmpTileDatabase::Store(int32_t column, int32_t row, ByteSpan tile) {
    if (m_tree.Contains(column, row)) return true;
    ByteWriter record;
    record.WriteU32(tile.size());
    record.WriteBytes(tile);
    const int number = FindRoom(record.Size());
    if (number < 0) return false;
    // Taken after FindRoom(), which may grow the vector and move its elements.
    DataFile& data = m_dataFiles[number];
    if (!WriteAllAt(data.file.Get(), data.size, record.Data())) return false;

    // Follows the write, so that a failed one leaves no entry, and precedes the growth, as the old
    // size is the record's offset. The first record lies at 4, behind the tile count; if its tile
    // has 1000 bytes, the next lies at 1008.
    m_tree.Insert({column, row, static_cast<uint32_t>(number), data.size});
    data.size += record.Size();
    ++data.tileCount;
    const double west = column * m_tileWidth - 180;
    // Rows run south from 90 N in negated latitude: with tiles of 1 degree, row 40 has its top at
    // -50, which is 50 N.
    const double top = row * m_tileHeight - 90;
    m_bounds.Include({west, top, west + m_tileWidth, top + m_tileHeight});
    return true;
}

Bytes RmpTileDatabase::MakeIndex() const {
    ByteWriter out;
    out.WriteU32(1);  // version
    out.WriteU32(m_tree.Size());
    out.WriteU16(kTileSize);
    out.WriteU16(kTileSize);
    out.WriteU32(GetDataFileCount());
    for (const double degrees :
         {m_tileHeight, m_tileWidth, m_bounds.west, m_bounds.top, m_bounds.east, m_bounds.bottom}) {
        out.WriteDouble(degrees);
    }
    out.WriteFill(kHeaderSize - out.Size());
    m_tree.Write(out);
    // Both fields lie in the filled part of the header, whose own data ends at byte 64. The size
    // is known only now that the tree is written.
    out.PatchU32(kIndexAreaField, kHeaderSize);
    out.PatchU32(kFileSizeField, out.Size());
    return out.Take();
}

bool RmpTileDatabase::Close() {
    bool written = WriteAll(m_index.Get(), MakeIndex());
    m_index.Reset();
    // Visits each file even after a failure, so that all are closed.
    for (DataFile& data : m_dataFiles) {
        written = written && WriteNumberAt(data.file, 0, data.tileCount);
        data.file.Reset();
    }
    return written;
}

}  // namespace kest::quadraster
