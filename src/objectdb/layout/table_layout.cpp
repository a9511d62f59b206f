/*
 * Loads one table from a stream and keeps its parts together with their links back to it. Load
 * reads header, fields and indexes in stream order and stops at the first failure, which leaves
 * the parts read so far in the table. Fields sit at the position given by their id, while indexes
 * and references are searched from the front. References are not part of the table's stream: they
 * come in through AddReference, which also passes them to the layout.
 */
#include "objectdb/layout/table_layout.h"

#include <algorithm>

#include "objectdb/base/stream_io.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/layout/layout_version.h"

namespace kest::orbisdb {
namespace {

/// Leaves room for the Root entry field, and for the id that means "no field".
constexpr uint32_t kMaxFileFields = hlvCDbIndexLayout::kNoField - 2;

// The result is borrowed from the list, which goes on owning it.
template <typename T, typename Predicate>
T* FindFirst(const hlvCDbTableLayout::List<T>& items, Predicate matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? nullptr : found->Get();
}

template <typename T>
T* FindById(const hlvCDbTableLayout::List<T>& items, int32_t id) {
    return FindFirst(items, [&](const T* item) { return item->GetID() == id; });
}

template <typename T>
T* FindByName(const hlvCDbTableLayout::List<T>& items, const char16_t* name) {
    return FindFirst(items, [&](const T* item) { return item->GetName().compare_nocase(name); });
}

// Leaves `id` as it was when there is no item, so callers must look at the result first.
template <typename T, typename Id>
bool StoreId(const T* item, Id* id) {
    if (item) *id = item->GetID();
    return item != nullptr;
}

}  // namespace

bool hlvCDbTableLayout::Load(int16_t version, hlvCSeqStream* stream) {
    return LoadHeader(version, stream) && LoadFields(version, stream) && LoadIndexes(stream);
}

bool hlvCDbTableLayout::LoadHeader(int16_t version, hlvCSeqStream* stream) {
    // Each part is read only if the version has it. Reading one that an older stream lacks would
    // shift everything after it. Parts that are skipped keep the values from construction, such as
    // 0 for no record limit.
    return ReadNumbers(*stream, m_id) && m_name.load(stream) &&
           (version < kLayoutWithProviders ||
            (m_providerLibrary.load(stream) && m_providerSpecification.load(stream))) &&
           (version < kLayoutWithTableFlags || ReadNumbers(*stream, m_flags)) &&
           (version < kLayoutWithRecordLimits || ReadNumbers(*stream, m_recordLimit));
}

bool hlvCDbTableLayout::LoadFields(int16_t version, hlvCSeqStream* stream) {
    uint32_t count = 0;
    if (!ReadNumbers(*stream, count) || count > kMaxFileFields) return false;
    for (uint32_t id = 1; id <= count; ++id) {
        const auto field = MakeObject<hlvCDbFieldLayout>();
        // FindField relies on ids without gaps, so a third field with id 4 ends the load.
        if (!field->Load(version, stream) || field->GetID() != id) return false;
        AddField(field);
    }
    return true;
}

bool hlvCDbTableLayout::LoadIndexes(hlvCSeqStream* stream) {
    uint32_t count = 0;
    if (!ReadNumbers(*stream, count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const auto index = MakeObject<hlvCDbIndexLayout>();
        if (!index->Load(stream)) return false;
        // An index equal to an earlier one is dropped here without an error, so the table can end
        // up with fewer than `count`.
        AddIndex(index);
    }
    return true;
}

// Indexes and references may be held elsewhere too, so their links to this table are cut before
// the lists let go of them. A second call finds empty lists and does nothing more. Afterwards
// AddReference must not be used, as it needs the layout.
void hlvCDbTableLayout::Detach() {
    for (hlvCDbIndexLayout* index : m_indexes) index->SetTable(nullptr);
    for (hlvCDbRefLayout* reference : m_references) reference->SetParentTable(nullptr);
    m_fields.clear();
    m_indexes.clear();
    m_references.clear();
    m_hasLetterhopFields = false;
    m_layout = nullptr;
}

void hlvCDbTableLayout::AddField(hlvCDbFieldLayout* field) {
    if (field->HasFlag(kFieldLetterhop)) m_hasLetterhopFields = true;
    m_fields.emplace_back(field);
}

hlvCDbIndexLayout* hlvCDbTableLayout::AddIndex(hlvCDbIndexLayout* index) {
    const auto isSame = [&](const hlvCDbIndexLayout* other) { return other->IsSameAs(*index); };
    // The index passed in is then left without a link to this table, so callers should continue
    // with the returned one.
    if (hlvCDbIndexLayout* existing = FindFirst(m_indexes, isSame)) return existing;
    index->SetTable(this);
    return m_indexes.emplace_back(index);
}

void hlvCDbTableLayout::AddReference(hlvCDbRefLayout* reference) {
    reference->SetParentTable(this);
    m_references.emplace_back(reference);
    m_layout->AddReference(reference);
}

hlvCDbFieldLayout* hlvCDbTableLayout::FindField(uint16_t id) const {
    // Id 3 is found at position 2. Id 0 and ids past the last field give null.
    return id >= 1 && id <= m_fields.size() ? m_fields[id - 1].Get() : nullptr;
}

hlvCDbIndexLayout* hlvCDbTableLayout::FindIndex(int32_t id) const {
    return FindById(m_indexes, id);
}

hlvCDbRefLayout* hlvCDbTableLayout::FindReference(int32_t id) const {
    return FindById(m_references, id);
}

bool hlvCDbTableLayout::GetFieldIdByName(const char16_t* name, uint16_t* id) const {
    return StoreId(FindByName(m_fields, name), id);
}

bool hlvCDbTableLayout::GetIndexIdByName(const char16_t* name, int32_t* id) const {
    return StoreId(FindByName(m_indexes, name), id);
}

bool hlvCDbTableLayout::GetReferenceIdByName(const char16_t* name, int32_t* id) const {
    const auto hasName = [&](const hlvCDbRefLayout* reference) {
        return reference->GetSecondName().compare_nocase(name) ||
               reference->GetFirstName().compare_nocase(name);
    };
    return StoreId(FindFirst(m_references, hasName), id);
}

}  // namespace kest::orbisdb
