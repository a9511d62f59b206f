/*
 * Reads and changes the records of one table and keeps its index keys in step with them. Records
 * lie in one SQL table under a row number made of the table's and the record's identifier; the
 * keys of all sort orders lie together in another, told apart by their first four bytes. Order 0
 * has no stored keys: they are made from row numbers, so FindKey serves both. Write and
 * StoreDefinition check unique keys first and make their changes afterwards in a single session
 * write, so a refused value fails before anything is changed.
 */
#include "storage/engine/table_store.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <set>
#include <utility>

#include "platform/base/ce_codec.h"
#include "storage/engine/sort_key.h"
#include "storage/engine/volume.h"

namespace kest::localstore {
namespace {

using storage::Require;

constexpr CEOID kHighestRecord = 0xFFFFFFFF;
constexpr const char* kInsertKey = "INSERT INTO keys VALUES(?)";
constexpr const char* kDeleteKey = "DELETE FROM keys WHERE key = ?";

/// Keys of the order of writing are row numbers, big-endian; a bound may be shorter than that.
int64_t RowIdOfBound(ByteSpan bound) {
    // Missing bytes count as zero, so the bound 00 00 00 05 becomes 5 << 32, the lowest row number
    // of table 5.
    std::array<uint8_t, sizeof(int64_t)> bytes{};
    std::copy_n(bound.begin(), std::min(bound.size(), bytes.size()), bytes.begin());
    return LoadBig<int64_t>(bytes.data());
}

SqlQuery ScanFrom(SqlConnection& sql, uint32_t order, ByteSpan bound, Direction direction) {
    const bool forward = direction == Direction::Forward;
    if (order == 0) {
        return sql.Query(forward ? "SELECT id FROM records WHERE id >= ? ORDER BY id"
                                 : "SELECT id FROM records WHERE id < ? ORDER BY id DESC",
                         RowIdOfBound(bound));
    }
    return sql.Query(forward ? "SELECT key FROM keys WHERE key >= ? ORDER BY key"
                             : "SELECT key FROM keys WHERE key < ? ORDER BY key DESC",
                     bound);
}

Bytes KeyOfRow(const SqlQuery& row, uint32_t order) {
    if (order != 0) return ToBytes(row.Blob(0));
    Bytes key(sizeof(int64_t));
    StoreBig(key.data(), row.Integer(0));
    return key;
}

/// Gives each 16-byte column without a value a fresh identifier, kept alive in `guids`.
void FillGuids(const Table& table, Record& record, std::list<Guid>& guids) {
    for (const storage::Property& column : table.properties) {
        if (PropType(column.id) != kPropTypeBin16 || record.Find(column.id)) continue;
        // A list leaves its elements in place as it grows, so pointers set for earlier columns
        // stay good.
        Guid& guid = guids.emplace_back(Guid::Create());
        record.Set(
            {.propId = column.id, .value = {.blob = {sizeof guid.bytes, guid.bytes.data()}}});
    }
}

}  // namespace

// Table 5 and record 7 give 0x0000000500000007, so the records of a table form one run of row
// numbers in the order of writing. Volume::NewId stays below 0x80000000, which keeps the number
// from turning negative.
int64_t TableStore::RowId(CEOID record) const { return int64_t{m_table.id} << 32 | record; }

std::optional<Bytes> TableStore::Load(CEOID record) const {
    SqlQuery row = m_session.Sql().Query("SELECT data FROM records WHERE id = ?", RowId(record));
    if (!row.Step()) return std::nullopt;
    return ToBytes(row.Blob(0));
}

Bytes TableStore::LoadExisting(CEOID record) const {
    std::optional<Bytes> stored = Load(record);
    Require(stored.has_value());
    return std::move(*stored);
}

CEOID TableStore::Write(CEOID id, std::span<const CEPROPVAL> values) {
    const bool isNew = id == 0;
    const Bytes stored = isNew ? Bytes() : LoadExisting(id);
    const Record before = isNew ? Record() : Record(stored);
    Record after = before;
    Assign(after, values);
    std::list<Guid> guids;
    if (isNew) {
        FillGuids(m_table, after, guids);
        id = m_session.GetVolume().NewId();
    }
    // The new identifier has to be known by now, since it ends every key. A unique key that is
    // already taken fails here, before the write begins.
    const std::vector<KeyChange> changes = ChangeKeys(id, isNew ? nullptr : &before, after);

    m_session.Write([&] {
        SqlConnection& sql = m_session.Sql();
        sql.Run(isNew ? "INSERT INTO records VALUES(?1, ?2)"
                      : "UPDATE records SET data = ?2 WHERE id = ?1",
                RowId(id), after.Serialize());
        for (const KeyChange& change : changes) {
            if (!isNew) sql.Run(kDeleteKey, change.removed);
            sql.Run(kInsertKey, change.added);
        }
    });
    return id;
}

void TableStore::Assign(Record& record, std::span<const CEPROPVAL> values) const {
    for (const CEPROPVAL& value : values) {
        const storage::Property* column = FindField(m_table.properties, value.propId);
        // A value that is set must carry exactly the column's identifier; one without a value only
        // has to lead to a column.
        Require(column && (!value.HasValue() || value.propId == column->id));
        record.Set(value);
    }
}

/// Fails with kErrorAlreadyExists when another record has one of the unique keys.
std::vector<TableStore::KeyChange> TableStore::ChangeKeys(CEOID id, const Record* before,
                                                          const Record& after) const {
    std::vector<KeyChange> changes;
    for (const SortOrder& order : m_table.orders) {
        KeyChange change{before ? RecordKey(m_table, order, *before, id) : Bytes(),
                         RecordKey(m_table, order, after, id)};
        // Equal keys need no change. Skipping them also means that a rival found below cannot be
        // this record's own old key, which would have the same values and identifier.
        if (change.added == change.removed) continue;
        if (order.IsUnique() && HasWholeKey(order, after)) {
            const ByteSpan values = WithoutRecord(change.added);
            // Keys that begin with these values come directly after them in byte order, so the
            // first one at or above them settles the question.
            const std::optional<Bytes> rival = FindKey(order.id, values, Direction::Forward);
            Require(!rival || !StartsWith(*rival, values), kErrorAlreadyExists);
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

void TableStore::Delete(CEOID id) {
    // The record is read first because its index keys are worked out again from its stored values.
    // They must come out as the very bytes that were inserted.
    const Bytes stored = LoadExisting(id);
    const Record record(stored);
    m_session.Write([&] {
        m_session.Sql().Run("DELETE FROM records WHERE id = ?", RowId(id));
        for (const SortOrder& order : m_table.orders)
            m_session.Sql().Run(kDeleteKey, RecordKey(m_table, order, record, id));
    });
}

std::optional<Bytes> TableStore::FindKey(uint32_t order, ByteSpan bound, Direction direction,
                                         uint32_t skip) const {
    SqlQuery rows = ScanFrom(m_session.Sql(), order, bound, direction);
    while (rows.Step()) {
        Bytes key = KeyOfRow(rows, order);
        // A damaged tree could otherwise lead a scan round in circles.
        const bool isBelow = std::ranges::lexicographical_compare(key, bound);
        Require(key.size() >= 2 * sizeof(uint32_t) && isBelow == (direction == Direction::Backward),
                kErrorFileCorrupt);
        // All orders share one SQL table, and all tables share the records, so a scan can run on
        // into a neighbour's keys. The search ends there.
        if (LoadBig<uint32_t>(key.data()) != (order != 0 ? order : m_table.id)) break;
        if (skip-- == 0) return key;
    }
    return std::nullopt;
}

// Gives the place of `key` within its order, counted from 0. The lower bound keeps out the keys of
// orders or tables with smaller numbers.
uint32_t TableStore::CountKeysBelow(uint32_t order, ByteSpan key) const {
    SqlConnection& sql = m_session.Sql();
    const Bytes first = OrderPrefix(order);
    SqlQuery row =
        order != 0 ? sql.Query("SELECT count(*) FROM keys WHERE key >= ? AND key < ?", first, key)
                   : sql.Query("SELECT count(*) FROM records WHERE id >= ? AND id < ?", RowId(0),
                               RowIdOfBound(key));
    row.Step();
    return static_cast<uint32_t>(row.Integer(0));
}

CEDBASEINFOEX TableStore::Describe() const {
    SqlQuery row = m_session.Sql().Query(
        "SELECT count(*), total(length(data)) FROM records WHERE id BETWEEN ? AND ?", RowId(0),
        RowId(kHighestRecord));
    row.Step();
    CEDBASEINFOEX info = m_table.Describe();
    info.recordCount = static_cast<uint32_t>(row.Integer(0));
    // A size past 32 bits is reported as the largest value instead of wrapping round.
    info.size = static_cast<uint32_t>(std::min<int64_t>(row.Integer(1), UINT32_MAX));
    return info;
}

void TableStore::StoreDefinition(const Table& before) {
    std::vector<std::vector<Bytes>> newIndexes;
    // Orders are matched by number alone, so one that keeps its number keeps its index untouched.
    // New indexes are built before the write, so a duplicate in a unique order fails with nothing
    // changed.
    for (const SortOrder& order : m_table.orders)
        if (!before.FindOrder(order.id)) newIndexes.push_back(BuildIndex(order));

    m_session.Write([&] {
        for (const SortOrder& order : before.orders)
            if (!m_table.FindOrder(order.id)) DropIndex(order);
        for (const std::vector<Bytes>& index : newIndexes)
            for (const Bytes& key : index) m_session.Sql().Run(kInsertKey, key);
        m_session.Sql().Run("REPLACE INTO tables VALUES(?, ?)", m_table.id, m_table.Serialize());
    });
}

std::vector<Bytes> TableStore::BuildIndex(const SortOrder& order) const {
    std::vector<Bytes> keys;
    std::set<Bytes> uniqueValues;
    SqlQuery rows = m_session.Sql().Query("SELECT id, data FROM records WHERE id BETWEEN ? AND ?",
                                          RowId(0), RowId(kHighestRecord));
    while (rows.Step()) {
        const Bytes stored = ToBytes(rows.Blob(1));
        const Record record(stored);
        // The cast drops the table's identifier, the upper half of the row number.
        keys.push_back(RecordKey(m_table, order, record, static_cast<CEOID>(rows.Integer(0))));
        if (order.IsUnique() && HasWholeKey(order, record))
            Require(uniqueValues.insert(ToBytes(WithoutRecord(keys.back()))).second,
                    kErrorAlreadyExists);
    }
    return keys;
}

void TableStore::DropIndex(const SortOrder& order) {
    // For order 0x105 the range runs from 00 00 01 05 up to, but not including, 00 00 01 06.
    const Bytes prefix = OrderPrefix(order.id);
    m_session.Sql().Run("DELETE FROM keys WHERE key >= ? AND key < ?", prefix, After(prefix));
}

// Indexes are found through the orders of m_table, so the definition given must list every order
// that has keys, or those keys stay behind.
void TableStore::Drop() {
    m_session.Write([&] {
        for (const SortOrder& order : m_table.orders) DropIndex(order);
        m_session.Sql().Run("DELETE FROM records WHERE id BETWEEN ? AND ?", RowId(0),
                            RowId(kHighestRecord));
        m_session.Sql().Run("DELETE FROM tables WHERE id = ?", m_table.id);
    });
}

}  // namespace kest::localstore
