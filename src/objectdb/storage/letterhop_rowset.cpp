/*
 * Finds the words that begin with a prefix and yields the record bound to each one instead of the
 * word itself. Open builds a prefix restriction on the value index and attaches a filter to it.
 * The filter fetches the bound entry while it judges a word, and GetRecord hands out what the
 * filter kept, so the result belongs to the word that was judged last.
 */
#include "objectdb/storage/letterhop_rowset.h"

#include "objectdb/context/context.h"
#include "objectdb/layout/system_tables.h"
#include "objectdb/layout/table_layout.h"

namespace kest::orbisdb {

/// Accepts the words of the wanted types that still have a Root entry, and keeps that entry.
class hlvCLHRecordFilter : public hlvCOdbRecordFilter {
public:
    explicit hlvCLHRecordFilter(hlvCOdbObjectTypes* types) : m_types(types) {}

    Status Filter(hlvCOdbRecord* word) override {
        m_entry.Release();
        // Testing the type first spares the lookup below for words of unwanted types.
        if (m_types && !m_types->HasType(word->GetLongField(kWordType))) return kFilterReject;
        const Status status = word->GetFirstBoundRecord(kLetterhopReference, &m_entry);
        // A word without an entry is only passed over, since kNoMoreRows would read as the end of
        // the rows. Real failures go through unchanged.
        return status == kNoMoreRows ? kFilterReject : status;
    }

    hlvCOdbRecord* GetEntry() const { return m_entry; }

private:
    hlvCOdbObjectTypesPtr m_types;
    hlvCOdbRecordPtr m_entry;
};

namespace {

/// The value by which GetFeatures tells this rowset from the others.
constexpr int32_t kLetterhopFeatures = 12;

}  // namespace

hlvCLHRowset::hlvCLHRowset(hlvCEdbTable* words, hlvCOdbRestriction* restriction,
                           hlvCLHRecordFilter* filter)
    : hlvCEdbRowset(words, restriction, kLetterhopFeatures), m_filter(filter) {}

Status hlvCLHRowset::Open(hlvCEdbTable* words, const char16_t* prefix, hlvCOdbObjectTypes* types,
                          hlvCOdbRowset** rowset) {
    hlvCDbIndexLayout* index = words->GetTableLayout()->FindIndex(kLetterhopValueIndex);
    if (!index) return kErrNoLetterhopIndex;

    const auto filter = MakeObject<hlvCLHRecordFilter>(types);
    const auto restriction =
        MakeObject<hlvCOdbRestriction>(kTextPrefix, index, Variant(prefix ? prefix : u""));
    restriction->SetFilter(filter);
    const auto opened = MakeObject<hlvCLHRowset>(words, restriction, filter);
    // The static Open above hides the inherited one, hence the qualified call.
    ORBISDB_RETURN_IF_FAILED(opened->hlvCEdbRowset::Open());
    opened.CopyTo(rowset);
    return kOk;
}

Status hlvCLHRowset::GetRecord(hlvCOdbRecord** record) {
    HandOut(m_filter->GetEntry(), record);
    return *record ? kOk : kErrInternal;
}

}  // namespace kest::orbisdb
