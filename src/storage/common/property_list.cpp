/*
 * Converts between a caller's CEPROPSPEC array and a list that owns its names. CopyProperties caps
 * the list at 65535 entries, which lets DescribeProperties report its size in 16 bits. FindField
 * compares field numbers only, so a caller that cares about the type compares the whole id itself.
 */
#include "storage/common/property_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ranges>
#include <span>

#include "platform/base/ce_codec.h"
#include "storage/common/failure.h"

namespace kest::storage {

CEPROPSPEC Property::AsSpec() const {
    return {.propId = id,
            .flags = flags,
            .name = const_cast<char16_t*>(name.c_str()),
            .nameLength = static_cast<uint32_t>(name.size())};
}

PropertyList CopyProperties(uint32_t count, const CEPROPSPEC* specs) {
    Require(count <= std::numeric_limits<uint16_t>::max() && (specs || count == 0));
    PropertyList properties;
    for (const CEPROPSPEC& spec : std::span(specs, count)) {
        // The name ends at the first NUL or after nameLength units, whichever comes first: a, b,
        // NUL, c with length 4 becomes "ab". A null name gives an empty range and so an empty
        // string.
        const char16_t* const end = spec.name ? spec.name + spec.nameLength : nullptr;
        const char16_t* const name = spec.name;
        properties.push_back({spec.propId, spec.flags, {name, std::find(name, end, u'\0')}});
    }
    return properties;
}

const Property* FindField(const PropertyList& properties, CEPROPID id) {
    // Fields are nearly always listed by number, from 1.
    const size_t likely = PropField(id) - size_t{1};
    // Field 3 is tried at index 2. Field 0 wraps to the largest size_t, fails the bounds check and
    // falls through to the search.
    if (likely < properties.size() && PropField(properties[likely].id) == PropField(id))
        return &properties[likely];
    const auto found = std::ranges::find(properties, PropField(id),
                                         [](const Property& p) { return PropField(p.id); });
    return found == properties.end() ? nullptr : &*found;
}

void DescribeProperties(const PropertyList& properties, uint16_t& count, const CEPROPID* ids,
                        CEPROPSPEC* specs) {
    if (count == 0 || !specs) {
        count = static_cast<uint16_t>(properties.size());
        return;
    }
    if (!ids) count = static_cast<uint16_t>(std::min<size_t>(count, properties.size()));
    for (size_t i = 0; i < count; ++i) {
        const Property* property = ids ? FindField(properties, ids[i]) : &properties[i];
        // Given ids, a column with the right field number but another type is refused. Entries
        // copied before the failure stay in specs.
        Require(property && (!ids || property->id == ids[i]));
        CopyPropSpec(property->AsSpec(), specs[i]);
    }
}

}  // namespace kest::storage
