/*
 * Keeps a record's values in one block, allocated here or taken over from a storage read. The
 * flags in m_changed and m_owned run parallel to it, and the size of m_changed is the field count.
 * Values of an attached block may point into it; a stored or copied value has memory of its own,
 * and m_owned records which is which for the clean-up. New blocks come in through AttachArray.
 */
#include "objectdb/records/field_array.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "objectdb/base/stream_io.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

void hlvCFieldArray::Destroy() {
    // This must come before the block is freed. Values that are not owned are left alone, since
    // what they point to goes with the block.
    for (size_t i = 0; i < m_owned.size(); ++i) {
        if (m_owned[i]) m_pValues[i].Clear();
    }
    if (m_bStorageBlock) {
        storebridge::UdaFreeRecordMemory(m_pValues);
    } else {
        std::free(m_pValues);
    }
    m_pValues = nullptr;
    m_changed.clear();
    m_owned.clear();
    m_bStorageBlock = false;
}

namespace {

/// Room for `count` values, not yet constructed; null unless there may be 1 to 65535.
CEPROPVAL* AllocateBlock(size_t count) {
    if (count < 1 || count > UINT16_MAX) return nullptr;
    return static_cast<CEPROPVAL*>(std::malloc(count * sizeof(CEPROPVAL)));
}

}  // namespace

bool hlvCFieldArray::Allocate(int32_t count) {
    auto* values = count < 1 ? nullptr : AllocateBlock(static_cast<size_t>(count));
    if (!values) return false;
    // The block is raw memory, so each value is constructed in place, the first with ordinal 1.
    for (int32_t i = 0; i < count; ++i) {
        std::construct_at(values + i,
                          CEPROPVAL{.propId = MakePropId(i + 1, 0), .flags = kPropDelete});
    }
    AttachArray(values, count, false);
    return true;
}

void hlvCFieldArray::AttachArray(CEPROPVAL* values, int32_t count, bool storageBlock) {
    // Frees the old block, so `values` must not be the one already attached.
    Destroy();
    // Indexing the block as Variants relies on Variant adding no data to CEPROPVAL.
    m_pValues = static_cast<Variant*>(values);
    m_changed.assign(count, false);
    m_owned.assign(count, false);
    m_bStorageBlock = storageBlock;
}

void hlvCFieldArray::CreateFromArray(std::span<const CEPROPVAL> values) {
    // Unlike Allocate, this empties the array even if the count is then refused, and `values` must
    // not view this array.
    Destroy();
    CEPROPVAL* const copies = AllocateBlock(values.size());
    if (!copies) return;
    // Each copy is made in its place: every new record starts from such a copy.
    for (size_t i = 0; i < values.size(); ++i) {
        std::construct_at(static_cast<Variant*>(copies + i), values[i]);
    }
    AttachArray(copies, static_cast<int32_t>(values.size()), false);
    m_owned.flip();  // Every value is a copy of its own.
}

void hlvCFieldArray::Detach(hlvCFieldArray* target) {
    // The swaps hand this emptied state back, so `target` must be another array.
    target->Destroy();
    std::swap(m_pValues, target->m_pValues);
    std::swap(m_changed, target->m_changed);
    std::swap(m_owned, target->m_owned);
    std::swap(m_bStorageBlock, target->m_bStorageBlock);
}

const Variant* hlvCFieldArray::GetField(uint16_t ordinal) const {
    return Has(ordinal) ? m_pValues + ordinal - 1 : nullptr;
}

bool hlvCFieldArray::Store(uint16_t ordinal, Variant value, uint16_t propType) {
    // Works on the by-value copy, so a failed conversion leaves the slot as it was. The caller has
    // checked the ordinal.
    if (!value.FitToField(MakePropId(ordinal, propType))) return false;
    Variant& slot = m_pValues[ordinal - 1];
    if (!m_owned[ordinal - 1]) slot.value = {};  // What it points to belongs to the block.
    // `value` takes what the slot held and frees it as it goes.
    std::swap<CEPROPVAL>(slot, value);
    m_owned[ordinal - 1] = true;
    return true;
}

bool hlvCFieldArray::SetField(uint16_t ordinal, const Variant& value) {
    if (!Has(ordinal) || !Store(ordinal, value, GetField(ordinal)->Type())) return false;
    // Set even when the new value equals the old one; SetFieldType leaves the flag alone.
    m_changed[ordinal - 1] = true;
    return true;
}

bool hlvCFieldArray::SetFieldType(uint16_t ordinal, uint16_t propType) {
    return Has(ordinal) && Store(ordinal, *GetField(ordinal), propType);
}

int64_t hlvCFieldArray::GetFieldChangeMask() const {
    uint64_t mask = 0;
    for (size_t i = 0; i < std::min<size_t>(m_changed.size(), 64); ++i) {
        // Changes to ordinals 1 and 3 give 1 + 4 = 5. The flag is widened first because a shift
        // beyond 31 would overflow an int.
        mask |= uint64_t{m_changed[i]} << i;
    }
    return static_cast<int64_t>(mask);
}

void hlvCFieldArray::AddChanges(const Changes& changes) {
    // Flags are only added, and those beyond the shorter list are ignored.
    for (size_t i = 0; i < std::min(changes.size(), m_changed.size()); ++i) {
        if (changes[i]) m_changed[i] = true;
    }
}

bool hlvCFieldArray::Serialize(hlvCSeqStream& stream) const {
    return WriteNumbers(stream, GetFieldCount()) &&
           std::all_of(m_pValues, m_pValues + GetFieldCount(),
                       [&](const Variant& value) { return value.Save(stream); });
}

bool hlvCFieldArray::Deserialize(hlvCSeqStream& stream) {
    Destroy();
    int32_t count = 0;
    if (!ReadNumbers(stream, count) || count < 1 || count > UINT16_MAX) return false;
    // Values gather here first, so a stream that breaks off midway leaves the array empty.
    std::vector<Variant> values;
    for (int32_t ordinal = 1; ordinal <= count; ++ordinal) {
        values.emplace_back().SetOrdinal(ordinal);
        if (!values.back().Load(stream)) return false;
    }
    CreateFromArray({static_cast<const CEPROPVAL*>(values.data()), values.size()});
    m_changed.assign(m_changed.size(), true);
    return m_pValues != nullptr;
}

void hlvCFieldArrayCache::Add(int32_t type, std::span<const CEPROPVAL> values) {
    // The insertion doubles as the test for a known type.
    const auto [entry, isNew] = m_templates.try_emplace(type);
    if (isNew) entry->second.CreateFromArray(values);
}

std::span<const CEPROPVAL> hlvCFieldArrayCache::Get(int32_t type) const {
    const auto found = m_templates.find(type);
    // The span views the cache's own block; adding other types to the map does not move it.
    return found == m_templates.end() ? std::span<const CEPROPVAL>() : found->second.Values();
}

}  // namespace kest::orbisdb
