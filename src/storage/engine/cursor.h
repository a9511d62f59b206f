#pragma once

#include <memory>
#include <optional>
#include <span>

#include "storage/engine/table_store.h"

namespace kest::localstore {

/// A place in one sort order of a table. The place is a key, not a row, so it stays where it is
/// when its record is changed or deleted.
class Cursor {
public:
    /// A null `sort` is the order of writing.
    Cursor(std::shared_ptr<Session> session, const Table& table, const SORTORDERSPECEX* sort,
           bool autoIncrement);

    const std::shared_ptr<Session>& GetSession() const { return m_session; }
    const Table& GetTable() const;
    TableStore Store() const { return {*m_session, GetTable()}; }

    /// The record reached, or 0. A step that misses leaves the cursor where it was; any other miss
    /// leaves it nowhere.
    CEOID Seek(uint32_t type, uintptr_t value, uint16_t valueCount);
    /// The number of records before the current one.
    uint32_t Index() const;

    /// The record that a read is about, or 0.
    CEOID Current();
    /// Tells the cursor that the current record was delivered.
    void OnRead();

private:
    enum class Place { First, AtKey, AfterKey, Nowhere };

    const SortOrder& GetOrder() const;
    Bytes Prefix() const;
    std::optional<Bytes> Find(ByteSpan bound, Direction direction, uint32_t skip = 0) const;
    std::optional<Bytes> KeyOf(CEOID record) const;
    std::optional<Bytes> FindByValue(uint32_t type, std::span<const CEPROPVAL> values);
    CEOID Step(int32_t distance);
    CEOID StepToEqual(std::span<const CEPROPVAL> values);
    CEOID StepTo(std::optional<Bytes> key);
    CEOID JumpTo(std::optional<Bytes> key);

    std::shared_ptr<Session> m_session;
    CEOID m_table;
    uint32_t m_order = 0;
    bool m_autoIncrement;
    Place m_place = Place::First;
    Bytes m_key;
    Bytes m_searchKey;  ///< Of the latest seek by value.
};

}  // namespace kest::localstore
