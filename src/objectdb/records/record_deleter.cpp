#include "objectdb/records/record_deleter.h"

#include <cstdint>

#include "objectdb/context/local_transaction.h"
#include "objectdb/context/notification.h"
#include "objectdb/layout/system_tables.h"
#include "objectdb/layout/table_layout.h"
#include "objectdb/storage/database.h"
#include "objectdb/storage/table_tracker.h"
#include "platform/base/scope_guard.h"

namespace kest::orbisdb {
namespace {

/// A cascade that came through a list deletes the list's members one by one. Following their links
/// to each other, or back to the list, would only meet them again.
bool IsFollowed(const hlvCDbRefLayout& reference, int32_t listId) {
    if (!reference.HasFlag(kRefCheckChildren)) return false;
    return listId == 0 || (!reference.IsSelfReference() && reference.GetListId() != listId);
}

}  // namespace

Status RecordDeleter::InternalDelete(hlvCOdbRecord& record) {
    hlvCOdbDatabase& database = *record.m_pTable->GetDatabase();
    const ScopeGuard resetProbes([&] { database.GetTableTracker()->ResetProbes(); });
    hlvCOdbLocalTrans transaction(&database);
    RecordDeleter deleter(database);
    ORBISDB_RETURN_IF_FAILED(deleter.Enter(record, 0));
    if (deleter.m_stack.empty()) return kOk;

    ORBISDB_RETURN_IF_FAILED(transaction.Start());
    while (!deleter.m_stack.empty()) {
        if (const Status status = deleter.Step(deleter.m_stack.back()); status != kOk) {
            return status;
        }
    }
    ORBISDB_RETURN_IF_FAILED(transaction.End(true));
    record.MarkDeleted();
    while (!record.m_links.Owners().empty()) {
        RecordLinks::Unlink(record, record.m_links.Owners().back().referenceId);
    }
    return kOk;
}

Status RecordDeleter::Enter(hlvCOdbRecord& record, int32_t listId) {
    const std::pair identity(record.GetObjectType(), record.GetOID());
    if (m_deleting.contains(identity)) return kOk;

    if (record.GetObjectType() > kFirstUserTable) {
        const Status answer = SendRecordNotification(&record, kBeforeDelete);
        if (answer == kNotifyCancel) return kErrCancelled;
        if (answer == kNotifySkip) return kOk;
        ORBISDB_RETURN_IF_FAILED(answer);
    }
    m_deleting.insert(identity);
    m_stack.push_back({&record, listId});
    return kOk;
}

Status RecordDeleter::Step(Pending& owner) {
    if (owner.children) return TreatChild(owner, owner.children->MoveNext());

    const auto& references = owner.record->Layout()->EnumReferences();
    if (owner.nextReference < references.size()) {
        const hlvCDbRefLayout& reference = *references[owner.nextReference++];
        return IsFollowed(reference, owner.listId) ? RemoveBoundRecords(owner, reference) : kOk;
    }

    const hlvCOdbRecordPtr record = owner.record;
    m_stack.pop_back();
    m_deleting.erase({record->GetObjectType(), record->GetOID()});
    ORBISDB_RETURN_IF_FAILED(record->m_pTable->DeleteRecord(record));
    if (!m_stack.empty()) record->MarkDeleted();
    return kOk;
}

Status RecordDeleter::RemoveBoundRecords(Pending& owner, const hlvCDbRefLayout& reference) {
    const hlvCDbTableLayout& childTable = *reference.GetChildTable();
    bool hasRecords = true;
    m_database.GetTableTracker()->GetKnownState(childTable.GetID(), &hasRecords);
    if (!hasRecords) return kOk;

    const bool deletes = reference.HasFlag(kRefCascade) && !reference.HasFlag(kRefClearKey);
    if (deletes && m_database.RemoveChildren(childTable, owner.record->GetOID())) return kOk;

    ORBISDB_RETURN_IF_FAILED(owner.record->EnumBoundRecords(reference.GetID(), nullptr,
                                                            &owner.children, kBoundChildren));
    owner.reference = &reference;
    owner.deletedChild = false;
    return TreatChild(owner, owner.children->MoveFirst());
}

Status RecordDeleter::TreatChild(Pending& owner, Status moved) {
    ORBISDB_RETURN_IF_FAILED(moved);
    if (moved != kOk) return FinishReference(owner);
    const hlvCDbRefLayout& reference = *owner.reference;
    if (!reference.HasFlag(kRefCascade)) return kErrIntegrityViolation;

    hlvCOdbRecordPtr child;
    ORBISDB_RETURN_IF_FAILED(owner.children->GetRecord(&child));
    if (!child) return kOk;
    if (reference.HasFlag(kRefClearKey)) {
        ORBISDB_RETURN_IF_FAILED(child->Unbind(reference.GetID()));
        return child->Write();
    }
    owner.deletedChild = true;
    return Enter(*child, reference.GetListId());
}

Status RecordDeleter::FinishReference(Pending& owner) {
    const int32_t childTable = std::exchange(owner.reference, nullptr)->GetChildTable()->GetID();
    owner.children.Release();
    hlvCDbTableTracker& tracker = *m_database.GetTableTracker();
    bool hasRecords = true;
    const bool known = tracker.GetKnownState(childTable, &hasRecords);
    return !known || owner.deletedChild ? tracker.ProbeTable(childTable) : kOk;
}

}  // namespace kest::orbisdb
