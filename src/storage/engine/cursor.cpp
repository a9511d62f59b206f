/*
 * Moves through a table by comparing encoded keys. Seek turns a request into a key bound, Find
 * looks up the nearest key, and StepTo or JumpTo makes it the new place. Current settles the
 * pending places, First and AfterKey, only when a record is asked for. The order 0 stands for the
 * order of writing, and m_searchKey survives between seeks so that a later one can go on with the
 * same value.
 */
#include "storage/engine/cursor.h"

#include <algorithm>
#include <utility>

#include "storage/engine/sort_key.h"
#include "storage/engine/volume.h"

namespace kest::localstore {

using storage::Require;

Cursor::Cursor(std::shared_ptr<Session> session, const Table& table, const SORTORDERSPECEX* sort,
               bool autoIncrement)
    : m_session(std::move(session)), m_table(table.id), m_autoIncrement(autoIncrement) {
    if (!sort || sort->propCount == 0) return;
    const auto order = std::ranges::find_if(
        table.orders, [&](const SortOrder& candidate) { return candidate.SortsLike(*sort); });
    Require(order != table.orders.end());
    m_order = order->id;
}

const Table& Cursor::GetTable() const { return m_session->GetVolume().GetTable(m_table); }

const SortOrder& Cursor::GetOrder() const {
    // Looked up on each use, so an order that the table no longer has fails here.
    const SortOrder* order = GetTable().FindOrder(m_order);
    Require(order);
    return *order;
}

Bytes Cursor::Prefix() const { return OrderPrefix(m_order != 0 ? m_order : m_table); }

// Callers rely on Forward to include the bound and on Backward to leave it out. `skip` passes over
// that many further keys.
std::optional<Bytes> Cursor::Find(ByteSpan bound, Direction direction, uint32_t skip) const {
    return Store().FindKey(m_order != 0 ? GetOrder().id : 0, bound, direction, skip);
}

CEOID Cursor::Seek(uint32_t type, uintptr_t value, uint16_t valueCount) {
    // `value` is a number for seeks by place and a pointer for seeks by value, so the pointer cast
    // waits in a lambda that only the latter call. From the beginning, 2 reaches the third record;
    // from the end, 0 reaches the last.
    const auto number = static_cast<uint32_t>(value);
    const auto keys = [&] {
        return std::span(reinterpret_cast<const CEPROPVAL*>(value), value ? valueCount : 0);
    };
    switch (type) {
    case kSeekOid:
        return JumpTo(KeyOf(number));
    case kSeekBeginning:
        return JumpTo(Find(Prefix(), Direction::Forward, number));
    case kSeekEnd:
        return JumpTo(Find(After(Prefix()), Direction::Backward, number));
    case kSeekCurrent:
        return Step(static_cast<int32_t>(number));
    case kSeekValueNextEqual:
        return StepToEqual(keys());
    default:
        return JumpTo(FindByValue(type, keys()));
    }
}

std::optional<Bytes> Cursor::KeyOf(CEOID record) const {
    // Loaded in either order, because a key can be built for a record that does not exist.
    const std::optional<Bytes> stored = Store().Load(record);
    if (!stored) return std::nullopt;
    if (m_order == 0) return WritingOrderKey(m_table, record);
    return RecordKey(GetTable(), GetOrder(), Record(*stored), record);
}

std::optional<Bytes> Cursor::FindByValue(uint32_t type, std::span<const CEPROPVAL> values) {
    // Kept even when the seek misses. For keys 3, 5, 5, 8 and the value 5, the cases below reach
    // 3, the last 5, 8, the first 5 and again the first 5.
    m_searchKey = SearchKey(GetTable(), GetOrder(), values, type & kSeekPrefix);
    switch (type & ~kSeekPrefix) {
    case kSeekValueSmaller:
        return Find(m_searchKey, Direction::Backward);
    case kSeekValueSmallerOrEqual:
        return Find(After(m_searchKey), Direction::Backward);
    case kSeekValueGreater:
        return Find(After(m_searchKey), Direction::Forward);
    case kSeekValueGreaterOrEqual:
        return Find(m_searchKey, Direction::Forward);
    case kSeekValueFirstEqual: {
        std::optional<Bytes> key = Find(m_searchKey, Direction::Forward);
        // The nearest key may belong to a greater value: a search for 6 lands on 8 and is dropped
        // here.
        return key && StartsWith(*key, m_searchKey) ? key : std::nullopt;
    }
    default:
        storage::Fail(kErrorInvalidParameter);
    }
}

CEOID Cursor::Step(int32_t distance) {
    // Current may first move on from a delivered record, so distances count from the record that
    // would be read next. With records 1, 2, 3 and 1 just delivered, a step of 1 reaches 3.
    if (Current() == 0) {
        // Reading has run off the end; the way back leads over the last record.
        if (m_place != Place::AfterKey || distance >= 0) return 0;
        // For a negative distance, ~distance is -distance - 1, the keys to skip: -1 skips none and
        // -3 skips two. It cannot overflow, even for the smallest int32_t.
        return StepTo(Find(After(m_key), Direction::Backward, ~distance));
    }
    // The key outlives its record, so staying in place still has to check that the record exists.
    if (distance == 0) return Store().Load(RecordOfKey(m_key)) ? RecordOfKey(m_key) : 0;
    if (distance > 0) return StepTo(Find(After(m_key), Direction::Forward, distance - 1));
    return StepTo(Find(m_key, Direction::Backward, ~distance));
}

CEOID Cursor::StepToEqual(std::span<const CEPROPVAL> values) {
    const SortOrder& order = GetOrder();
    if (!values.empty()) m_searchKey = SearchKey(GetTable(), order, values, false);
    // Runs before m_key is used below, because it can replace that key.
    if (Current() == 0) return 0;
    // Without an earlier seek by value, equal means the same sort values as the current record.
    const ByteSpan wanted = m_searchKey.empty() ? WithoutRecord(m_key) : m_searchKey;
    std::optional<Bytes> next = Find(After(m_key), Direction::Forward);
    return next && StartsWith(*next, wanted) ? StepTo(std::move(next)) : 0;
}

CEOID Cursor::StepTo(std::optional<Bytes> key) {
    // Returning before any change is what leaves the cursor in place after a missed step.
    if (!key) return 0;
    m_key = std::move(*key);
    m_place = Place::AtKey;
    return RecordOfKey(m_key);
}

CEOID Cursor::JumpTo(std::optional<Bytes> key) {
    // The old place is given up first, so a miss ends in Nowhere. A failure while the key is being
    // computed comes earlier and changes no place.
    m_place = Place::Nowhere;
    return StepTo(std::move(key));
}

uint32_t Cursor::Index() const { return Store().CountKeysBelow(m_order, m_key); }

CEOID Cursor::Current() {
    switch (m_place) {
    case Place::First:
        // A hit turns the place into AtKey, so repeated calls give the same record. A miss leaves
        // First or AfterKey as it is, and the next call looks again.
        return StepTo(Find(Prefix(), Direction::Forward));
    case Place::AtKey:
        return RecordOfKey(m_key);
    case Place::AfterKey:
        return StepTo(Find(After(m_key), Direction::Forward));
    default:
        return 0;
    }
}

void Cursor::OnRead() {
    // Without auto-increment the place stays AtKey and the next read gives the same record.
    if (m_autoIncrement) m_place = Place::AfterKey;
}

}  // namespace kest::localstore
