/*
 * Walks a stored table with a cursor and stops only at records that the restriction's filter
 * accepts. Open prepares the restriction, claims a cursor for its sort order and builds the scan
 * and the fetcher on that cursor. Each move then goes through Move, which makes the fetcher forget
 * the old row, and SkipRejected, which moves on until a record passes. The cursor stays marked as
 * taken until the rowset is destroyed.
 */
#include "objectdb/storage/edb_rowset.h"

#include "objectdb/context/context.h"
#include "objectdb/context/local_transaction.h"
#include "objectdb/storage/edb_stream.h"
#include "objectdb/storage/storage_error.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

hlvCEdbRowset::hlvCEdbRowset(hlvCEdbTable* table, hlvCOdbRestriction* restriction, int32_t features)
    : hlvCOdbRowset(features),
      m_context(table->GetDatabase()->GetContext()),
      m_table(table),
      m_restriction(restriction) {}

hlvCEdbRowset::~hlvCEdbRowset() {
    // The cursor is null if Open failed before claiming one. Setting it free lets GetCursor hand
    // out a cached cursor again.
    if (m_cursor) m_cursor->SetFree(true);
}

Status hlvCEdbRowset::Open() {
    ORBISDB_RETURN_IF_FAILED(
        InitializeRestriction(m_restriction, m_context, m_table->GetTableID()));
    ORBISDB_RETURN_IF_FAILED(
        m_table->GetCursor(m_restriction ? m_restriction->GetSortID() : 0, &m_cursor));
    // GetCursor reuses a cached cursor only while it is free, so this mark keeps a second rowset
    // from moving the same cursor.
    m_cursor->SetFree(false);
    m_scroll = CreateScan(m_cursor, m_restriction);
    m_fetcher.emplace(*m_table, *m_cursor, m_restriction ? m_restriction->GetIndex() : nullptr);
    return kOk;
}

Status hlvCEdbRowset::MoveFirst() { return SkipRejected(Move(&hlvBCEdbRowsetScroll::MoveFirst)); }

Status hlvCEdbRowset::MoveNext() { return SkipRejected(Move(&hlvBCEdbRowsetScroll::MoveNext)); }

Status hlvCEdbRowset::Move(Status (hlvBCEdbRowsetScroll::*move)()) {
    if (!m_table->GetDatabase()->IsMounted()) return kErrInternal;
    m_fetcher->Forget(!(GetOptions() & kRowsetFreshRecords));
    return (*m_scroll.*move)();
}

Status hlvCEdbRowset::SkipRejected(Status moved) {
    for (; moved == kOk; moved = Move(&hlvBCEdbRowsetScroll::MoveNext)) {
        // Acceptance and failure both end the loop, kFilterEndScan cuts the scan short, and other
        // verdicts lead to the next record. If only the third record passes, MoveFirst makes two
        // further moves.
        const Status verdict = FilterCurrent();
        if (verdict == kOk || Failed(verdict)) return verdict;
        if (verdict == kFilterEndScan) return kNoMoreRows;
    }
    return moved;
}

Status hlvCEdbRowset::FilterCurrent() {
    // Without a filter the record is not even read.
    if (!m_restriction || !m_restriction->GetFilter()) return kOk;
    hlvCOdbRecordPtr record;
    const Status read = GetRow(&record);
    return read == kOk ? m_restriction->GetFilter()->Filter(record) : read;
}

Status hlvCEdbRowset::RemoveAll() {
    hlvCOdbLocalTrans transaction(m_table->GetDatabase());
    ORBISDB_RETURN_IF_FAILED(transaction.Start());
    const Status status = ForEachRecord([](hlvCOdbRecord& record) { return record.Delete(); });
    // Only a complete pass commits. After any other result the local transaction goes out of scope
    // without End(true).
    return status == kOk ? transaction.End(true) : status;
}

Status hlvCEdbRowset::OpenStream(int32_t field, uint32_t flags, hlvCOdbDBStream** stream) {
    CEPROPID property = MakePropId(field, kPropTypeStream);
    // With this flag the field number is passed on as the property itself, without the stream
    // type, which works only if the provider reports the capability.
    if (flags & kStreamByPropertyId) {
        uint32_t caps = 0;
        ORBISDB_RETURN_IF_FAILED(m_table->GetProviderCaps(*m_cursor, &caps));
        if (!(caps & storebridge::kProviderStreamsByKey)) return kErrNotSupported;
        property = field;
    }

    const uint32_t access =
        (flags & kStreamRead ? kAccessRead : 0) | (flags & kStreamWrite ? kAccessWrite : 0);
    const CeHandle handle = storebridge::UdaOpenStream(m_cursor->Get(), property, access);
    if (handle == kInvalidCeHandle) return StatusFromLastError();
    MakeObject<hlvCEdbStream>(handle).CopyTo(stream);
    return kOk;
}

}  // namespace kest::orbisdb
