// The sync log and the system variables.

#include "objectdb/context/context.h"

#include <cstdint>
#include "objectdb/layout/db_layout.h"
#include "objectdb/query/restriction.h"
#include "objectdb/records/record.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {
namespace {

/// The first record with `key` in a one-field index of a system table, or kFalse.
Status FindByKey(hlvCOdbDatabase* database, int32_t tableId, int32_t indexId, const Variant& key,
                 hlvCOdbRecord** record) {
    if (!database) return kErrInternal;
    hlvCDbIndexLayout* index = database->GetLayout()->FindTable(tableId)->FindIndex(indexId);
    const Status status = database->FindRecord(
        tableId, MakeObject<hlvCOdbRestriction>(kKeysEqual, index, key), record);
    return status == kNoMoreRows ? kFalse : status;
}

}  // namespace

Status hlvCOdbContext::FindSyncLogEntry(int32_t oid, bool byRemote, hlvCOdbRecord** entry) {
    return FindByKey(m_database, kSyncLogTable, byRemote ? kSyncRemoteIndex : kSyncLocalIndex,
                     Variant(oid), entry);
}

Status hlvCOdbContext::GetSyncEntryOID(bool byRemote, int32_t oid, int32_t* other) {
    const auto& recent = byRemote ? m_remoteToLocal : m_localToRemote;
    if (const auto pair = recent.find(oid); m_database && pair != recent.end()) {
        *other = pair->second;
        return kOk;
    }

    hlvCOdbRecordPtr entry;
    ORBISDB_RETURN_IF_FAILED(FindSyncLogEntry(oid, byRemote, &entry));
    if (!entry) return kErrNotAnObject;
    const Variant& value = *entry->GetField(byRemote ? kSyncLocalOid : kSyncRemoteOid);
    if (value.IsEmpty()) return kErrCatastrophic;
    *other = value.GetLong();
    return kOk;
}

Status hlvCOdbContext::GetLocalOID(int32_t remoteOid, int32_t* localOid) {
    return GetSyncEntryOID(true, remoteOid, localOid);
}

Status hlvCOdbContext::GetRemoteOID(int32_t localOid, int32_t* remoteOid) {
    return GetSyncEntryOID(false, localOid, remoteOid);
}

Status hlvCOdbContext::AddSyncLogEntry(int32_t localOid, int32_t remoteOid) {
    hlvCOdbRecordPtr entry;
    ORBISDB_RETURN_IF_FAILED(InternalCreateObject(kSyncLogTable, &entry));
    entry->SetField(kSyncLocalOid, Variant(localOid));
    entry->SetField(kSyncRemoteOid, Variant(remoteOid));
    ORBISDB_RETURN_IF_FAILED(entry->Write());
    m_localToRemote.emplace(localOid, remoteOid);
    m_remoteToLocal.emplace(remoteOid, localOid);
    return kOk;
}

Status hlvCOdbContext::DeleteSyncLogEntry(int32_t localOid) {
    hlvCOdbRecordPtr entry;
    ORBISDB_RETURN_IF_FAILED(FindSyncLogEntry(localOid, false, &entry));
    if (!entry) return kFalse;
    m_localToRemote.erase(localOid);
    m_remoteToLocal.erase(entry->GetLongField(kSyncRemoteOid));
    return entry->Delete();
}

Status hlvCOdbContext::ClearSyncLog() {
    ForgetSyncLogPairs();
    hlvCOdbRowsetPtr entries;
    ORBISDB_RETURN_IF_FAILED(OpenRowset(kSyncLogTable, nullptr, &entries));
    return entries->RemoveAll();
}

void hlvCOdbContext::ForgetSyncLogPairs() {
    m_localToRemote.clear();
    m_remoteToLocal.clear();
}

Status hlvCOdbContext::SeekSysVarRecord(const char16_t* name, hlvCOdbRecord** variable) {
    if (!name) return kErrInvalidArgument;
    return FindByKey(m_database, kSysVarsTable, kVariableNameIndex, Variant(name), variable);
}

Status hlvCOdbContext::GetSystemVariable(const char16_t* name, hlvstring_t& value) {
    value = u"";
    hlvCOdbRecordPtr variable;
    if (const Status status = SeekSysVarRecord(name, &variable); status != kOk) return status;
    const Variant& text = *variable->GetField(kVariableValue);
    if (!text.IsEmpty()) value += text.GetString();
    return kOk;
}

Status hlvCOdbContext::SetSystemVariable(const char16_t* name, const char16_t* value) {
    hlvCOdbRecordPtr variable;
    ORBISDB_RETURN_IF_FAILED(SeekSysVarRecord(name, &variable));
    if (!variable) {
        ORBISDB_RETURN_IF_FAILED(InternalCreateObject(kSysVarsTable, &variable));
        variable->SetField(kVariableName, Variant(name));
    }
    variable->SetField(kVariableValue, Variant(value));
    return variable->Write();
}

}  // namespace kest::orbisdb
