#pragma once

#include <utility>
#include <vector>

#include "objectdb/layout/field_layout.h"
#include "objectdb/layout/ref_layout.h"

namespace kest::orbisdb {

/// Many objects share its records, so a search for reference paths may be told to avoid it.
constexpr uint32_t kTableShared = 0x2;
constexpr uint32_t kTableSystem = 0x4;
/// Its records have no Root entries.
constexpr uint32_t kTableWithoutRoot = 0x8;

/// One table with its fields, its indexes and the references whose parent it is. The table's id is
/// the object type of its records. Lookups give the first match or null; names ignore case.
class hlvCDbTableLayout : public hlvCOdbObject {
public:
    template <typename T>
    using List = std::vector<hlvCOdbObjectPtr<T>>;

    explicit hlvCDbTableLayout(hlvCDbLayout* layout, int32_t id = 0, hlvstring_t name = {},
                               uint32_t flags = 0)
        : m_name(std::move(name)), m_id(id), m_layout(layout), m_flags(flags) {}
    ~hlvCDbTableLayout() override { Detach(); }

    /// Also false when the field ids do not run 1, 2, 3 and so on.
    bool Load(int16_t version, hlvCSeqStream* stream);
    /// Empties the table and takes it out of its layout.
    void Detach();

    /// The field's id must be the next free one.
    void AddField(hlvCDbFieldLayout* field);
    /// Returns the index that the table has afterwards: an equal one that was there stays.
    hlvCDbIndexLayout* AddIndex(hlvCDbIndexLayout* index);
    void AddReference(hlvCDbRefLayout* reference);

    hlvCDbFieldLayout* FindField(uint16_t id) const;
    hlvCDbIndexLayout* FindIndex(int32_t id) const;
    hlvCDbRefLayout* FindReference(int32_t id) const;
    bool GetFieldIdByName(const char16_t* name, uint16_t* id) const;
    bool GetIndexIdByName(const char16_t* name, int32_t* id) const;
    /// Matches either name of a reference.
    bool GetReferenceIdByName(const char16_t* name, int32_t* id) const;

    const List<hlvCDbFieldLayout>& EnumFields() const { return m_fields; }
    const List<hlvCDbIndexLayout>& EnumIndexes() const { return m_indexes; }
    const List<hlvCDbRefLayout>& EnumReferences() const { return m_references; }
    uint16_t GetFieldCount() const { return static_cast<uint16_t>(m_fields.size()); }

    const hlvstring_t& GetName() const { return m_name; }
    int32_t GetID() const { return m_id; }
    hlvCDbLayout* GetLayout() const { return m_layout; }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    bool HasLetterhopFields() const { return m_hasLetterhopFields; }
    /// The field that holds the id of a record's Root entry; 0 when records have none.
    uint16_t GetRootFieldId() const { return m_rootFieldId; }
    void SetRootFieldId(uint16_t id) { m_rootFieldId = id; }
    /// The most records that the table may hold; 0 for no limit.
    int32_t GetRecordLimit() const { return m_recordLimit; }
    /// The plug-in that stores the table, if any, and the text that it is activated with.
    const hlvstring_t& GetProviderLibrary() const { return m_providerLibrary; }
    const hlvstring_t& GetProviderSpecification() const { return m_providerSpecification; }

private:
    bool LoadHeader(int16_t version, hlvCSeqStream* stream);
    bool LoadFields(int16_t version, hlvCSeqStream* stream);
    bool LoadIndexes(hlvCSeqStream* stream);

    hlvstring_t m_name;
    int32_t m_id;
    hlvCDbLayout* m_layout;
    uint32_t m_flags;
    uint16_t m_rootFieldId = 0;
    int32_t m_recordLimit = 0;
    hlvstring_t m_providerLibrary;
    hlvstring_t m_providerSpecification;
    List<hlvCDbFieldLayout> m_fields;
    List<hlvCDbIndexLayout> m_indexes;
    List<hlvCDbRefLayout> m_references;
    bool m_hasLetterhopFields = false;
};

}  // namespace kest::orbisdb
