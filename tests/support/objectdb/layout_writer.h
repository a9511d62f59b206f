#pragma once

// Writes the layout files that Orbisdb reads (docs/formats/layout.md). The flags are those of
// objectdb/layout/table_layout.h and the headers that it includes.

#include <string>
#include <vector>

#include "objectdb/layout/table_layout.h"

namespace kest::test {

struct LayoutField {
    std::u16string name;
    uint16_t type = kPropTypeLong;
    uint32_t flags = 0;
    orbisdb::Variant defaultValue;
    /// 0: its position in the table, counted from 1.
    uint16_t id = 0;
};

struct LayoutIndex {
    int32_t id = 0;
    std::u16string name;
    std::vector<uint16_t> fields;
    uint32_t flags = 0;
};

struct LayoutTable {
    int32_t id = 0;
    std::u16string name;
    std::vector<LayoutField> fields;
    std::vector<LayoutIndex> indexes;
    uint32_t flags = 0;
    int32_t recordLimit = 0;
    std::u16string providerLibrary;
    std::u16string providerSpecification;
};

struct LayoutReference {
    int32_t id = 0;
    int32_t parentTable = 0;
    int32_t childTable = 0;
    int32_t childIndex = 0;
    uint32_t flags = 0;
    std::u16string firstName;
    /// The name by which a child finds the reference.
    std::u16string secondName;
    /// 0: children hold the parent's object id.
    int32_t parentIndex = 0;
    std::vector<int32_t> objectTypes;
};

struct LayoutList {
    int32_t id = 0;
    int32_t reference1 = 0;
    int32_t reference2 = 0;
    int32_t reference3 = 0;
};

struct LayoutFile {
    std::u16string name;
    std::vector<LayoutTable> tables;
    std::vector<LayoutReference> references;
    std::vector<LayoutList> lists;

    /// Throw std::out_of_range for an unknown id.
    LayoutTable& Table(int32_t id);
    LayoutReference& Reference(int32_t id);
};

/// The file in a version from 10 to 17, without what that version cannot hold.
Bytes WriteLayout(const LayoutFile& layout, int16_t version = 17);

}  // namespace kest::test
