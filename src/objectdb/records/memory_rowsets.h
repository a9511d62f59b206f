#pragma once

#include <memory>
#include <utility>

#include "objectdb/query/record_filter.h"
#include "objectdb/query/sort_predicate.h"
#include "objectdb/records/record.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

/// The rowset that never has a record.
class hlvCOdbNoRowset : public hlvCOdbRowset {
public:
    Status MoveFirst() override { return kNoMoreRows; }
    Status MoveNext() override { return kNoMoreRows; }
    Status GetRecord(hlvCOdbRecord** record) override;
};

/// Walks a shared list of records through a filter, passing over empty slots. The list may grow,
/// and slots may be emptied, meanwhile.
class hlvCOdbRowsetOnSTL : public hlvCOdbRowset {
public:
    explicit hlvCOdbRowsetOnSTL(
        std::shared_ptr<RecordList> records = std::make_shared<RecordList>(),
        hlvCOdbRecordFilter* filter = nullptr)
        : m_records(std::move(records)), m_filter(filter) {}

    Status MoveFirst() override;
    Status MoveNext() override;
    /// kOk and null when the rowset stands on no record.
    Status GetRecord(hlvCOdbRecord** record) override;

protected:
    RecordList& Records() { return *m_records; }

private:
    std::shared_ptr<RecordList> m_records;
    hlvCOdbRecordFilterPtr m_filter;
    size_t m_next = 0;
    hlvCOdbRecordPtr m_current;
};

/// A snapshot of another rowset that can be sorted.
class hlvCOdbInMemRowset : public hlvCOdbRowsetOnSTL {
public:
    /// Appends every record of `source`.
    Status Load(hlvCOdbRowset* source);
    /// Equal records keep their order.
    Status Sort(hlvCOdbSortPred* predicate);

    Status MoveFirst() override;
    /// kErrRowsetChanged after Load or Sort, until the next MoveFirst.
    Status MoveNext() override;

private:
    bool m_changed = true;
};

}  // namespace kest::orbisdb
