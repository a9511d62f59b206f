#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"
#include "storage/common/property_list.h"

namespace kest::localstore {

struct SortOrder {
    uint32_t id = 0;  ///< Leads every key of this order's index.
    SORTORDERSPECEX spec;

    bool IsUnique() const;
    /// Whether `other` has the same fields in the same directions.
    bool SortsLike(const SORTORDERSPECEX& other) const;

    bool operator==(const SortOrder&) const = default;
};

/// The definition of one database.
struct Table {
    CEOID id = 0;
    std::u16string name;
    uint32_t type = 0;
    storage::PropertyList properties;
    std::vector<SortOrder> orders;

    /// Whether it has a name, distinct fields of known types, and keys that are among them.
    bool IsValid() const;
    const SortOrder* FindOrder(uint32_t orderId) const;

    /// The description without the record count and size.
    CEDBASEINFOEX Describe() const;

    Bytes Serialize() const;
    /// Fails with kErrorFileCorrupt unless `bytes` hold a valid definition.
    static Table Parse(CEOID id, ByteSpan bytes);

    bool operator==(const Table&) const = default;
};

}  // namespace kest::localstore
