/*
 * Maintains the records that accompany an object: one entry in the root table, and one word for
 * each searchable field holding text. Update finds or creates the entry and writes it before the
 * object itself is written. UpdateLetterhopEntries follows and relies on the entry and the
 * new-or-old mark that Update left in m_entry and m_isNew. RemoveLetterhopEntries stands apart: it
 * reads the entry itself and deletes only the words.
 */
#include "objectdb/storage/root_entry.h"

#include <cstdint>
#include <set>

#include "objectdb/context/context.h"
#include "objectdb/layout/system_tables.h"
#include "objectdb/layout/table_layout.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

Status RootEntry::ReadStoredEntry() {
    const Status status = m_object.GetGCE(&m_entry);
    // Having no entry is a normal answer here; callers recognise it by the empty m_entry.
    return status == kErrNotAnObject ? kOk : status;
}

Status RootEntry::Update(FileTime time) {
    const bool isStored = m_object.GetOID() != 0;
    if (isStored) ORBISDB_RETURN_IF_FAILED(ReadStoredEntry());
    m_isNew = !m_entry;
    // A virtual root that the object already carries is used first, and an entry is created only
    // when there is none.
    if (m_isNew && !m_object.GetVirtualRoot(&m_entry)) {
        ORBISDB_RETURN_IF_FAILED(m_object.Context()->InternalCreateObject(kRootTable, &m_entry));
    }

    // The mask gathers every field that has changed since the object was created.
    int32_t maskLow = 0;
    int32_t maskHigh = 0;
    // An object not yet stored keeps a mask of 0. For a stored one the 64 change bits are split
    // over two fields and added to those already there: with an old low half of 2, a change mask
    // of 0x100000005 gives 7 in the low half and sets bit 0 in the high one.
    if (isStored) {
        const int64_t changed = m_object.GetFieldChangeMask();
        maskLow = m_entry->GetLongField(kRootMaskLow) | static_cast<int32_t>(changed);
        maskHigh = m_entry->GetLongField(kRootMaskHigh) | static_cast<int32_t>(changed >> 32);
    }
    const bool filled = m_entry->SetField(kRootType, Variant(m_object.GetObjectType())) &&
                        m_entry->SetField(kRootTimeStamp, Variant(time)) &&
                        m_entry->SetField(kRootFlags, Variant(0)) &&
                        m_entry->SetField(kRootMaskLow, Variant(maskLow)) &&
                        m_entry->SetField(kRootMaskHigh, Variant(maskHigh));
    if (!filled) return kErrInternal;

    ORBISDB_RETURN_IF_FAILED(m_entry->WriteAsRootEntry());
    if (m_entry->GetOID() == 0) return kErrNotStored;
    // Only a new entry's id has to be put into the object, and that id exists only once the entry
    // has been written.
    return !m_isNew || m_object.SetGCEOID(m_entry->GetOID()) ? kOk : kErrCatastrophic;
}

Status RootEntry::UpdateLetterhopEntries() {
    if (!m_object.Layout()->HasLetterhopFields()) return kOk;
    // Starts with all searchable fields and loses each one for which a stored word turns up. What
    // remains needs a new word.
    std::set<int32_t> missing;
    for (const hlvCDbFieldLayout* field : m_object.Layout()->EnumFields()) {
        if (field->HasFlag(kFieldLetterhop)) missing.insert(field->GetID());
    }

    if (!m_isNew) {
        hlvCOdbRowsetPtr words;
        ORBISDB_RETURN_IF_FAILED(m_entry->EnumBoundRecords(kLetterhopReference, nullptr, &words));
        ORBISDB_RETURN_IF_FAILED(words->ForEachRecord([&](hlvCOdbRecord& word) {
            const int32_t ordinal = word.GetLongField(kWordOrdinal);
            // Nothing is erased when the field is no longer searchable or an earlier word already
            // stands for it, so this word is surplus.
            if (missing.erase(ordinal) == 0) return word.Delete();
            // The row keeps the text of an unchanged field, even when this object has none there.
            if (!m_object.IsFieldChanged(ordinal)) return kOk;
            return HoldsText(ordinal) ? WriteLetterhopEntry(word, ordinal) : word.Delete();
        }));
    }

    // For a new entry the step above is skipped, so this loop covers all its searchable fields.
    for (int32_t ordinal : missing) {
        if (!HoldsText(ordinal)) continue;
        hlvCOdbRecordPtr word;
        ORBISDB_RETURN_IF_FAILED(m_object.Context()->InternalCreateObject(kLetterhopTable, &word));
        ORBISDB_RETURN_IF_FAILED(WriteLetterhopEntry(*word, ordinal));
    }
    return kOk;
}

bool RootEntry::HoldsText(uint16_t ordinal) const {
    return m_object.GetField(ordinal)->GetVarType() == stdvtString;
}

// Sets all four fields, so it serves a fresh word as well as a stored one. The entry must have its
// id by now, because the word refers to it.
Status RootEntry::WriteLetterhopEntry(hlvCOdbRecord& word, uint16_t ordinal) {
    const bool filled = word.SetField(kWordValue, *m_object.GetField(ordinal)) &&
                        word.SetField(kWordOrdinal, Variant(ordinal)) &&
                        word.SetField(kWordRoot, Variant(m_entry->GetOID())) &&
                        word.SetField(kWordType, Variant(m_object.GetObjectType()));
    return filled ? word.InternalWriteP() : kErrInternal;
}

Status RootEntry::RemoveLetterhopEntries() {
    if (!m_object.Layout()->HasLetterhopFields()) return kOk;
    ORBISDB_RETURN_IF_FAILED(ReadStoredEntry());
    if (!m_entry) return kOk;

    hlvCOdbRowsetPtr words;
    ORBISDB_RETURN_IF_FAILED(m_entry->EnumBoundRecords(kLetterhopReference, nullptr, &words));
    return words->RemoveAll();
}

}  // namespace kest::orbisdb
