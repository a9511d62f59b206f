/*
 * Builds the fixed tables in a layout and ties each user table that wants it to Root.
 * AddSystemTables has to come first, because BindUnderRoot looks Root up and hangs every reference
 * on it. AddRootReferences then gives a user table one more field, an index over that field and a
 * reference from Root to that index. It appends a field on every run, so it belongs once per
 * layout, after the tables have all their own fields.
 */
#include "objectdb/layout/system_tables.h"

#include "objectdb/layout/db_layout.h"

namespace kest::orbisdb {
namespace {

struct SystemField {
    const char16_t* name;
    uint16_t type;
};

struct SystemIndex {
    int32_t id;
    const char16_t* name;
    uint16_t field;
};

void AddSystemTable(hlvCDbLayout& layout, int32_t id, const char16_t* name,
                    std::initializer_list<SystemField> fields,
                    std::initializer_list<SystemIndex> indexes) {
    const auto table = MakeObject<hlvCDbTableLayout>(&layout, id, name, kTableSystem);
    for (const SystemField& field : fields) {
        // Ids follow the order of the list, the first field getting 0 + 1 = 1. The lists below
        // must therefore keep the order of the field enumerations in the header: ROID is the third
        // Letterhop field and kWordRoot is 3.
        const uint16_t fieldId = table->GetFieldCount() + 1;
        table->AddField(MakeObject<hlvCDbFieldLayout>(field.name, fieldId, field.type));
    }
    for (const SystemIndex& index : indexes) {
        table->AddIndex(MakeObject<hlvCDbIndexLayout>(index.field, index.name, 0, index.id));
    }
    layout.AddTable(table);
}

// The child key must already belong to a table, since the table's name goes into the reference.
// The parent key is null.
void BindUnderRoot(hlvCDbLayout& layout, hlvCDbIndexLayout* childKey, int32_t referenceId) {
    hlvCDbTableLayout* root = layout.FindTable(kRootTable);
    root->AddReference(MakeObject<hlvCDbRefLayout>(
        nullptr, childKey, root->GetName(), childKey->GetTable()->GetName(), referenceId, 0));
}

}  // namespace

void hlvCDbLayout::AddSystemTables() {
    AddSystemTable(*this, kRootTable, u"Root",
                   {{u"Type", kPropTypeLong},
                    {u"TimeStamp", kPropTypeFileTime},
                    {u"Flags", kPropTypeLong},
                    {u"MskL", kPropTypeLong},
                    {u"MskH", kPropTypeLong}},
                   {});
    AddSystemTable(*this, kLetterhopTable, u"Letterhop",
                   {{u"Value", kPropTypeString},
                    {u"Ordinal", kPropTypeLong},
                    {u"ROID", kPropTypeLong},
                    {u"Type", kPropTypeLong}},
                   {{RootIndexId(kLetterhopTable), u"Root_Letterhop", kWordRoot},
                    {kLetterhopValueIndex, u"Letterhop_Value", kWordValue}});
    AddSystemTable(*this, kSyncLogTable, u"SyncLog",
                   {{u"LocalOID", kPropTypeLong}, {u"RemoteOID", kPropTypeLong}},
                   {{kSyncRemoteIndex, u"IX_SyncLog_RemoteOID", kSyncRemoteOid},
                    {kSyncLocalIndex, u"IX_SyncLog_LocalOID", kSyncLocalOid}});
    AddSystemTable(*this, kSysVarsTable, u"SysVars",
                   {{u"Name", kPropTypeString}, {u"Value", kPropTypeString}},
                   {{kVariableNameIndex, u"SysVars_Name", kVariableName}});

    // Both Root and Letterhop must have been added by now, as both are looked up here.
    BindUnderRoot(*this, FindTable(kLetterhopTable)->FindIndex(RootIndexId(kLetterhopTable)),
                  kLetterhopReference);
}

void hlvCDbLayout::AddRootReferences() {
    for (hlvCDbTableLayout* table : m_tables) {
        const int32_t id = table->GetID();
        if (id < kFirstUserTable || table->HasFlag(kTableWithoutRoot)) continue;

        const hlvstring_t name = table->GetName() + u"_ROID";
        // The next free id, so a table with 5 fields gets its Root field as number 6.
        const uint16_t fieldId = table->GetFieldCount() + 1;
        table->AddField(
            MakeObject<hlvCDbFieldLayout>(name, fieldId, kPropTypeLong, kFieldRootEntry));
        table->SetRootFieldId(fieldId);
        // Go on with the index that AddIndex returns: if an equal one was there, only that one has
        // its table set. For table 1000 the index id is 2001000 and the reference id is 1001000.
        hlvCDbIndexLayout* index = table->AddIndex(
            MakeObject<hlvCDbIndexLayout>(fieldId, name, kIndexRootEntry, RootIndexId(id)));
        BindUnderRoot(*this, index, RootReferenceId(id));
    }
}

}  // namespace kest::orbisdb
