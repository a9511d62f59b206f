/*
 * Converts the list of tables to and from its stored form. Parse and Serialize share one layout:
 * an optional version mark, the number of tables, then the entries. An entry holds its length, a
 * shortened info, the field count and a data block, in which the property specs come first and
 * point to their names by offset. The specification is not stored.
 */
#include "storage/filevault/table_descriptor.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/base/ce_codec.h"
#include "storage/common/failure.h"
#include "storage/filevault/vault_error.h"

namespace kest::filevault {
namespace {

using storage::Require;

constexpr uint32_t kVersionMark = 0xFFFFF000;
constexpr size_t kStoredInfoSize = 796;
// The part of an entry before its data: the info, the field count and the data size, 796 + 8 = 804
// bytes. The length in front of the entry is not included.
constexpr size_t kFixedEntrySize = kStoredInfoSize + 2 * sizeof(uint32_t);

Bytes StoreInfo(const CEDBASEINFOEX& info) {
    ByteWriter out;
    Encode(out, info);
    return ToBytes(std::span(out.Data()).first(kStoredInfoSize));
}

CEDBASEINFOEX LoadInfo(ByteSpan stored) {
    Bytes whole = ToBytes(stored);
    // Decode takes the full wire size, so the tail that StoreInfo cut off is filled up again.
    whole.resize(CEDBASEINFOEX::kWireSize);
    ByteReader in(whole);
    CEDBASEINFOEX info;
    Decode(in, info);
    Require(in.Ok(), kVaultBadData);
    return info;
}

// `names` is a copy, so seeking in it leaves the caller's reader at the start of the block, from
// which the name offsets count.
storage::Property ReadProperty(ByteReader& in, ByteReader names) {
    CEPROPSPEC spec;
    names.Seek(Decode(in, spec));
    storage::Property property{spec.propId, spec.flags, names.ReadFixedUtf16(spec.nameLength)};
    Require(in.Ok() && names.Ok(), kVaultBadData);
    return property;
}

TableDescriptor ReadEntry(ByteReader& file) {
    ByteReader entry = file.ReadBlock(file.ReadU32());
    TableDescriptor table{LoadInfo(entry.ReadSpan(kStoredInfoSize))};
    const uint32_t count = entry.ReadU32();
    const ByteReader data = entry.ReadBlock(entry.ReadU32());
    Require(entry.Ok() && count <= UINT16_MAX, kVaultBadData);
    // This copy advances from spec to spec, while `data` stays put for finding names.
    ByteReader specs = data;
    for (uint32_t i = 0; i < count; ++i) table.properties.push_back(ReadProperty(specs, data));
    return table;
}

void WriteEntry(ByteWriter& out, const TableDescriptor& table) {
    ByteWriter specs, names;
    // The names follow all the specs, so with three properties the first name lies at 3 *
    // CEPROPSPEC::kWireSize.
    const size_t namesOffset = table.properties.size() * CEPROPSPEC::kWireSize;
    for (const storage::Property& property : table.properties) {
        Encode(specs, property.AsSpec(), static_cast<uint32_t>(namesOffset + names.Size()));
        names.WriteZeroTerminatedUtf16(property.name);
    }
    const auto dataSize = static_cast<uint32_t>(specs.Size() + names.Size());
    out.WriteU32(kFixedEntrySize + dataSize);
    out.WriteBytes(StoreInfo(table.info));
    out.WriteU32(static_cast<uint32_t>(table.properties.size()));
    out.WriteU32(dataSize);
    out.WriteBytes(specs.Data());
    out.WriteBytes(names.Data());
}

}  // namespace

TableDescriptor TableDescriptor::Create(const CEDBASEINFOEX& info,
                                        storage::PropertyList properties) {
    // Passing through the stored form drops at once what storing would lose, so a new table has
    // the same info as after a reload.
    return {LoadInfo(StoreInfo(info)), std::move(properties)};
}

bool TableDescriptor::HasSafeName() const {
    return Name().find_first_of(u"/\\") == std::u16string_view::npos;
}

TableList TableList::Parse(ByteSpan bytes) {
    TableList list;
    // An empty file is a new list: no tables, and the default version 1.
    if (bytes.empty()) return list;
    ByteReader in(bytes);
    const uint32_t first = in.ReadU32();
    // A smaller first word is the count itself, in a list of version 0. So 3 means three tables,
    // while 0xFFFFF001 means version 1 with the count in the next word.
    const bool isMarked = first >= kVersionMark;
    list.version = isMarked ? first - kVersionMark : 0;
    const size_t count = in.CheckCount(isMarked ? in.ReadU32() : first, kFixedEntrySize);
    Require(in.Ok(), kVaultBadData);
    for (size_t i = 0; i < count; ++i) list.tables.push_back(ReadEntry(in));
    return list;
}

Bytes TableList::Serialize() const {
    ByteWriter out;
    // Version 0 goes without a mark, as Parse expects. Up to 0xFFF the OR equals the sum that
    // Parse takes apart.
    if (version > 0) out.WriteU32(kVersionMark | version);
    out.WriteU32(static_cast<uint32_t>(tables.size()));
    for (const TableDescriptor& table : tables) WriteEntry(out, table);
    return out.Take();
}

}  // namespace kest::filevault
