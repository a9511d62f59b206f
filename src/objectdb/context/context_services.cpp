// What an open context hands out: records, rowsets, facts about the schema, and its parts.

#include "objectdb/context/context.h"
#include "objectdb/layout/table_info.h"
#include "objectdb/query/query.h"
#include "objectdb/query/restriction.h"
#include "objectdb/records/forest_manager.h"
#include "objectdb/records/virtual_root_record.h"
#include "objectdb/storage/table_tracker.h"

namespace kest::orbisdb {

Status hlvCOdbContext::CreateObject(int32_t type, hlvCOdbRecord** record) {
    return type < kFirstUserTable ? kErrSystemObject : InternalCreateObject(type, record);
}

Status hlvCOdbContext::InternalCreateObject(int32_t type, hlvCOdbRecord** record) {
    if (!m_database) return kErrInternal;
    const bool isVirtualRoot = type == kVirtualRootType;
    const int32_t tableId = isVirtualRoot ? kRootTable : type;
    hlvCOdbTablePtr table;
    ORBISDB_RETURN_IF_FAILED(m_database->OpenTable(tableId, kTrustSchema, &table));

    const hlvCOdbRecordPtr created =
        isVirtualRoot ? new hlvCOdbVirtualRootRecord : hlvCOdbRecord::Create();
    hlvCFieldArray defaults;
    defaults.CreateFromArray(m_fieldArrayCache.Get(tableId));
    if (defaults.GetFieldCount() > 0) {
        created->BindToTableEx(table, defaults);
    } else if (created->BindToTable(table)) {
        m_fieldArrayCache.Add(
            tableId, {created->GetDataPtr(), static_cast<size_t>(created->GetFieldCount())});
    } else {
        return kErrBindFailed;
    }
    created.CopyTo(record);
    return kOk;
}

Status hlvCOdbContext::GetObjectListEntry(int32_t oid, int32_t tableId, hlvCOdbRecord** record) {
    if (!m_database) return kErrInternal;
    if (tableId == 0) return kErrInvalidArgument;
    const auto byId = MakeObject<hlvCOdbRestriction>(kPrimaryKeys, nullptr, Variant(oid));
    const Status status = m_database->FindRecord(tableId, byId, record);
    return status == kNoMoreRows ? kErrNotAnObject : status;
}

Status hlvCOdbContext::OpenRowset(int32_t tableId, hlvCOdbQuery* query, hlvCOdbRowset** rowset) {
    hlvCDbTableLayout* table = FindTableLayout(tableId);
    if (!table) return kErrInternal;
    hlvCOdbRestrictionPtr restriction;
    if (query) {
        restriction = MakeObject<hlvCOdbRestriction>();
        ORBISDB_RETURN_IF_FAILED(query->FillRestriction(table, restriction));
    }
    return m_database->OpenRowset(tableId, restriction, rowset);
}

Status hlvCOdbContext::OpenLetterhopRowset(const char16_t* prefix, hlvCOdbObjectTypes* types,
                                           hlvCOdbRowset** rowset) {
    return m_database ? m_database->OpenLetterhopRowset(prefix, types, rowset) : kErrInternal;
}

Status hlvCOdbContext::CreateTableExtractor(int32_t tableId, hlvExtractorFormat format,
                                            const int32_t* propIds, int32_t count,
                                            hlvCOdbExtractor** extractor) {
    if (!m_database) return kErrInternal;
    hlvCOdbTablePtr table;
    ORBISDB_RETURN_IF_FAILED(m_database->OpenTable(tableId, kTrustSchema, &table));
    return table->CreateExtractor(format, propIds, count, extractor);
}

hlvCDbTableLayout* hlvCOdbContext::FindTableLayout(int32_t tableId) const {
    return m_database ? m_database->GetLayout()->FindTable(tableId) : nullptr;
}

bool hlvCOdbContext::QueryDbLayout(hlvCDbLayout** layout) const {
    if (m_database) HandOut(m_database->GetLayout(), layout);
    return m_database != nullptr;
}

bool hlvCOdbContext::GetTableInformation(hlvCDbTableInfoEnum** tables) const {
    if (m_database) MakeObject<hlvCDbTableInfoEnum>(m_database->GetLayout()).CopyTo(tables);
    return m_database != nullptr;
}

bool hlvCOdbContext::GetDbListInfo(hlvCDbListEnumExp** lists) const {
    if (m_database) MakeObject<hlvCDbListEnumExp>(m_database->GetLayout()).CopyTo(lists);
    return m_database != nullptr;
}

bool hlvCOdbContext::GetReferencedTableInfo(int32_t tableId, int32_t referenceId,
                                            hlvCDbTableInfo** info) const {
    const hlvCDbTableLayout* table = FindTableLayout(tableId);
    if (!table) return false;
    const hlvCDbRefLayout* own = table->FindReference(referenceId);
    const hlvCDbRefLayout* any = table->GetLayout()->FindReference(referenceId);
    if (!any) return false;

    const hlvCDbTableLayout* other = own ? own->GetChildTable() : any->GetParentTable();
    MakeObject<hlvCDbTableInfo>(other->GetName(), other->GetID()).CopyTo(info);
    return true;
}

bool hlvCOdbContext::GetFieldVarType(int32_t tableId, uint16_t ordinal, stdvt& kind) const {
    const hlvCDbTableLayout* table = FindTableLayout(tableId);
    const hlvCDbFieldLayout* field = table ? table->FindField(ordinal) : nullptr;
    if (field) kind = StdvtFromPropType(field->GetType());
    return field != nullptr;
}

bool hlvCOdbContext::GetFieldOrdinal(int32_t tableId, const char16_t* name,
                                     uint16_t& ordinal) const {
    const hlvCDbTableLayout* table = FindTableLayout(tableId);
    return table && table->GetFieldIdByName(name, &ordinal);
}

Status hlvCOdbContext::GetDBID(hlvDBID* id, int32_t kind) {
    return m_database ? m_database->GetDBID(kind, id) : kErrInternal;
}

CeHandle hlvCOdbContext::GetHandle(int32_t tableId) {
    hlvCOdbTablePtr table;
    if (!m_database || Failed(m_database->OpenTable(tableId, kTrustSchema, &table))) return 0;
    return table->GetHandle();
}

bool hlvCOdbContext::GetTableTracker(hlvCDbTableTracker** tracker) const {
    if (m_database) HandOut(m_database->GetTableTracker(), tracker);
    return m_database != nullptr;
}

void hlvCOdbContext::GetRecordForestMgr(hlvCOdbRecordForestMgr** forests) const {
    m_forestMgr.CopyTo(forests);
}

void hlvCOdbContext::GetRdBuffer(uint32_t* size, uint8_t** buffer) {
    *size = static_cast<uint32_t>(m_readBuffer.size());
    *buffer = m_readBuffer.empty() ? nullptr : m_readBuffer.data();
}

}  // namespace kest::orbisdb
