/*
 * Holds the rules that a table's definition must keep, the description given to callers and the
 * byte form kept in the catalogue. Serialize and Parse mirror each other field by field, so a
 * change to one needs the same change in the other. The table's identifier is not among the bytes;
 * the caller of Parse supplies it. Parse ends with IsValid, so a definition read from the file
 * meets the same rules as a new one.
 */
#include "storage/engine/table.h"

#include <algorithm>

#include "platform/base/ce_codec.h"
#include "platform/base/text_encoding.h"
#include "storage/common/failure.h"

namespace kest::localstore {
namespace {

/// Key flags with all of these bits carry a plug-in's own value and mean nothing to us.
constexpr uint16_t kProviderKeyFlags = 0xFF00;
constexpr uint16_t kInfoVersion = 2;

}  // namespace

bool SortOrder::IsUnique() const {
    return (spec.keyFlags & kSortUnique) && spec.keyFlags < kProviderKeyFlags;
}

bool SortOrder::SortsLike(const SORTORDERSPECEX& other) const {
    if (other.propCount != spec.propCount) return false;
    for (size_t i = 0; i < spec.propCount; ++i) {
        if (PropField(other.propIds[i]) != PropField(spec.propIds[i])) return false;
        // The exclusive or leaves just the bits that differ, so orders that differ in other flags
        // still count as alike.
        if ((other.propFlags[i] ^ spec.propFlags[i]) & kSortDescending) return false;
    }
    return true;
}

bool Table::IsValid() const {
    const auto isSound = [&](const storage::Property& property) {
        const uint16_t propType = PropType(property.id);
        // A property for which the search by identifier ends at another entry is a duplicate and
        // fails.
        return (ScalarPropSize(propType) != 0 || IsIndirectPropType(propType)) &&
               FindField(properties, property.id) == &property;
    };
    const auto hasKnownKeys = [&](const SortOrder& order) {
        const SORTORDERSPECEX& spec = order.spec;
        // The count is checked first because it sets how far the key array is read.
        return spec.propCount > 0 && spec.propCount <= kMaxSortProps &&
               std::all_of(spec.propIds, spec.propIds + spec.propCount,
                           [&](CEPROPID key) { return FindField(properties, key); });
    };
    return !name.empty() && orders.size() <= kMaxSortOrders &&
           std::ranges::all_of(properties, isSound) && std::ranges::all_of(orders, hasKnownKeys);
}

const SortOrder* Table::FindOrder(uint32_t orderId) const {
    const auto found = std::ranges::find(orders, orderId, &SortOrder::id);
    return found == orders.end() ? nullptr : &*found;
}

CEDBASEINFOEX Table::Describe() const {
    CEDBASEINFOEX info{.version = kInfoVersion,
                       .sortOrderCount = static_cast<uint16_t>(orders.size()),
                       .flags = kDbValidName | kDbValidType | kDbValidSortOrders,
                       .type = type};
    SetFieldText(info.name, name);
    // IsValid holds the orders to kMaxSortOrders, the same bound that Volume::NumberOrders applies
    // to this array.
    std::ranges::transform(orders, info.sortOrders, &SortOrder::spec);
    return info;
}

Bytes Table::Serialize() const {
    ByteWriter out;
    out.WriteZeroTerminatedUtf16(name);
    out.WriteU32(type);
    out.WriteU16(static_cast<uint16_t>(properties.size()));
    for (const storage::Property& property : properties) {
        out.WriteU32(property.id);
        out.WriteU32(property.flags);
        out.WriteZeroTerminatedUtf16(property.name);
    }
    out.WriteU16(static_cast<uint16_t>(orders.size()));
    for (const SortOrder& order : orders) {
        out.WriteU32(order.id);
        Encode(out, order.spec);
    }
    return out.Take();
}

Table Table::Parse(CEOID id, ByteSpan bytes) {
    ByteReader in(bytes);
    // Braces evaluate their parts from left to right, which keeps these reads, and those of each
    // property below, in the order of writing.
    Table table{id, in.ReadZeroTerminatedUtf16(), in.ReadU32()};
    table.properties.resize(in.CheckCount(in.ReadU16()));
    for (storage::Property& property : table.properties)
        property = {in.ReadU32(), in.ReadU32(), in.ReadZeroTerminatedUtf16()};
    table.orders.resize(in.CheckCount(in.ReadU16(), SORTORDERSPECEX::kWireSize));
    for (SortOrder& order : table.orders) {
        order.id = in.ReadU32();
        Decode(in, order.spec);
    }
    storage::Require(in.Ok() && table.IsValid(), kErrorFileCorrupt);
    return table;
}

}  // namespace kest::localstore
