#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text_encoding.h"
#include "platform/base/types.h"
#include "storage/common/property_list.h"

namespace kest::filevault {

/// The definition of a table. Only its first four sort orders are kept.
struct TableDescriptor {
    CEDBASEINFOEX info;
    storage::PropertyList properties;
    std::u16string specification;  ///< The column functions; told anew at each mount.

    static TableDescriptor Create(const CEDBASEINFOEX& info, storage::PropertyList properties);

    std::u16string_view Name() const { return FieldText(info.name); }
    /// Whether the name can be part of a file name without leading to another folder.
    bool HasSafeName() const;
};

/// The content of a ".vol" file.
struct TableList {
    uint32_t version = 1;
    std::vector<TableDescriptor> tables;

    /// Fails with kVaultBadData.
    static TableList Parse(ByteSpan bytes);
    Bytes Serialize() const;
};

}  // namespace kest::filevault
