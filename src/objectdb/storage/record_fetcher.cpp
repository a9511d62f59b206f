/*
 * Reads the row under a cursor into a record bound to the table and keeps it until Forget is
 * called. GetRecord calls Fetch only when nothing has been fetched for this position. Fetch reads
 * the row into a RecordBlock, and TakeFields brings the values into layout order. Forget has to be
 * called before the cursor moves, or GetRecord would go on handing out the old row.
 */
#include "objectdb/storage/record_fetcher.h"

#include <algorithm>
#include <span>

#include "objectdb/context/context.h"
#include "objectdb/layout/table_layout.h"
#include "objectdb/storage/record_block.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

hlvCEdbRecFetch::hlvCEdbRecFetch(hlvCEdbTable& table, const hlvCOdbHandle& cursor,
                                 const hlvCDbIndexLayout* index)
    : m_table(table), m_cursor(cursor), m_computedRows(index && index->IsProviderFunction()) {
    for (const hlvCDbFieldLayout* field : table.GetTableLayout()->EnumFields()) {
        m_propIds.push_back(field->GetPropId());
    }
}

Status hlvCEdbRecFetch::GetRecord(hlvCOdbRecord** record) {
    const Status status = m_fetched ? kOk : Fetch();
    if (status == kOk) m_current.CopyTo(record);
    return status;
}

Status hlvCEdbRecFetch::Fetch() {
    hlvCOdbContext* context = m_table.GetDatabase()->GetContext();
    if (!context) return kErrInternal;
    uint32_t caps = 0;
    ORBISDB_RETURN_IF_FAILED(m_table.GetProviderCaps(m_cursor, &caps));

    std::span<const CEPROPID> wanted;
    // An empty list asks for all properties, which is how a provider that reads whole records is
    // served. TakeFields then sorts out what came.
    if (!(caps & storebridge::kProviderReadsWholeRecords)) wanted = m_propIds;
    uint32_t bufferSize = 0;
    uint8_t* buffer = nullptr;
    context->GetRdBuffer(&bufferSize, &buffer);
    RecordBlock block;
    const Status read = block.Read(m_cursor.Get(), wanted, {buffer, bufferSize});
    if (read != kOk) return read;

    hlvCFieldArray fields;
    ORBISDB_RETURN_IF_FAILED(TakeFields(block, fields));
    if (!m_current) m_current = hlvCOdbRecord::Create();
    if (!m_current->BindToTableEx(&m_table, fields)) return kErrBindFailed;
    m_current->SetOID(block.GetOID());
    m_fetched = true;
    return kOk;
}

Status hlvCEdbRecFetch::TakeFields(RecordBlock& block, hlvCFieldArray& fields) const {
    // Values whose ids match the layout's one for one can be handed over as they are. Computed
    // rows are not compared, since the layout does not describe them.
    if (m_computedRows || std::ranges::equal(block.Values(), m_propIds, {}, &CEPROPVAL::propId)) {
        block.MoveInto(fields);
        return kOk;
    }

    std::vector<CEPROPVAL> empty;
    // Each field starts as not found, so one that the storage left out stays marked as missing.
    for (CEPROPID id : m_propIds) empty.push_back({.propId = id, .flags = kPropNotFound});
    fields.CreateFromArray(empty);
    for (const CEPROPVAL& value : block.Values()) {
        const uint16_t ordinal = PropField(value.propId);
        if (fields.GetField(ordinal) && !fields.SetField(ordinal, Variant(value))) {
            return kErrBindFailed;
        }
    }
    // Filling the fields is not an edit. Without this, a record that was merely read would appear
    // changed.
    fields.ClearFieldChangeMask();
    return kOk;
}

void hlvCEdbRecFetch::Forget(bool mayReuse) {
    m_fetched = false;
    if (!m_current) return;
    // A count of 1 is the fetcher's own reference.
    const bool unused = m_current->GetRefCount() == 1 && m_current->GetUsageCount() == 0 &&
                        !m_current->HasDependencies();
    if (mayReuse && unused) {
        m_current->DestroyFieldArray();
    } else {
        m_current.Release();
    }
}

}  // namespace kest::orbisdb
