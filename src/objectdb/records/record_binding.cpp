// A record among others: binding it, and finding the records that it is bound to.

#include <algorithm>
#include <vector>

#include "objectdb/context/context.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/query/filter_chain.h"
#include "objectdb/query/key_filter.h"
#include "objectdb/query/query.h"
#include "objectdb/query/restriction.h"
#include "objectdb/records/forest_manager.h"
#include "objectdb/records/memory_rowsets.h"
#include "objectdb/records/record.h"

namespace kest::orbisdb {
namespace {

constexpr uint32_t kBothSides = kBoundChildren | kBoundOwner;

/// The values of `key` in `record`, or its object id when there is no key.
Status ReadKey(const hlvCOdbRecord& record, const hlvCDbIndexLayout* key,
               std::vector<Variant>& values) {
    // Without a key the reference goes by object id, so the result is exactly one value.
    // KeysMatchInLength counts a missing parent key as 1 for the same reason.
    if (!key) {
        values.emplace_back(record.GetOID());
        return kOk;
    }
    for (uint16_t ordinal : key->GetFieldIds()) {
        if (!record.GetField(ordinal)) return kErrInternal;
        values.push_back(*record.GetField(ordinal));
    }
    return kOk;
}

bool KeysMatchInLength(const hlvCDbRefLayout& reference) {
    const hlvCDbIndexLayout* parentKey = reference.GetParentKey();
    return reference.GetChildKey()->GetFieldCount() == (parentKey ? parentKey->GetFieldCount() : 1);
}

bool IsSameValue(const Variant& a, const Variant& b) {
    // An empty value equals only another empty one, so Compare is not asked when `a` is empty.
    return a.IsEmpty() ? b.IsEmpty() : a.Compare(b) == cmpEqual;
}

/// Gives `values` the ids and kinds of the fields of `key`. False when no record can have them.
bool FitToKey(std::vector<Variant>& values, const hlvCDbIndexLayout* key) {
    // Only a key that is empty throughout refers to nothing: (empty, empty) stops here, while
    // (empty, 5) goes on to be fitted.
    if (std::ranges::all_of(values, &Variant::IsEmpty)) return false;
    // Values and key fields are paired by position, so the caller must have checked the lengths
    // with KeysMatchInLength. Without a key the loop does not run, and the value stays an object
    // id.
    for (int32_t i = 0; key && i < key->GetFieldCount(); ++i) {
        const hlvCDbFieldLayout* field = key->GetTable()->FindField(key->GetFieldAt(i));
        if (!field || !values[i].FitToField(field->GetPropId())) return false;
    }
    return true;
}

/// Restricts a read of `table` to the records that have `keys` in `index` (null: as their object
/// id) and pass `query`. When the query brings an index of its own, the keys become a filter.
Status RestrictionFromQuery(hlvCOdbQuery* query, hlvCDbTableLayout* table, hlvCDbIndexLayout* index,
                            hlvCDbVariantList* keys, hlvCOdbRestriction& restriction) {
    // The query goes first, because whether it sets an index decides how the keys are applied
    // below.
    if (query) ORBISDB_RETURN_IF_FAILED(query->FillRestriction(table, &restriction));
    if (restriction.GetIndex()) {
        const auto both = MakeObject<hlvCOdbFilterChain>(kAllMustAccept);
        both->AppendFilter(query);
        both->AppendFilter(MakeObject<hlvCOdbKeyFilter>(index, keys));
        // This sets the chain as the restriction's filter, so the chain has to contain the query
        // as well as the keys; otherwise the query's conditions would be lost.
        restriction.SetFilter(both);
    } else {
        // With the index slot free, the keys drive the seek themselves: through `index` when there
        // is one, else directly by object id.
        restriction.SetSeekType(index ? kKeysEqual : kPrimaryKeys);
        restriction.SetIndex(index);
        restriction.SetKeys(keys);
        restriction.SetPKeyEnumerator(nullptr);
    }
    return kOk;
}

Status HandOutNoRows(hlvCOdbRowset** rowset) {
    MakeObject<hlvCOdbNoRowset>().CopyTo(rowset);
    return kOk;
}

}  // namespace

Status hlvCOdbRecord::BindRecord(hlvCOdbRecord* child, int32_t referenceId) {
    if (!child) return kErrInvalidArgument;
    if (child->GetObjectType() < kFirstUserTable) return kErrSystemTableBind;
    if (!Layout()) return kErrInternal;
    const hlvCDbRefLayout* reference = Layout()->FindReference(referenceId);
    if (!reference || reference->GetChildTable()->GetID() != child->GetObjectType()) {
        return kErrNoRelationship;
    }
    // A stored owner has an id and key values that the child can take at once. A new owner has no
    // id yet, so the rest of this method links the two in memory instead.
    if (m_lOID != 0) return WriteKeyInto(*child, *reference);

    if (!m_pContext) return kErrCatastrophic;
    // The child may be held only by its link to a former owner, which Unbind drops.
    const hlvCOdbRecordPtr keepAlive(child);
    // Comes before the new link, so that the child has at most one owner for this reference and no
    // key value left from the former one.
    ORBISDB_RETURN_IF_FAILED(child->Unbind(referenceId));
    hlvCOdbRecordForestMgrPtr forests;
    m_pContext->GetRecordForestMgr(&forests);
    // From here the usage counts of both trees add up, so the joined tree stays as long as one of
    // its records is in use.
    forests->JoinForests(*this, *child);
    RecordLinks::Link(*child, referenceId, *this);
    child->SetModified(true);
    return kOk;
}

Status hlvCOdbRecord::WriteKeyInto(hlvCOdbRecord& child, const hlvCDbRefLayout& reference) {
    if (!KeysMatchInLength(reference)) return kErrMultiFieldKey;
    std::vector<Variant> wanted;
    std::vector<Variant> present;
    ORBISDB_RETURN_IF_FAILED(ReadKey(*this, reference.GetParentKey(), wanted));
    if (Failed(ReadKey(child, reference.GetChildKey(), present))) return kErrCatastrophic;
    // A child that already has this key is left alone and is not marked modified, which spares it
    // a needless write.
    if (std::ranges::equal(present, wanted, IsSameValue)) return kOk;

    for (size_t i = 0; i < wanted.size(); ++i) {
        // A refused value ends the call with the earlier key fields already set and the child
        // marked modified.
        if (!child.SetField(reference.GetChildKey()->GetFieldIds()[i], wanted[i])) {
            return kErrBadValue;
        }
    }
    // The key now names a stored owner, so a link to another owner in memory would contradict it.
    // It goes last, so that a refused value leaves the link in place.
    RecordLinks::Unlink(child, reference.GetID());
    return kOk;
}

Status hlvCOdbRecord::BindRecord(hlvCOdbRecord* child, const hlvstring_t& referenceName) {
    int32_t id = 0;
    // An empty name skips the lookup and passes on id 0, while a name that the table does not know
    // is an error.
    if (referenceName.length() > 0 &&
        !(Layout() && Layout()->GetReferenceIdByName(referenceName, &id))) {
        return kErrInternal;
    }
    return BindRecord(child, id);
}

Status hlvCOdbRecord::BindRecordNoInMem(hlvCOdbRecord* child, int32_t referenceId) {
    return m_lOID != 0 ? BindRecord(child, referenceId) : kOk;
}

Status hlvCOdbRecord::Unbind(int32_t referenceId) {
    // The owner's link may be the last thing that holds this record, and the fields are still
    // needed after it is gone.
    const hlvCOdbRecordPtr keepAlive(this);
    RecordLinks::Unlink(*this, referenceId);

    const bool isNew = m_lOID == 0;
    // Searches the whole layout, because the reference belongs to the owner's table and not to
    // this record's.
    const hlvCDbRefLayout* reference =
        Layout() ? Layout()->GetLayout()->FindReference(referenceId) : nullptr;
    // For a new record dropping the link was enough, so a reference that gives it no key to empty
    // is no error. A stored record has its tie in the key, and without one there is nothing to
    // unbind.
    if (!reference) return isNew ? kOk : kErrNoRelationship;
    if (reference->GetChildTable()->GetID() != m_lObjectType) {
        return isNew ? kOk : kErrForeignReference;
    }

    // Every field of the key is emptied, not just the first: FitToKey takes a key for absent only
    // when all its values are empty.
    for (uint16_t ordinal : reference->GetChildKey()->GetFieldIds()) SetField(ordinal, Variant());
    return kOk;
}

void hlvCOdbRecord::UnbindChild(int32_t referenceId, hlvCOdbRecord* child) {
    // A child that has since been bound to another owner keeps its new link.
    if (child && child->m_links.FindOwner(referenceId) == this) {
        RecordLinks::Unlink(*child, referenceId);
    }
}

Status hlvCOdbRecord::FindRef(const char16_t* name, int32_t* referenceId, hlvbrf* where) const {
    if (!Layout()) return kErrInternal;
    if (Layout()->GetReferenceIdByName(name, referenceId)) {
        *where = kRefOwnedByTable;
    } else if (Layout()->GetLayout()->GetChildReferenceId(name, m_lObjectType, referenceId)) {
        *where = kRefIntoTable;
    } else {
        return kErrUnknownReference;
    }
    return kOk;
}

Status hlvCOdbRecord::EnumBoundRecords(int32_t referenceId, hlvCOdbQuery* query,
                                       hlvCOdbRowset** rowset, uint32_t sides) {
    uint32_t side = 0;
    return _EnumBoundRecords(referenceId, query, rowset, sides, side);
}

Status hlvCOdbRecord::EnumBoundRecords(const hlvstring_t& referenceName, hlvCOdbQuery* query,
                                       hlvCOdbRowset** rowset) {
    int32_t id = 0;
    hlvbrf where{};
    ORBISDB_RETURN_IF_FAILED(FindRef(referenceName, &id, &where));
    return EnumBoundRecords(id, query, rowset);
}

// Looks in memory first and in the tables second. No stored child can refer to a new record by its
// id, so such a record's children are found through links. Its own key may already name a stored
// owner, though, which is why the owner side still goes to the tables.
Status hlvCOdbRecord::_EnumBoundRecords(int32_t referenceId, hlvCOdbQuery* query,
                                        hlvCOdbRowset** rowset, uint32_t sides, uint32_t& side) {
    if (sides == 0) sides = kBothSides;
    // Set ahead of the branch below, whose early return for linked children reports this side to
    // the caller.
    side = kBoundChildren;
    if (m_lOID == 0 && (sides & kBoundChildren)) {
        const Status cached = EnumCachedBoundRecords(referenceId, query, rowset);
        // kFalse means that no child is linked; any other result, failures included, is final.
        if (cached != kFalse) return cached;
        if (!(sides & kBoundOwner)) return HandOutNoRows(rowset);
    }

    if (!Layout()) return kErrInternal;
    const hlvCDbRefLayout* reference = Layout()->GetLayout()->FindReference(referenceId);
    if (!reference) return kErrUnknownReference;
    const bool isChild = reference->GetChildTable()->GetID() == m_lObjectType;
    const bool isOwner = reference->GetParentTable()->GetID() == m_lObjectType;
    if (!isChild && !isOwner) return kErrForeignReference;

    // A plain child can only look towards its owner, whatever was asked for. In a self reference
    // both tests hold and the request decides: sides 0x3 or 0x2 gives the owner, 0x1 the children.
    if (isChild && (!isOwner || (sides & kBoundOwner))) side = kBoundOwner;
    if (m_lOID == 0 && side == kBoundChildren) return kErrNotStored;
    // A request for the side that this record cannot see finds nothing: a plain child asked for
    // children has sides 0x1 and side 0x2, which share no bit.
    return sides & side ? EnumStoredBoundRecords(*reference, side, query, rowset)
                        : HandOutNoRows(rowset);
}

Status hlvCOdbRecord::EnumCachedBoundRecords(int32_t referenceId, hlvCOdbRecordFilter* filter,
                                             hlvCOdbRowset** rowset) {
    const hlvCOdbRecord* first = m_links.FirstChild(referenceId);
    if (!first) return kFalse;
    if (filter) {
        // A reference leads into a single child table, so the first child's type holds for the
        // whole list.
        ORBISDB_RETURN_IF_FAILED(filter->InitializeFilter(m_pContext, first->GetObjectType()));
    }
    MakeObject<hlvCOdbRowsetOnSTL>(m_links.FindChildren(referenceId), filter).CopyTo(rowset);
    return kOk;
}

Status hlvCOdbRecord::EnumStoredBoundRecords(const hlvCDbRefLayout& reference, uint32_t side,
                                             hlvCOdbQuery* query, hlvCOdbRowset** rowset) {
    if (!KeysMatchInLength(reference)) return kErrMultiFieldKey;
    const bool toOwner = side == kBoundOwner;
    // The two keys trade places with the direction. Where the parent key is missing, a child whose
    // key is 7 looks for the owner with object id 7, and the owner with id 7 looks for children
    // whose key is 7.
    hlvCDbIndexLayout* ownKey = toOwner ? reference.GetChildKey() : reference.GetParentKey();
    hlvCDbIndexLayout* otherKey = toOwner ? reference.GetParentKey() : reference.GetChildKey();
    hlvCDbTableLayout* otherTable =
        toOwner ? reference.GetParentTable() : reference.GetChildTable();

    const hlvCDbVariantListPtr keys = hlvCDbVariantList::Create();
    ORBISDB_RETURN_IF_FAILED(ReadKey(*this, ownKey, keys->Values()));
    // A key that no record can have gives an empty rowset, not an error.
    if (!FitToKey(keys->Values(), otherKey)) return HandOutNoRows(rowset);

    const auto restriction = MakeObject<hlvCOdbRestriction>();
    ORBISDB_RETURN_IF_FAILED(RestrictionFromQuery(query, otherTable, otherKey, keys, *restriction));
    return m_pTable->GetDatabase()->OpenRowset(otherTable->GetID(), restriction, rowset);
}

Status hlvCOdbRecord::GetFirstBoundRecord(int32_t referenceId, hlvCOdbRecord** record,
                                          uint32_t sides) {
    *record = nullptr;
    if (sides == 0) sides = kBothSides;
    hlvCOdbRowsetPtr rowset;
    hlvCOdbRecordPtr found;
    uint32_t side = 0;
    Status status = _EnumBoundRecords(referenceId, nullptr, &rowset, sides, side);
    if (status == kOk) status = rowset->GetFirstRecord(&found);
    // kErrNotStored only says that the tables cannot help. `found` is then null, and the search
    // goes on among the owners in memory.
    if (status != kErrNotStored) ORBISDB_RETURN_IF_FAILED(status);

    if (!found) return sides & kBoundOwner ? NewObject(referenceId, record) : kNoMoreRows;
    // Only the owner of a stored record is remembered; children, and whatever a new record finds,
    // are handed out without a new link.
    if (m_lOID != 0 && side == kBoundOwner) found = RememberOwner(referenceId, *found);
    found.CopyTo(record);
    return kOk;
}

Status hlvCOdbRecord::GetFirstBoundRecord(const hlvstring_t& referenceName,
                                          hlvCOdbRecord** record) {
    int32_t id = 0;
    hlvbrf where{};
    ORBISDB_RETURN_IF_FAILED(FindRef(referenceName, &id, &where));
    return GetFirstBoundRecord(id, record);
}

// Every call then gives the same object, and writing this record also writes changes made to it.
hlvCOdbRecord* hlvCOdbRecord::RememberOwner(int32_t referenceId, hlvCOdbRecord& stored) {
    hlvCOdbRecord* known = m_links.FindOwner(referenceId);
    // A remembered owner with the same id wins over the copy just read, so changes made to it stay
    // visible. A different id means that the key has moved on, and the link is replaced.
    if (known && known->GetOID() == stored.GetOID()) return known;
    RecordLinks::Remember(*this, referenceId, stored);
    SetModified(true);
    return &stored;
}

Status hlvCOdbRecord::NewObject(int32_t referenceId, hlvCOdbRecord** owner) {
    if (!Layout() || !Layout()->GetLayout()->FindReference(referenceId)) return kErrInternal;
    // Only a Root entry is made on demand, and only for a new record. For other references, an
    // owner that is already linked is handed out or the search ends with kNoMoreRows.
    if (referenceId == RootReferenceId(m_lObjectType)) {
        return m_lOID == 0 ? CreateVirtualRoot(owner) : kNoMoreRows;
    }
    HandOut(m_links.FindOwner(referenceId), owner);
    return *owner ? kOk : kNoMoreRows;
}

Status hlvCOdbRecord::GetGCE(hlvCOdbRecord** entry) {
    if (!m_pContext) return kErrInternal;
    if (GetGCEOID() == 0) return kErrNotAnObject;
    return m_pContext->GetObjectListEntry(GetGCEOID(), kRootTable, entry);
}

bool hlvCOdbRecord::GetVirtualRoot(hlvCOdbRecord** entry) const {
    HandOut(m_links.FindOwner(RootReferenceId(m_lObjectType)), entry);
    return *entry != nullptr;
}

Status hlvCOdbRecord::CreateVirtualRoot(hlvCOdbRecord** entry) {
    // An entry that is already linked is reused, so repeated calls do not create a second one.
    if (GetVirtualRoot(entry)) return kOk;
    if (!m_pContext) return kErrInvalidArgument;

    hlvCOdbRecordPtr root;
    ORBISDB_RETURN_IF_FAILED(m_pContext->InternalCreateObject(kRootTable, &root));
    root->SetField(kRootType, Variant(m_lObjectType));
    // The entry is new, so BindRecord takes its path in memory: it empties this record's Root key,
    // joins the forests and links the two. That link keeps the entry alive after `root` goes out
    // of scope.
    ORBISDB_RETURN_IF_FAILED(root->BindRecord(this, RootReferenceId(m_lObjectType)));
    root.CopyTo(entry);
    return kOk;
}

}  // namespace kest::orbisdb
