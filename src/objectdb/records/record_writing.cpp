// A record changes the database: writing, key conflicts, deleting and discarding.

#include "objectdb/context/context.h"
#include "objectdb/context/local_transaction.h"
#include "objectdb/layout/system_tables.h"
#include "objectdb/layout/table_layout.h"
#include "objectdb/query/restriction.h"
#include "objectdb/records/forest_manager.h"
#include "objectdb/records/record.h"
#include "objectdb/records/record_deleter.h"
#include "objectdb/records/write_stack.h"
#include "objectdb/storage/rowset.h"
#include "platform/base/scope_guard.h"

namespace kest::orbisdb {

Status hlvCOdbRecord::WriteP() {
    if (!m_pTable) return kErrInternal;
    if (!HasDependencies()) return InternalWriteP();

    hlvCOdbLocalTrans transaction(m_pTable->GetDatabase());
    ORBISDB_RETURN_IF_FAILED(transaction.Start());
    ORBISDB_RETURN_IF_FAILED(hlvCOdbRecordWriteStack::WriteTree(*this));
    return transaction.End(true);
}

Status hlvCOdbRecord::InternalWriteP() {
    if ((m_lOID != 0 && !m_bModified) || m_bWriteSettled) return kOk;
    if (m_bDeleted) return kErrRecordDeleted;
    if (!m_pTable) return kErrInternal;

    if (m_lOID == 0 && m_lObjectType == kRootTable && !m_bRootWriting) {
        if (GetField(kRootType)->IsEmpty()) return kErrCatastrophic;
        // The object's own write fills in and stores its entry.
        const hlvCOdbRecordPtr object =
            m_links.FirstChild(RootReferenceId(GetLongField(kRootType)));
        if (object) return object->InternalWriteP();
    }
    return WriteToTable();
}

Status hlvCOdbRecord::WriteAsRootEntry() {
    const ScopedValue writing(m_bRootWriting, true);
    return InternalWriteP();
}

Status hlvCOdbRecord::WriteToTable() {
    if (m_lOID == 0) ORBISDB_RETURN_IF_FAILED(CheckRecordLimit());
    if (m_lObjectType > kFirstUserTable) {
        const Status answer = SendRecordNotification(this, kBeforeWrite);
        if (answer == kNotifyCancel) return kErrCancelled;
        if (answer != kOk && answer != kNotifyContinue) return answer;
    }

    Status status = m_pTable->WriteRecord(this);
    if (status == kErrDuplicateKey) status = ResolveKeyConflict();
    if (!Failed(status)) SetModified(false);
    return status;
}

Status hlvCOdbRecord::CheckRecordLimit() {
    const int32_t limit = Layout()->GetRecordLimit();
    if (limit <= 0) return kOk;

    const auto fromLastAllowed = MakeObject<hlvCOdbRestriction>();
    fromLastAllowed->SetStartOffset(limit - 1);
    hlvCOdbRowsetPtr rowset;
    ORBISDB_RETURN_IF_FAILED(m_pTable->OpenRowset(fromLastAllowed, &rowset));
    const Status status = rowset->MoveFirst();
    return status == kOk ? kErrRecordLimit : status;
}

Status hlvCOdbRecord::ResolveKeyConflict() {
    for (;;) {
        // The marks are off while the sinks run, to show whether they change anything.
        Status answer = kOk;
        bool changedBySink = false;
        {
            const ScopeGuard restoreMarks([this, changes = m_fields.GetChanges()] {
                m_fields.AddChanges(changes);
                m_bModified = true;
            });
            SetModified(false);
            answer = SendRecordNotification(this, kKeyConflict);
            changedBySink = m_bModified;
        }

        if (answer == kNotifyCancel) return kErrCancelled;
        ORBISDB_RETURN_IF_FAILED(answer);
        if (answer == kNotifyUseExisting || answer == kNotifyOverwrite) {
            ORBISDB_RETURN_IF_FAILED(TakeRivalsPlace());
            if (answer == kNotifyOverwrite) ORBISDB_RETURN_IF_FAILED(m_pTable->WriteRecord(this));
        } else if (answer != kNotifySkip) {
            if (!changedBySink) return kErrDuplicateKey;
            const Status retried = m_pTable->WriteRecord(this);
            if (retried == kErrDuplicateKey) continue;
            return retried;
        }
        m_bWriteSettled = true;
        return kOk;
    }
}

Status hlvCOdbRecord::TakeRivalsPlace() {
    hlvCOdbRecordPtr rival;
    if (m_lOID == 0) ORBISDB_RETURN_IF_FAILED(FindRivalRecord(&rival));
    if (!rival) return kErrDuplicateKey;

    m_lOID = rival->GetOID();
    if (Layout()->GetRootFieldId() == 0) return kOk;

    // Taking the id of the rival's Root entry is no change to the stored row.
    hlvCFieldArray::Changes changes = m_fields.GetChanges();
    changes.back() = false;
    SetGCEOID(rival->GetGCEOID());
    m_fields.ClearFieldChangeMask();
    m_fields.AddChanges(changes);

    // Whatever is bound under this record's entry must come to name the rival's.
    hlvCOdbRecordPtr entry;
    if (GetVirtualRoot(&entry)) entry->SetOID(rival->GetGCEOID());
    return kOk;
}

Status hlvCOdbRecord::FindRivalRecord(hlvCOdbRecord** rival) {
    for (hlvCDbIndexLayout* index : Layout()->EnumIndexes()) {
        if (!(index->GetFlags() & kIndexUnique)) continue;

        const auto sameKey = MakeObject<hlvCOdbRestriction>();
        sameKey->SetSeekType(kKeysEqual);
        sameKey->SetIndex(index);
        for (uint16_t ordinal : index->GetFieldIds()) {
            if (!GetField(ordinal)) return kErrCatastrophic;
            sameKey->AddKey(*GetField(ordinal));
        }
        const Status status = m_pTable->GetDatabase()->FindRecord(m_lObjectType, sameKey, rival);
        if (status != kNoMoreRows) return status;
    }
    return kNoMoreRows;
}

Status hlvCOdbRecord::Delete() {
    const hlvCOdbRecordPtr keepAlive(this);
    if (!m_pContext) return kErrCatastrophic;
    if (m_lOID != 0) return RecordDeleter::InternalDelete(*this);
    DeleteNewRecord();
    return kOk;
}

void hlvCOdbRecord::DeleteNewRecord() {
    hlvCOdbRecordPtr entry;
    if (GetVirtualRoot(&entry)) entry->MarkDeleted();
    while (!m_links.Owners().empty()) {
        RecordLinks::Unlink(*this, m_links.Owners().back().referenceId);
    }

    for (const RecordLinks::Children& children : m_links.ChildLists()) {
        for (hlvCOdbRecord* child : *children.slots) {
            if (child) UnbindChild(children.referenceId, child);
        }
    }
    MarkDeleted();
}

void hlvCOdbRecord::Discard() { hlvCOdbRecordWriteStack::DiscardTree(*this); }

void hlvCOdbRecord::InternalDiscard() {
    if (m_pForestMgr) m_pForestMgr->Leave(*this);
    m_links.Clear();
}

int32_t hlvCOdbRecord::IncrementUsage() {
    if (m_pForestMgr) m_pForestMgr->AdjustUsage(m_lForestID, 1);
    return ++m_cUsage;
}

int32_t hlvCOdbRecord::DecrementUsage() {
    const int32_t usage = --m_cUsage;
    int32_t forestUsage = 0;
    const bool lastOfForest = m_pForestMgr &&
                              m_pForestMgr->AdjustUsage(m_lForestID, -1, &forestUsage) &&
                              forestUsage == 0;
    // A sink may take and drop a record while its tree is being written.
    if (lastOfForest && usage == 0 && !m_bOnWriteStack) {
        m_pForestMgr->DiscardForest(m_lForestID);
    }
    return usage;
}

}  // namespace kest::orbisdb
