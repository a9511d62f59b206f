#pragma once

#include <memory>
#include <optional>

#include "objectdb/storage/record_fetcher.h"
#include "objectdb/storage/rowset.h"
#include "objectdb/storage/scans.h"

namespace kest::orbisdb {

/// The records of a stored table that a restriction selects, read as the cursor reaches them.
class hlvCEdbRowset : public hlvCOdbRowset {
public:
    /// `restriction` may be null.
    hlvCEdbRowset(hlvCEdbTable* table, hlvCOdbRestriction* restriction, int32_t features = 0);
    ~hlvCEdbRowset() override;

    /// Prepares the filter and claims a cursor. Nothing else may be called unless this succeeds.
    Status Open();

    Status MoveFirst() override;
    Status MoveNext() override;
    Status GetRecord(hlvCOdbRecord** record) override { return GetRow(record); }
    Status RemoveAll() override;
    Status OpenStream(int32_t field, uint32_t flags, hlvCOdbDBStream** stream) override;

private:
    Status GetRow(hlvCOdbRecord** record) { return m_fetcher->GetRecord(record); }
    Status Move(Status (hlvBCEdbRowsetScroll::*move)());
    /// Moves on from the result of a move until the filter accepts a record.
    Status SkipRejected(Status moved);
    Status FilterCurrent();

    hlvCOdbContextPtr m_context;
    hlvCOdbObjectPtr<hlvCEdbTable> m_table;
    hlvCOdbRestrictionPtr m_restriction;
    hlvCOdbHandlePtr m_cursor;
    std::unique_ptr<hlvBCEdbRowsetScroll> m_scroll;
    std::optional<hlvCEdbRecFetch> m_fetcher;
};

}  // namespace kest::orbisdb
