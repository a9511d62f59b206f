/*
 * Turns sort order numbers, values and record identifiers into byte strings that a plain byte
 * comparison puts in the right order. RecordKey and SearchKey build their values through the same
 * AppendKeyPart, so a search key is the beginning of the keys it is meant to find. Texts and blobs
 * end in a terminator, which keeps one value from running into the next. A changed encoding would
 * no longer match the keys that an index already holds.
 */
#include "storage/engine/sort_key.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/base/ascii.h"
#include "platform/base/ce_codec.h"
#include "platform/base/text_encoding.h"
#include "storage/common/failure.h"

namespace kest::localstore {
namespace {

constexpr uint32_t kPropertyIgnoresCase = 2;
constexpr uint8_t kAbsent = 0;
constexpr uint8_t kPresent = 1;
constexpr size_t kUsualKeySize = 64;

/// Types of one kind compare with each other.
enum class Kind { Number, Time, Text, Blob, Unknown };

Kind KindOf(uint16_t type) {
    if (type == kPropTypeFileTime) return Kind::Time;
    if (type == kPropTypeString) return Kind::Text;
    if (IsBlobPropType(type)) return Kind::Blob;
    return ScalarPropSize(type) != 0 ? Kind::Number : Kind::Unknown;
}

template <Number T>
void AppendBig(Bytes& key, T value) {
    key.resize(key.size() + sizeof value);
    StoreBig(&key[key.size() - sizeof value], value);
}

/// Every number as a double, which holds them all exactly, with its bits in ascending order.
void AppendNumber(Bytes& key, const CEPROPVAL& value, bool truthOnly) {
    constexpr uint64_t kSign = uint64_t{1} << 63;
    double number = value.Type() == kPropTypeBool ? value.value.boolean != 0 : PropNumber(value);
    if (truthOnly || number == 0) number = number != 0;  // Also turns -0 into 0.
    const auto bits = std::bit_cast<uint64_t>(number);
    // Negative numbers have every bit inverted and the others gain the sign bit: -1 becomes 40 0F
    // FF and so on, 0 becomes 80 00, and 1 becomes BF F0, so they compare in that order.
    AppendBig(key, bits & kSign ? ~bits : bits | kSign);
}

void AppendText(Bytes& key, const char16_t* text, bool ignoreCase) {
    for (const char16_t unit : ViewOrEmpty(text))
        AppendBig<uint16_t>(key, ignoreCase ? AsciiLower(unit) : unit);
}

/// Two zero bytes end a blob, so its own zeros get a second byte.
void AppendBlob(Bytes& key, ByteSpan bytes) {
    // The blob 05 00 becomes 05 00 01 00 00, which sorts after the blob 05 with its 05 00 00.
    for (const uint8_t byte : bytes) {
        key.push_back(byte);
        if (byte == 0) key.push_back(1);
    }
}

void AppendValue(Bytes& key, const storage::Property& column, const CEPROPVAL& value, bool open) {
    const Kind kind = KindOf(PropType(column.id));
    storage::Require(KindOf(value.Type()) == kind && (!open || kind == Kind::Text));
    if (kind == Kind::Number) return AppendNumber(key, value, PropType(column.id) == kPropTypeBool);
    if (kind == Kind::Time) return AppendBig(key, value.value.time.Ticks());
    if (kind == Kind::Text)
        AppendText(key, value.value.text, column.flags & kPropertyIgnoresCase);
    else
        AppendBlob(key, PropBytes(value));
    // Numbers and times have returned by now, as their width is fixed. Leaving the terminator out
    // lets an open text match every text that goes on from it.
    if (!open) AppendBig<uint16_t>(key, 0);
}

void AppendKeyPart(Bytes& key, const Table& table, const SortOrder& order, size_t position,
                   const CEPROPVAL* value, bool open = false) {
    const size_t start = key.size();
    const bool present = value && value->HasValue();
    key.push_back(present ? kPresent : kAbsent);
    if (present)
        AppendValue(key, *FindField(table.properties, order.spec.propIds[position]), *value, open);
    // Inverting starts at this part's own marker, so in a descending order absent values (FF) come
    // after present ones (FE), while earlier parts stay as they are.
    if (order.spec.propFlags[position] & kSortDescending)
        for (uint8_t& byte : std::span(key).subspan(start)) byte = static_cast<uint8_t>(~byte);
}

}  // namespace

Bytes OrderPrefix(uint32_t orderId) {
    Bytes key;
    key.reserve(kUsualKeySize);
    AppendBig(key, orderId);
    return key;
}

Bytes WritingOrderKey(CEOID table, CEOID record) {
    Bytes key = OrderPrefix(table);
    AppendBig(key, record);
    return key;
}

Bytes RecordKey(const Table& table, const SortOrder& order, const Record& record, CEOID id) {
    Bytes key = OrderPrefix(order.id);
    for (size_t i = 0; i < order.spec.propCount; ++i)
        AppendKeyPart(key, table, order, i, record.Find(order.spec.propIds[i]));
    // The identifier is never inverted, so equal values keep the order of writing even where the
    // values descend.
    AppendBig(key, id);
    return key;
}

Bytes SearchKey(const Table& table, const SortOrder& order, std::span<const CEPROPVAL> values,
                bool textPrefix) {
    storage::Require(!values.empty() && values.size() <= order.spec.propCount);
    Bytes key = OrderPrefix(order.id);
    for (size_t i = 0; i < values.size(); ++i)
        AppendKeyPart(key, table, order, i, &values[i], textPrefix && i + 1 == values.size());
    return key;
}

bool HasWholeKey(const SortOrder& order, const Record& record) {
    return std::all_of(order.spec.propIds, order.spec.propIds + order.spec.propCount,
                       [&](CEPROPID id) { return record.Find(id); });
}

CEOID RecordOfKey(ByteSpan key) { return LoadBig<CEOID>(key.last(sizeof(CEOID)).data()); }

ByteSpan WithoutRecord(ByteSpan key) { return key.first(key.size() - sizeof(CEOID)); }

bool StartsWith(ByteSpan key, ByteSpan prefix) { return AsText(key).starts_with(AsText(prefix)); }

// Raises the last byte and drops those that wrap to zero: 00 00 01 FF gives 00 00 02. A prefix
// that is empty or all FF has nothing above it and gives an empty string.
Bytes After(ByteSpan prefix) {
    Bytes bound = ToBytes(prefix);
    while (!bound.empty() && ++bound.back() == 0) bound.pop_back();
    return bound;
}

}  // namespace kest::localstore
