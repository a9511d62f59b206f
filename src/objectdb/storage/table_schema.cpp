#include "objectdb/storage/table_schema.h"

#include <algorithm>
#include <array>
#include <span>

#include "objectdb/layout/table_layout.h"
#include "objectdb/storage/storage_error.h"
#include "platform/base/text_encoding.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {
namespace {

constexpr uint32_t kPropertyIgnoreCase = 2;
constexpr uint32_t kPropertyNameCapacity = 128;

uint16_t KeyFlags(const hlvCDbIndexLayout& index) {
    const uint32_t indexFlags = index.GetFlags();
    if (index.IsProviderFunction()) return static_cast<uint16_t>(indexFlags);
    if (indexFlags & kIndexPrimary) return kSortPrimaryKey | kSortUnique;
    return indexFlags & kIndexUnique ? kSortUnique : 0;
}

bool IsOnFieldsOf(const SORTORDERSPECEX& order, const hlvCDbIndexLayout& index) {
    const std::span propIds(order.propIds, std::min<size_t>(order.propCount, kMaxSortProps));
    return std::ranges::equal(propIds, index.GetFieldIds(), {}, PropField);
}

}  // namespace

std::vector<CEPROPSPEC> BuildPropertySpecs(const hlvCDbTableLayout& table) {
    std::vector<CEPROPSPEC> specs;
    for (const hlvCDbFieldLayout* field : table.EnumFields()) {
        specs.push_back({.propId = field->GetPropId(),
                         .flags = field->HasFlag(kFieldIgnoreCase) ? kPropertyIgnoreCase : 0,
                         .name = const_cast<char16_t*>(field->GetName().c_str()),
                         .nameLength = static_cast<uint32_t>(field->GetName().length())});
    }
    return specs;
}

Status BuildSortOrder(const hlvCDbIndexLayout& index, SORTORDERSPECEX& order) {
    if (index.GetFieldIds().size() > kMaxSortProps) return kErrInvalidArgument;
    order = {.version = kInfoVersion, .keyFlags = KeyFlags(index)};
    for (uint16_t fieldId : index.GetFieldIds()) {
        const hlvCDbFieldLayout* field = index.GetTable()->FindField(fieldId);
        if (!field) return kErrCatastrophic;
        order.propIds[order.propCount] = field->GetPropId();
        order.propFlags[order.propCount] =
            index.GetFlags() & kIndexDescending ? kSortDescending : 0;
        ++order.propCount;
    }
    return kOk;
}

Status BuildDatabaseInfo(const hlvCDbTableLayout& table, bool withSortOrders, CEDBASEINFOEX& info) {
    if (table.GetName().view().size() >= kMaxDatabaseName) return kErrInvalidArgument;
    info = {.version = kInfoVersion,
            .flags = kDbValidName | kDbValidType | kDbValidSortOrders,
            .type = static_cast<uint32_t>(table.GetID())};
    SetFieldText(info.name, table.GetName().view());
    if (!withSortOrders) return kOk;

    if (table.EnumIndexes().size() > kMaxSortOrders) return kErrInvalidArgument;
    for (const hlvCDbIndexLayout* index : table.EnumIndexes()) {
        ORBISDB_RETURN_IF_FAILED(BuildSortOrder(*index, info.sortOrders[info.sortOrderCount++]));
    }
    return kOk;
}

Status StoredSchema::Read(CeHandle cursor) {
    using namespace storebridge;
    uint16_t count = 0;
    if (!UdaGetDatabaseProps(cursor, &count, nullptr, nullptr)) return StatusFromLastError();

    // One unit more than the storage is told of, so that every name ends.
    std::vector<std::array<char16_t, kPropertyNameCapacity + 1>> names(count);
    std::vector<CEPROPSPEC> specs;
    for (auto& name : names) {
        specs.push_back({.name = name.data(), .nameLength = kPropertyNameCapacity});
    }
    if (!UdaGetDatabaseProps(cursor, &count, nullptr, specs.data())) return StatusFromLastError();
    for (size_t i = 0; i < std::min<size_t>(count, specs.size()); ++i) {
        propertyNames.emplace(specs[i].propId, names[i].data());
    }

    BY_HANDLE_DB_INFORMATION described{.version = kInfoVersion};
    if (!UdaGetDbInformation(cursor, &described)) return StatusFromLastError();
    info = described.database;
    return kOk;
}

bool StoredSchema::HasFieldsOf(const hlvCDbTableLayout& table) const {
    return std::ranges::all_of(table.EnumFields(), [&](const hlvCDbFieldLayout* field) {
        const auto stored = propertyNames.find(field->GetPropId());
        return stored != propertyNames.end() && stored->second == field->GetName().view();
    });
}

bool StoredSchema::HasIndexesOf(const hlvCDbTableLayout& table) const {
    const std::span orders(info.sortOrders, std::min<size_t>(info.sortOrderCount, kMaxSortOrders));
    const auto isStored = [&](const hlvCDbIndexLayout* index) {
        return std::ranges::any_of(orders,
                                   [&](const auto& order) { return IsOnFieldsOf(order, *index); });
    };
    return orders.size() == table.EnumIndexes().size() &&
           std::ranges::all_of(table.EnumIndexes(), isStored);
}

}  // namespace kest::orbisdb
