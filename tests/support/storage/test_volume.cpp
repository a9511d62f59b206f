/*
 * Wraps the storebridge C calls for tests: helpers build property values, sort orders and table
 * descriptions, and a mounted volume creates tables and opens cursors on them. The volume owns the
 * cursor handles, while the cursors it returns are plain copies that work only as long as it
 * lives. Records are written from value lists and come back as rows that carry their own memory.
 */
#include "support/storage/test_volume.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/ce_codec.h"
#include "platform/base/text_encoding.h"

namespace kest::test {

using namespace storebridge;

CEPROPVAL LongValue(uint16_t field, int32_t value) {
    return {.propId = MakePropId(field, kPropTypeLong), .value = {.i32 = value}};
}

CEPROPVAL DoubleValue(uint16_t field, double value) {
    return {.propId = MakePropId(field, kPropTypeDouble), .value = {.real = value}};
}

CEPROPVAL TextValue(uint16_t field, const char16_t* text) {
    // The value keeps the pointer alone, so the text has to outlive it. The cast is needed because
    // the field is not const.
    return {.propId = MakePropId(field, kPropTypeString),
            .value = {.text = const_cast<char16_t*>(text)}};
}

CEPROPVAL BlobValue(uint16_t field, ByteSpan bytes) {
    const CEBLOB blob{static_cast<uint32_t>(bytes.size()), const_cast<uint8_t*>(bytes.data())};
    return {.propId = MakePropId(field, kPropTypeStream), .value = {.blob = blob}};
}

// Type 0 with the delete flag: in an update it stands for removing the field, not for storing a
// value.
CEPROPVAL NoValue(uint16_t field) { return {.propId = MakePropId(field, 0), .flags = kPropDelete}; }

SORTORDERSPECEX SortBy(std::initializer_list<CEPROPID> keys, uint16_t keyFlags,
                       uint32_t direction) {
    SORTORDERSPECEX order{2, static_cast<uint16_t>(keys.size()), keyFlags};
    // The keys go into the array inside the structure, so there must be no more of them than it
    // has entries. They all get the same direction.
    std::ranges::copy(keys, order.propIds);
    std::fill_n(order.propFlags, keys.size(), direction);
    return order;
}

CEDBASEINFOEX TableSchema::Info() const {
    CEDBASEINFOEX info{2, static_cast<uint16_t>(orders.size()),
                       kDbValidName | kDbValidType | kDbValidSortOrders};
    SetFieldText(info.name, name);
    std::ranges::copy(orders, info.sortOrders);
    return info;
}

const CEPROPVAL& Row::operator[](size_t field) const {
    // Fields count from 1, so field 1 is the first value in the buffer. A failed read leaves the
    // buffer empty, and then every field from 1 up throws.
    if (field * sizeof(CEPROPVAL) > buffer.size()) throw std::out_of_range("no such value");
    return reinterpret_cast<const CEPROPVAL*>(buffer.data())[field - 1];
}

std::u16string Row::Text(size_t field) const {
    return std::u16string(ViewOrEmpty((*this)[field].value.text));
}

Bytes Row::Blob(size_t field) const { return ToBytes(PropBytes((*this)[field])); }

CEOID TestCursor::Update(CEOID record, std::initializer_list<CEPROPVAL> values) const {
    return UdaWriteRecordProps(handle, record, static_cast<uint16_t>(values.size()),
                               values.begin());
}

// A negative step is converted modulo the width of the pointer, so -1 is passed as all bits set.
CEOID TestCursor::Seek(uint32_t type, int64_t value) const {
    return UdaSeekDatabase(handle, type, static_cast<uintptr_t>(value), 0, nullptr);
}

CEOID TestCursor::Find(uint32_t type, std::initializer_list<CEPROPVAL> keys) const {
    // Here the argument that carries a number in Seek carries the address of the key values.
    return UdaSeekDatabase(handle, type, reinterpret_cast<uintptr_t>(keys.begin()),
                           static_cast<uint16_t>(keys.size()), nullptr);
}

// Reads twice. The first call allocates a buffer and reports the size; the second fills the row's
// own storage. Copying the first buffer would not do, as text and blob values would still point
// into the freed memory.
Row TestCursor::Read() const {
    uint16_t count = 0;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!UdaReadRecord(handle, 0, &count, nullptr, &buffer, &size, nullptr)) return {};
    UdaFreeRecordMemory(buffer);

