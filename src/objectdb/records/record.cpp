// A record as data: its table, its fields and its stream form.

#include "objectdb/records/record.h"

#include <cstdint>

#include "objectdb/base/stream_io.h"
#include "objectdb/context/context.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/records/forest_manager.h"

namespace kest::orbisdb {
namespace {

/// Gives each field the type that the layout declares; false when a value cannot take it.
bool AdjustFieldTypes(hlvCFieldArray& fields, const hlvCDbTableLayout& layout) {
    // Values and layout are matched by ordinal alone, so a differing count already means that they
    // do not belong together.
    if (fields.GetFieldCount() != layout.GetFieldCount()) return false;
    for (const hlvCDbFieldLayout* field : layout.EnumFields()) {
        if (!fields.SetFieldType(field->GetID(), field->GetType())) return false;
    }
    return true;
}

}  // namespace

std::atomic<int32_t> hlvCOdbRecord::s_cRecords = 0;

hlvCOdbRecord::hlvCOdbRecord() { ++s_cRecords; }

hlvCOdbRecord::~hlvCOdbRecord() {
    // The forest stores bare pointers, so a dying record has to take itself out of the set.
    if (m_pForestMgr) m_pForestMgr->Leave(*this);
    --s_cRecords;
}

bool hlvCOdbRecord::BindToTableEx(hlvCOdbTable* table, hlvCFieldArray& values) {
    if (!table) return false;
    // Nothing is taken over until the table is known to be there, so a failed call leaves both the
    // record and `values` as they were.
    values.Detach(&m_fields);
    m_pTable = table;
    m_pContext = table->GetDatabase()->GetContext();
    m_lObjectType = table->GetTableID();
    m_lOID = 0;
    m_bModified = false;
    m_bDeleted = false;
    m_bWriteSettled = false;
    return true;
}

bool hlvCOdbRecord::BindToTable(hlvCOdbTable* table) {
    if (!table) return false;
    const hlvCDbTableLayout& layout = *table->GetTableLayout();
    hlvCFieldArray fields;
    // The array is built and typed in a local, so a failure up to here leaves the record
    // unchanged.
    if (!fields.Allocate(layout.GetFieldCount()) || !AdjustFieldTypes(fields, layout)) return false;

    BindToTableEx(table, fields);
    for (const hlvCDbFieldLayout* field : layout.EnumFields()) {
        // SetField marks the record modified, so a single default value is enough to make the
        // fresh record count as changed; in a table without defaults it starts unmodified.
        if (!field->GetDefaultValue().IsEmpty()) SetField(field->GetID(), field->GetDefaultValue());
    }
    return true;
}

hlvCDbTableLayout* hlvCOdbRecord::Layout() const {
    return m_pTable ? m_pTable->GetTableLayout() : nullptr;
}

bool hlvCOdbRecord::GetContext(hlvCOdbContext** context) const {
    m_pContext.CopyTo(context);
    return m_pContext != nullptr;
}

bool hlvCOdbRecord::GetTableLayout(hlvCDbTableLayout** layout) const {
    HandOut(Layout(), layout);
    return Layout() != nullptr;
}

// Ordinals count from 1, so the field count is also the last ordinal: with 5 fields the id is in
// field 5.
int32_t hlvCOdbRecord::GetGCEOID() const { return GetLongField(GetFieldCount()); }

bool hlvCOdbRecord::SetGCEOID(int32_t oid) { return SetField(GetFieldCount(), Variant(oid)); }

void hlvCOdbRecord::SetModified(bool modified) {
    m_bModified = modified;
    // An unmodified record has no field marked as changed. Raising the flag leaves the mask alone.
    if (!modified) m_fields.ClearFieldChangeMask();
}

uint16_t hlvCOdbRecord::GetFieldOrdinal(const char16_t* name) const {
    uint16_t ordinal = 0;
    if (Layout()) Layout()->GetFieldIdByName(name, &ordinal);
    return ordinal;
}

const Variant* hlvCOdbRecord::GetFieldByName(const char16_t* name) const {
    return GetField(GetFieldOrdinal(name));
}

int32_t hlvCOdbRecord::GetLongField(uint16_t ordinal) const {
    const Variant* field = GetField(ordinal);
    if (!field || !field->GetNumber()) return 0;
    // ChangeType converts in place, so it works on a copy and the stored field keeps its type.
    Variant number = *field;
    number.ChangeType(stdvtLong);
    return number.GetLong();
}

bool hlvCOdbRecord::SetField(uint16_t ordinal, const Variant& value) {
    SetModified(true);
    return m_fields.SetField(ordinal, value);
}

bool hlvCOdbRecord::SetFieldByName(const char16_t* name, const Variant& value) {
    return SetField(GetFieldOrdinal(name), value);
}

Status hlvCOdbRecord::FieldsFromRecord(const hlvCOdbRecord* source, bool keepModified) {
    if (!source) return kErrInvalidArgument;
    if (!Layout()) return kErrCatastrophic;

    // Must be read before the loop, because each SetField raises the flag.
    const bool wasModified = m_bModified;
    for (int32_t ordinal = 1; ordinal <= source->GetFieldCount(); ++ordinal) {
        if (ordinal == Layout()->GetRootFieldId()) continue;
        // A failure here leaves the earlier fields copied and the record marked modified.
        if (!SetField(ordinal, *source->GetField(ordinal))) return kErrInternal;
    }
    if (!keepModified && !wasModified) SetModified(false);
    return kOk;
}

bool hlvCOdbRecord::Clone(hlvCOdbRecord** clone) const {
    const hlvCOdbRecordPtr copy = Create();
    // The copy gets object id 0 from the binding and goes through SetField for its values, so it
    // is a new record. Links, usage count and forest stay with the original.
    if (!copy->BindToTable(m_pTable)) return false;
    for (int32_t ordinal = 1; ordinal <= GetFieldCount(); ++ordinal) {
        if (!copy->SetField(ordinal, *GetField(ordinal))) return false;
    }
    copy.CopyTo(clone);
    return true;
}

bool hlvCOdbRecord::Serialize(hlvCSeqStream& stream) const {
    // Deserialize reads in the same order: the type comes first because it selects the table whose
    // layout the fields must fit.
    return WriteNumbers(stream, m_lObjectType, m_lOID) && m_fields.Serialize(stream);
}

bool hlvCOdbRecord::Deserialize(hlvCOdbContext* context, hlvCSeqStream& stream, int32_t* oid) {
    if (!context) context = m_pContext;
    if (!context || !context->Database()) return false;

    int32_t type = 0;
    int32_t formerOid = 0;
    hlvCFieldArray fields;
    hlvCOdbTablePtr table;
    if (!ReadNumbers(stream, type, formerOid) || !fields.Deserialize(stream)) return false;
    if (Failed(context->Database()->OpenTable(type, kTrustSchema, &table))) return false;
    if (!AdjustFieldTypes(fields, *table->GetTableLayout())) return false;

    BindToTableEx(table, fields);
    // BindToTableEx has just cleared the flag, but these values came from a stream and still need
    // a write.
    SetModified(true);
    if (oid) *oid = formerOid;
    return true;
}

bool hlvCOdbRecord::GetFkOrdinals(std::set<uint16_t>& ordinals) const {
    if (!Layout()) return true;
    // A reference is listed with its owner's table, while the key fields lie in the child. Finding
    // the keys of this table therefore takes a search through the references of every table in the
    // layout.
    for (const hlvCDbTableLayout* owner : Layout()->GetLayout()->EnumTables()) {
        for (const hlvCDbRefLayout* reference : owner->EnumReferences()) {
            if (reference->GetChildTable() != Layout()) continue;
            for (uint16_t ordinal : reference->GetChildKey()->GetFieldIds()) {
                const hlvCDbFieldLayout* field = Layout()->FindField(ordinal);
                if (!field) return false;
                // A field that serves two references enters the set once, so the number of
                // ordinals can be smaller than the number of references.
                if (!field->HasFlag(kFieldRootEntry)) ordinals.insert(ordinal);
            }
        }
    }
    return true;
}

bool hlvCOdbRecord::GetFkOids(hlvCDbVariantList** oids) const {
    std::set<uint16_t> ordinals;
    if (!GetFkOrdinals(ordinals)) return false;
    const hlvCDbVariantListPtr list = hlvCDbVariantList::Create();
    // The set is ordered, so position alone ties a value to its field: with keys in fields 2 and 5
    // holding 70 and 90, the list is 70, 90. SetFkOids relies on the same order.
    for (uint16_t ordinal : ordinals) list->Add(Variant(GetLongField(ordinal)));
    list.CopyTo(oids);
    return true;
}

bool hlvCOdbRecord::SetFkOids(hlvCDbVariantList* oids) {
    std::set<uint16_t> ordinals;
    // The count is compared before any field is set, which also keeps the iterator below within
    // the list.
    if (!oids || !GetFkOrdinals(ordinals) || ordinals.size() != oids->Values().size()) return false;
    auto oid = oids->Values().begin();
    for (uint16_t ordinal : ordinals) {
        if (!SetField(ordinal, *oid++)) return false;
    }
    SetModified(true);
    return true;
}

Status hlvCOdbRecord::RebindFK() {
    std::set<uint16_t> ordinals;
    if (!m_pContext || !GetFkOrdinals(ordinals)) return kErrInternal;
    for (uint16_t ordinal : ordinals) {
        const int32_t remote = GetLongField(ordinal);
        int32_t local = 0;
        // A key of 0 refers to nothing, and an id without a known local one stays as it is. If
        // only 70 maps, to 12, the keys 0, 70, 90 become 0, 12, 90.
        if (remote == 0 || Failed(m_pContext->GetLocalOID(remote, &local))) continue;
        if (!SetField(ordinal, Variant(local))) return kErrInternal;
    }
    // The record counts as modified even when no id was replaced.
    SetModified(true);
    return kOk;
}

}  // namespace kest::orbisdb
