#pragma once

// A table layout in the storage's terms, and the comparison with what is stored.

#include <map>
#include <string>
#include <vector>

#include "objectdb/base/forward.h"
#include "platform/base/ce_types.h"

namespace kest::orbisdb {

/// The version of the storage's description records that the library fills and reads.
constexpr uint16_t kInfoVersion = 2;

/// The names point into the layout.
std::vector<CEPROPSPEC> BuildPropertySpecs(const hlvCDbTableLayout& table);

/// Both answer kErrInvalidArgument for more indexes, key fields or characters in the name than the
/// storage has room for, and kErrCatastrophic for a key field that the table lacks.
Status BuildSortOrder(const hlvCDbIndexLayout& index, SORTORDERSPECEX& order);
Status BuildDatabaseInfo(const hlvCDbTableLayout& table, bool withSortOrders, CEDBASEINFOEX& info);

/// What the storage says about an existing table.
struct StoredSchema {
    std::map<CEPROPID, std::u16string> propertyNames;
    CEDBASEINFOEX info;

    Status Read(CeHandle cursor);
    /// Whether every field is there with its name, id and type. Further properties do not matter.
    bool HasFieldsOf(const hlvCDbTableLayout& table) const;
    /// Whether the sort orders are on the fields of the indexes. Their flags are not compared.
    bool HasIndexesOf(const hlvCDbTableLayout& table) const;
};

}  // namespace kest::orbisdb
