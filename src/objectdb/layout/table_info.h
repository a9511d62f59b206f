/*
 * Lets callers walk through a layout's tables and lists one at a time. Each enumerator takes its
 * own hold on the layout and passes Next and Reset on to an inner enumerator. Tables are handed
 * out as small copies, so a caller never gets hold of the table layout itself.
 */
#pragma once

// What callers are told about a layout. The enumerators keep their layout alive.

#include "objectdb/base/enumerator.h"
#include "objectdb/layout/db_layout.h"

namespace kest::orbisdb {

/// A copy of one table's name and id.
class hlvCDbTableInfo : public hlvCOdbObject {
public:
    hlvCDbTableInfo(const char16_t* name, int32_t tableId) : m_name(name), m_tableId(tableId) {}

    const char16_t* GetTableName() const { return m_name; }
    int32_t GetTableID() const { return m_tableId; }

private:
    hlvstring_t m_name;
    int32_t m_tableId;
};

class hlvCDbTableInfoEnum : public hlvCOdbObject {
public:
    explicit hlvCDbTableInfoEnum(hlvCDbLayout* layout)
        : m_layout(layout), m_tables(layout->EnumTables()) {}

    // Makes a new info object on each call. At the end it returns false and leaves `info`
    // unwritten.
    bool Next(hlvCDbTableInfo** info) {
        hlvCOdbObjectPtr<hlvCDbTableLayout> table;
        if (!m_tables.Next(&table)) return false;
        MakeObject<hlvCDbTableInfo>(table->GetName(), table->GetID()).CopyTo(info);
        return true;
    }
    void Reset() { m_tables.Reset(); }

private:
    // Declared before the enumerator, so it is destroyed after it and the layout outlasts the
    // walk.
    hlvCOdbObjectPtr<hlvCDbLayout> m_layout;
    hlvCOdbObjectEnum<hlvCDbTableLayout, hlvCDbLayout::TableList> m_tables;
};

class hlvCDbListEnumExp : public hlvCOdbObject {
public:
    explicit hlvCDbListEnumExp(hlvCDbLayout* layout)
        : m_layout(layout), m_lists(layout->EnumLists()) {}

    bool Next(hlvCDbListInfo** list) { return m_lists.Next(list); }
    void Reset() { m_lists.Reset(); }

private:
    hlvCOdbObjectPtr<hlvCDbLayout> m_layout;
    hlvCOdbObjectEnum<hlvCDbListInfo, hlvCDbLayout::ListInfoList> m_lists;
};

}  // namespace kest::orbisdb
