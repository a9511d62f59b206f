#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/base/ce_types.h"

namespace kest::storage {

/// A CEPROPSPEC that owns its name.
struct Property {
    CEPROPID id = 0;
    uint32_t flags = 0;
    std::u16string name;

    /// Valid while this object is unchanged.
    CEPROPSPEC AsSpec() const;

    bool operator==(const Property&) const = default;
};

using PropertyList = std::vector<Property>;

PropertyList CopyProperties(uint32_t count, const CEPROPSPEC* specs);

/// The property with the field number of `id`, whatever its type; null when there is none.
const Property* FindField(const PropertyList& properties, CEPROPID id);

/// Answers UdaGetDatabaseProps.
void DescribeProperties(const PropertyList& properties, uint16_t& count, const CEPROPID* ids,
                        CEPROPSPEC* specs);

}  // namespace kest::storage
