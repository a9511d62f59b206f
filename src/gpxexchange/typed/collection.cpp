/*
 * Walks the rows of a table, of one owner's relation or of a name search through the same set of
 * calls. The factories only note the source; Open makes the rowset from it when it is first
 * needed. MoveNext steps to a row and drops the record held so far, and FetchCurrent loads the
 * record of that row and keeps it. m_beforeFirst links them: while it is set, the next move goes
 * to the first row.
 */
#include "gpxexchange/typed/collection.h"

#include "gpxexchange/typed/query.h"
#include "objectdb/layout/system_tables.h"
#include "objectdb/layout/table_info.h"

namespace kest::tracklane {

hlvBCRuzCollectionRW hlvBCRuzCollectionRW::OverTable(hlvCOdbContext* context, int32_t table,
                                                     const hlvBCRuzQuery* query) {
    hlvBCRuzCollectionRW collection;
    collection.m_context = context;
    collection.m_table = table;
    if (query) collection.m_query = query->GetQuery();
    return collection;
}

// The null context and table 0 are placeholders, since OverTable is used here just to take over
// the query. A set m_owner marks the collection as a relation.
hlvBCRuzCollectionRW hlvBCRuzCollectionRW::OverRelation(hlvCOdbRecord* owner, int32_t relationId,
                                                        const hlvBCRuzQuery* query) {
    hlvBCRuzCollectionRW collection = OverTable(nullptr, 0, query);
    collection.m_owner = owner;
    collection.m_relationId = relationId;
    return collection;
}

hlvBCRuzCollectionRW hlvBCRuzCollectionRW::OverNames(hlvCOdbContext* context,
                                                     const hlvstring_t& text,
                                                     hlvCOdbObjectTypes* types) {
    // The table number doubles as the mark of a name search, by which Open picks the other kind of
    // rowset.
    hlvBCRuzCollectionRW collection = OverTable(context, kLetterhopTable, nullptr);
    collection.m_searchText = text;
    collection.m_objectTypes = types;
    return collection;
}

Status hlvBCRuzCollectionRW::Open() {
    // A second call keeps the rowset and its position.
    if (m_rowset) return kOk;
    m_beforeFirst = true;
    // The owner has to be tested before the context, which is null for a relation and would give
    // kErrNotAnObject.
    if (m_owner) return m_owner->EnumBoundRecords(m_relationId, m_query, &m_rowset, kBoundChildren);
    if (!m_context) return kErrNotAnObject;
    if (m_table == kLetterhopTable)
        return m_context->OpenLetterhopRowset(m_searchText, m_objectTypes, &m_rowset);
    return m_context->OpenRowset(m_table, m_query, &m_rowset);
}

Status hlvBCRuzCollectionRW::MoveNext() {
    // Without this, FetchCurrent would go on returning the record of the previous row.
    m_current.Release();
    ORBISDB_RETURN_IF_FAILED(Open());
    // Opening may succeed and still give no rowset, which counts as an empty collection.
    if (!m_rowset) return kNoMoreRows;
    const Status status = m_beforeFirst ? m_rowset->MoveFirst() : m_rowset->MoveNext();
    // Cleared only after a successful move, so on an empty rowset the next call tries MoveFirst
    // again.
    if (status == kOk) m_beforeFirst = false;
    return status;
}

// Keeps the rowset, so the query is not opened again; the next MoveNext simply starts over at the
// first row.
void hlvBCRuzCollectionRW::Rewind() {
    m_current.Release();
    m_beforeFirst = true;
}

Status hlvBCRuzCollectionRW::FetchCurrent() {
    if (m_current) return kOk;
    // A collection that was never opened is refused. The move below is for one that is open but
    // stands before its first row, as after Rewind.
    if (!m_rowset) return kErrNotAnObject;
    if (m_beforeFirst) {
        if (const Status status = MoveNext(); status != kOk) return status;
    }
    return m_rowset->GetRecord(&m_current);
}

Status hlvBCRuzCollectionRW::GetRowset(hlvCOdbRowset** rowset) {
    // A fresh collection is opened and moved towards its first row; one that is already open keeps
    // its position.
    if (!m_rowset) ORBISDB_RETURN_IF_FAILED(MoveNext());
    m_rowset.CopyTo(rowset);
    return kOk;
}

// A relation stores no table number, so the table is looked up through the owner's type and the
// relation ID, and the column name is then resolved in that table. `column` is meaningful only
// when the result is true.
bool hlvBCRuzCollectionRW::FindColumn(const char16_t* name, uint16_t& column) const {
    if (!m_owner) return m_context->GetFieldOrdinal(m_table, name, column);
    const hlvCOdbContext* context = m_owner->Context();
    hlvCOdbObjectPtr<hlvCDbTableInfo> table;
    return context &&
           context->GetReferencedTableInfo(m_owner->GetObjectType(), m_relationId, &table) &&
           context->GetFieldOrdinal(table->GetTableID(), name, column);
}

Status hlvBCRuzCollectionRW::OpenStream(const char16_t* columnName, uint32_t options,
                                        hlvCRuzStream& stream) {
    // With this option the column name is ignored and the owner's ID is passed in place of the
    // column number. The rowset is then opened on demand; without the option it must be open
    // already, or the result is kErrInternal.
    const bool ofOwner = options & kStreamByPropertyId;
    if (ofOwner) ORBISDB_RETURN_IF_FAILED(Open());
    uint16_t column = 0;
    if (!m_rowset || (!ofOwner && !FindColumn(columnName, column))) return kErrInternal;

    hlvCOdbObjectPtr<hlvCOdbDBStream> opened;
    ORBISDB_RETURN_IF_FAILED(
        m_rowset->OpenStream(ofOwner && m_owner ? m_owner->GetOID() : column, options, &opened));
    // Assigned only after the open succeeded, so a failure leaves the caller's stream as it was.
    stream = hlvCRuzStream(opened);
    return kOk;
}

}  // namespace kest::tracklane
