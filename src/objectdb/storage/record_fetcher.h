#pragma once

#include <vector>

#include "objectdb/records/record.h"
#include "objectdb/storage/edb_table.h"

namespace kest::orbisdb {

class RecordBlock;

/// Turns the row under a cursor into a record, once for each position.
class hlvCEdbRecFetch {
public:
    /// Table and cursor must outlive the fetcher. `index` is the cursor's order, or null.
    hlvCEdbRecFetch(hlvCEdbTable& table, const hlvCOdbHandle& cursor,
                    const hlvCDbIndexLayout* index);

    Status GetRecord(hlvCOdbRecord** record);
    /// The cursor is about to move. With `mayReuse`, a record object that nobody else holds is
    /// kept for the next row.
    void Forget(bool mayReuse);

private:
    Status Fetch();
    /// Fills `fields` in the order and with the types of the layout, whatever the storage gave.
    Status TakeFields(RecordBlock& block, hlvCFieldArray& fields) const;

    hlvCEdbTable& m_table;
    const hlvCOdbHandle& m_cursor;
    /// The rows are a provider's figures, whose shape is not the table's.
    bool m_computedRows;
    std::vector<CEPROPID> m_propIds;
    hlvCOdbRecordPtr m_current;
    bool m_fetched = false;
};

}  // namespace kest::orbisdb
