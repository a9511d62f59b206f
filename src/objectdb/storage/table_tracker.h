#pragma once

#include <cstdint>
#include <map>

#include "objectdb/base/forward.h"

namespace kest::orbisdb {

/// Remembers which tables are empty, so that a deletion need not search them for children.
class hlvCDbTableTracker : public hlvCOdbObject {
public:
    explicit hlvCDbTableTracker(hlvCOdbDatabase* database) : m_database(database) {}

    /// False when nothing is known of the table.
    bool GetKnownState(int32_t tableId, bool* hasRecords) const;
    /// Looks at the table, unless it has been looked at often enough since ResetProbes.
    Status ProbeTable(int32_t tableId);
    void ResetProbes() { m_probes.clear(); }
    void ForgetTable(int32_t tableId) { m_hasRecords.erase(tableId); }
    void ForgetAllTables() { m_hasRecords.clear(); }
    /// For a database that closes.
    void Detach() { m_database = nullptr; }

private:
    hlvCOdbDatabase* m_database;
    std::map<int32_t, bool> m_hasRecords;
    std::map<int32_t, int32_t> m_probes;
};

}  // namespace kest::orbisdb