    Row row{0, Bytes(size)};
    buffer = row.buffer.data();
    row.oid = UdaReadRecord(handle, 0, &count, nullptr, &buffer, &size, nullptr);
    return row;
}

std::vector<CEOID> TestCursor::Scan() const {
    std::vector<CEOID> records;
    // This moves the cursor, so a caller that needs the old position has to seek again afterwards.
    for (CEOID oid = Seek(kSeekBeginning); oid != 0; oid = Seek(kSeekCurrent, 1))
        records.push_back(oid);
    return records;
}

TestVolume::TestVolume(const Path& path, uint32_t mode, hlvCUdaContext* context) {
    // A failed mount throws before there is a session, so nothing is left open although the
    // destructor will not run.
    if (!UdaMountEx(context, &m_guid, HostNameToUtf16(path.native()).c_str(), nullptr, mode))
        throw std::runtime_error("the mount failed with " + std::to_string(GetLastError()));
    m_session = UdaCreateSession(&m_guid);
}

TestVolume::~TestVolume() {
    // Handles are closed in the reverse order of dependence: cursors, then the session they were
    // opened in, then the volume.
    for (const CeHandle cursor : m_cursors) UdaCloseHandle(cursor);
    UdaCloseHandle(m_session);
    UdaUnmount(&m_guid);
}

CEOID TestVolume::Create(const TableSchema& schema) const {
    // Sized in advance because the specs point into these strings. Growing the vector would move
    // them, and a short text stored inside its string object would move along.
    std::vector<std::u16string> names(schema.columns.size());
    std::vector<CEPROPSPEC> specs;
    for (const CEPROPID id : schema.columns) {
        // The number of specs so far is the index of the current column.
        std::u16string& name = names[specs.size()];
        name = Utf8ToUtf16("c" + std::to_string(PropField(id)));
        specs.push_back({1, id, id == schema.ignoresCase ? 2u : 0u, name.data(),
                         static_cast<uint32_t>(name.size())});
    }
    const CEDBASEINFOEX info = schema.Info();
    return UdaCreateDatabase(&m_guid, &info, static_cast<uint32_t>(specs.size()), specs.data());
}

TestCursor TestVolume::Open(const std::u16string& table, const SORTORDERSPECEX& order,
                            uint32_t flags) {
    CEOID oid = 0;
    // An order without keys, the default, is passed as null.
    const CeHandle cursor = UdaOpenDatabase(m_session, &m_guid, &oid, table.c_str(),
                                            order.propCount ? &order : nullptr, flags, nullptr);
    return {m_cursors.emplace_back(cursor)};
}

std::vector<std::u16string> TestVolume::TableNames() const {
    std::vector<std::u16string> names;
    const CeHandle enumeration = UdaFindFirstDatabase(&m_guid, 0);
    while (const CEOID oid = UdaFindNextDatabase(enumeration, nullptr)) {
        CEOIDINFOEX info{2};
        UdaOidGetInfo(&m_guid, oid, &info);
        names.emplace_back(FieldText(info.database.name));
    }
    UdaCloseHandle(enumeration);
    return names;
}

uint32_t MountError(const Path& path, uint32_t mode, const CEVOLUMEOPTIONS* options) {
    CEGUID guid;
    if (!UdaMountEx(nullptr, &guid, HostNameToUtf16(path.native()).c_str(), options, mode))
        return GetLastError();
    // The mount is only a trial, so a failure to undo it is reported as well.
    return UdaUnmount(&guid) ? kErrorSuccess : GetLastError();
}

}  // namespace kest::test
