#pragma once

#include "objectdb/base/object_types.h"
#include "objectdb/layout/index_layout.h"

namespace kest::orbisdb {

class hlvCDbLayout;

// What happens to the children when their parent is deleted.

/// They are looked for. With this flag alone, having any makes the deletion fail.
constexpr uint32_t kRefCheckChildren = 0x4;
/// They are deleted too.
constexpr uint32_t kRefCascade = 0x2;
/// With kRefCascade: they stay, and their key is emptied.
constexpr uint32_t kRefClearKey = 0x8;

/// A reference: records of a child table name a record of a parent (owner) table. Field by field,
/// the child key holds the values of the parent key or, without one, the parent's object id.
class hlvCDbRefLayout : public hlvCOdbObject {
public:
    hlvCDbRefLayout() = default;
    hlvCDbRefLayout(hlvCDbIndexLayout* parentKey, hlvCDbIndexLayout* childKey,
                    hlvstring_t firstName, hlvstring_t secondName, int32_t id, uint32_t flags);

    /// Reads the record, resolves it in `layout` and adds it to its parent table, unless it joins
    /// two system tables. False for a table or index that the layout lacks.
    bool Load(int16_t version, hlvCSeqStream* stream, hlvCDbLayout* layout);

    const hlvstring_t& GetFirstName() const { return m_firstName; }
    const hlvstring_t& GetSecondName() const { return m_secondName; }
    int32_t GetID() const { return m_id; }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }

    /// Null when children hold the object id.
    hlvCDbIndexLayout* GetParentKey() const { return m_parentKey; }
    hlvCDbIndexLayout* GetChildKey() const { return m_childKey; }
    hlvCDbTableLayout* GetParentTable() const { return m_parentTable; }
    hlvCDbTableLayout* GetChildTable() const { return m_childKey->GetTable(); }
    void SetParentTable(hlvCDbTableLayout* table) { m_parentTable = table; }
    bool IsSelfReference() const;

    /// The list that the reference helps to form, or 0.
    int32_t GetListId() const { return m_listId; }
    void SetListId(int32_t listId) { m_listId = listId; }
    /// Whether a Root entry that is named through this reference may stand for that type.
    bool LeadsToType(int32_t type) const { return m_objectTypes && m_objectTypes->HasType(type); }

private:
    bool LoadObjectTypes(hlvCSeqStream* stream);

    hlvstring_t m_firstName;
    hlvstring_t m_secondName;
    int32_t m_id = 0;
    uint32_t m_flags = 0;
    hlvCOdbObjectPtr<hlvCDbIndexLayout> m_parentKey;
    hlvCOdbObjectPtr<hlvCDbIndexLayout> m_childKey;
    hlvCDbTableLayout* m_parentTable = nullptr;
    int32_t m_listId = 0;
    hlvCOdbObjectTypesPtr m_objectTypes;
};

}  // namespace kest::orbisdb
