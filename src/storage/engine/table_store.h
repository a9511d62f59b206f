#pragma once

#include <optional>
#include <span>
#include <vector>

#include "storage/engine/record.h"
#include "storage/engine/table.h"

namespace kest::localstore {

class Session;

enum class Direction { Forward, Backward };

/// The records and index keys of one table as one session sees them. Made for a single operation.
/// Sort order 0 stands for the order of writing.
class TableStore {
public:
    TableStore(Session& session, const Table& table) : m_session(session), m_table(table) {}

    /// The stored form of a record, for Record to parse.
    std::optional<Bytes> Load(CEOID record) const;
    /// Sets `values` in `record`, or in a new one for 0, and returns its identifier.
    CEOID Write(CEOID record, std::span<const CEPROPVAL> values);
    void Delete(CEOID record);

    /// The key that lies `skip` places beyond the first one at or above `bound`; backward, beyond
    /// the first one below it.
    std::optional<Bytes> FindKey(uint32_t order, ByteSpan bound, Direction direction,
                                 uint32_t skip = 0) const;
    uint32_t CountKeysBelow(uint32_t order, ByteSpan key) const;

    CEDBASEINFOEX Describe() const;
    /// Stores the table's definition, and builds and drops indexes where it differs from `before`.
    void StoreDefinition(const Table& before);
    void Drop();

private:
    struct KeyChange {
        Bytes removed;
        Bytes added;
    };

    int64_t RowId(CEOID record) const;
    Bytes LoadExisting(CEOID record) const;
    void Assign(Record& record, std::span<const CEPROPVAL> values) const;
    std::vector<KeyChange> ChangeKeys(CEOID id, const Record* before, const Record& after) const;
    std::vector<Bytes> BuildIndex(const SortOrder& order) const;
    void DropIndex(const SortOrder& order);

    Session& m_session;
    const Table& m_table;
};

}  // namespace kest::localstore
