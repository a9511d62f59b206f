/*
 * Feeds layout files to hlvCDbLayout and checks what it makes of them, from the built-in tables to
 * the search for paths between tables. Files come from WriteLayout, or from bytes typed by hand
 * that also check the writer. All of them pass through Load, which returns a layout or, for a
 * refused file, null after checking that the object is empty again. ReferencePaths does the same
 * with a small graph of four tables.
 */
#include <gmock/gmock.h>

#include "objectdb/layout/table_info.h"
#include "objectdb/printers.h"
#include "support/damage.h"
#include "support/objectdb/layout_writer.h"
#include "support/objectdb/memory_stream.h"

namespace kest::orbisdb {
namespace {

using test::LayoutFile;
using test::WriteLayout;

// The stream ends with this call, so the layout returned must have read all it needs by then. Null
// means refused, and each test with a bad file thereby also runs the checks below.
hlvCOdbObjectPtr<hlvCDbLayout> Load(const Bytes& file) {
    test::MemoryStream stream(file);
    const auto layout = MakeObject<hlvCDbLayout>();
    if (layout->Load(&stream)) return layout;
    // A refused file leaves nothing of itself, not even its name.
    EXPECT_TRUE(layout->EnumTables().empty());
    // The name would stand before the blank, as in "T (engine_version: 1.7)"; here it has to be
    // empty.
    EXPECT_EQ(layout->GetVersionText(), u" (engine_version: 1.7)");
    return nullptr;
}

// One table with two fields and one index, a reference from the table to itself, one from Root,
// and a list over both. SmallLayoutByHand holds the same content, so the two must be changed
// together.
LayoutFile SmallLayout() {
    return {u"T",
            {{1000,
              u"N",
              {{u"a", kPropTypeString, 2}, {u"b", kPropTypeLong, 0, Variant(7)}},
              {{5, u"i", {2}, 0x10}},
              2,
              9,
              u"L",
              u"S"}},
            {{60, 1000, 1000, 5, 6, u"f", u"s", 0, {1005}}, {61, 10, 1000, 5}},
            {{8, 60, 61}}};
}

// Typed out independently of WriteLayout, so that an error shared by writer and reader cannot pass
// unseen.
Bytes SmallLayoutByHand() {
    return *FromHex(
        "FFFFFFFF"
        "1100"
        "01000000025400"  // version 17, "T"
        "01000000"
        "E8030000"
        "01000000024E00"  // one table: 1000, "N"
        "01000000024C00"
        "01000000025300"
        "0200000009000000"  // "L", "S", flags, limit
        "02000000"          // two fields
        "01000000026100"
        "0100"
        "02000000"
        "1F00"
        "00000000"  // "a", 1, flags, text, no default
        "01000000026200"
        "0200"
        "00000000"
        "0300"
        "0900000007000000"  // "b", 2, long, default 7
        "01000000"
        "010000000200"
        "01000000026900"
        "1000000005000000"  // one index: (2), "i", id 5
        "02000000"          // two references
        "E8030000E8030000"
        "0000000005000000"
        "01000000026600"
        "01000000027300"
        "3C00000006000000"
        "01000000ED030000"  // 60, flags, one type
        "0A000000E8030000"
        "0000000005000000"
        "0000000002"
        "0000000002"
        "3D00000000000000"
        "00000000"  // 61, flags, no types
        "01000000"
        "3C00000000000000080000003D000000");  // one list
}

TEST(Layout, EightZeroBytesGiveTheSystemTables) {
    const auto layout = Load(Bytes(8));
    ASSERT_TRUE(layout);
    std::vector<hlvstring_t> names;
    hlvCOdbObjectPtr<hlvCDbTableInfo> info;
    for (const auto tables = MakeObject<hlvCDbTableInfoEnum>(layout); tables->Next(&info);) {
        names.emplace_back(info->GetTableName());
    }
    EXPECT_THAT(names, testing::ElementsAre(u"Root", u"Letterhop", u"SyncLog", u"SysVars"));
    EXPECT_EQ(layout->FindTable(kRootTable)->EnumReferences().size(), 1u);
    int32_t id = 0;
    EXPECT_TRUE(layout->GetChildReferenceId(u"letterhop", 11, &id));
    EXPECT_EQ(id, 777);
    // Index ids count only within their table: 4000000 names a different index in tables 12 and
    // 13.
    EXPECT_EQ(layout->FindTable(12)->FindIndex(4000000)->GetName(), u"IX_SyncLog_RemoteOID");
    EXPECT_EQ(layout->FindTable(13)->FindIndex(4000000)->GetName(), u"SysVars_Name");
}

TEST(Layout, ReadsAHandWrittenFileThatTheWriterReproduces) {
    // This comes first because the other tests trust WriteLayout to produce valid files. Comparing
    // hex text makes a difference readable.
    EXPECT_EQ(ToHex(WriteLayout(SmallLayout())), ToHex(SmallLayoutByHand()));
    const auto layout = Load(SmallLayoutByHand());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetVersionText(), u"T (engine_version: 1.7)");

    const hlvCDbTableLayout* table = layout->FindTable(1000);
    EXPECT_TRUE(table->HasLetterhopFields());
    EXPECT_EQ(table->GetProviderSpecification(), u"S");
    // The property id carries the field id, 1, in its upper half and the type, 0x1F, in its lower
    // half.
    EXPECT_EQ(table->FindField(1)->GetPropId(), 0x0001001Fu);
    // The file has only two fields; loading adds a third for the Root entry, named after the
    // table.
    EXPECT_EQ(table->GetRootFieldId(), 3);
    EXPECT_EQ(table->FindField(3)->GetName(), u"N_ROID");
    EXPECT_EQ(table->FindField(table->GetFieldCount() + 1), nullptr);
    // Neither id is in the file. Loading adds this reference and its index and derives the ids
    // from the table's: 1000000 + 1000 and 2000000 + 1000.
    EXPECT_EQ(layout->FindReference(1001000)->GetChildKey(), table->FindIndex(2001000));
    EXPECT_TRUE(layout->FindReference(60)->IsSelfReference());
    EXPECT_EQ(layout->FindTable(kRootTable)->FindReference(61)->GetListId(), 8);
}

TEST(Layout, EachVersionAddsOneThing) {
    // Each comparison must be false below its version and true from it on. A version 13 file, for
    // example, has the list but not yet the default value 7, and 18 adds nothing that is checked
    // here.
    for (int16_t version = 10; version <= 18; ++version) {
        SCOPED_TRACE(version);
        const auto layout = Load(WriteLayout(SmallLayout(), version));
        ASSERT_TRUE(layout);
        const hlvCDbTableLayout* table = layout->FindTable(1000);
        EXPECT_EQ(layout->FindReference(60)->LeadsToType(1005), version >= 11);
        EXPECT_EQ(table->HasFlag(kTableShared), version >= 12);
        EXPECT_EQ(layout->EnumLists().size() == 1, version >= 13);
        EXPECT_EQ(table->FindField(2)->GetDefaultValue().GetLong() == 7, version >= 14);
        EXPECT_EQ(table->GetRecordLimit() == 9, version >= 15);
        EXPECT_EQ(layout->GetVersionText()[0] == u'T', version >= 16);
        EXPECT_EQ(table->GetProviderLibrary() == u"L", version >= 17);
    }
}

TEST(Layout, SystemTablesOfTheFileAreDroppedAndRootlessTablesGainNothing) {
    const auto layout = Load(
        WriteLayout({u"",
                     {{12, u"Mine", {{u"x"}}}, {1000, u"Log", {{u"x"}}, {}, kTableWithoutRoot}},
                     {{5, kRootTable, kSyncLogTable, kSyncLocalIndex}}}));
    ASSERT_TRUE(layout);
    // Table 12 belongs to the system, so the file's "Mine" gives way to the built-in table, and
    // reference 5 between two system tables goes too.
    EXPECT_EQ(layout->FindTable(12)->GetName(), u"SyncLog");
    EXPECT_EQ(layout->FindReference(5), nullptr);
    // kTableWithoutRoot keeps the field count at 1 and leaves out the reference that would
    // otherwise be added for table 1000.
    EXPECT_EQ(layout->FindTable(1000)->GetFieldCount(), 1);
    EXPECT_EQ(layout->FindReference(1001000), nullptr);
}

TEST(Layout, RefusesInconsistentFiles) {
    // The first four leave a gap in the field ids or name a table, an index or a reference that
    // does not exist.
    const std::function<void(LayoutFile&)> faults[] = {
        [](LayoutFile& file) { file.Table(1000).fields[1].id = 3; },
        [](LayoutFile& file) { file.Reference(60).childTable = 1001; },
        [](LayoutFile& file) { file.Reference(60).parentIndex = 6; },
        [](LayoutFile& file) { file.lists[0].reference3 = 62; },
        [](LayoutFile& file) {  // The twin of an index is dropped, and its id with it.
            file.Table(1000).indexes.push_back({6, u"i", {2}, 0x10});
            file.Reference(60).childIndex = 6;
        },
        [](LayoutFile& file) {  // The Root entry field would get the id that means none.
            // Two fields give the entry field id 3, so kNoField - 1 fields would give it kNoField.
            file.Table(1000).fields.resize(hlvCDbIndexLayout::kNoField - 1);
        },
    };
    for (const auto& addFault : faults) {
        // A fresh copy for each pass keeps one fault from hiding behind another.
        LayoutFile file = SmallLayout();
        addFault(file);
        EXPECT_FALSE(Load(WriteLayout(file))) << "fault " << &addFault - faults;
    }
}

TEST(Layout, SurvivesDamage) {
    const Bytes good = SmallLayoutByHand();
    test::ForEachTruncation(
        good, [](const Bytes& cut) { EXPECT_FALSE(Load(cut)); }, good.size());
    // A damaged file may still load, so the result is ignored; what counts is that loading returns
    // and that a refused file leaves an empty layout.
    test::ForEachCorruption(good, [](const Bytes& damaged) { Load(damaged); });
}

// The references form a diamond: A leads to C through B by 1 and 2, and through D by 4 and 5.
class ReferencePaths : public testing::Test {
protected:
    enum : int32_t { A = 1001, B, C, D };

    ReferencePaths() {
        for (int32_t id : {A, B, C, D})
            m_file.tables.push_back({id, u"T", {{u"k"}}, {{1, u"k", {1}}}});
        m_file.references = {{1, A, B, 1}, {2, B, C, 1}, {4, A, D, 1}, {5, D, C, 1}};
    }

    // Writes the value, then each child in brackets: "0(1(2))(4(5))" is a root 0 with two
    // branches, 1 followed by 2 and 4 followed by 5.
    static std::string Print(const hlvCDbRefIDTree::Node* node) {
        std::string text = std::to_string(node->GetValue());
        for (int32_t i = 0; i < node->GetChildCount(); ++i)
            text += "(" + Print(node->ChildAt(i)) + ")";
        return text;
    }

    // The layout is loaded anew at each call, so changes to m_file count from the next one. A
    // result of "0" is a path without steps, while "none" means that nothing was found.
    std::string Find(int32_t from, int32_t to, int32_t options = 0, int32_t excludedType = 0) {
        const hlvCOdbObjectTypesPtr excluded = hlvCOdbObjectTypes::Create();
        excluded->AddType(excludedType);
        hlvCDbRefIDTreePtr tree;
        const auto layout = Load(WriteLayout(m_file));
        return layout->FindReferencePaths(from, to, options, excluded, &tree)
                   ? Print(tree->GetRoot())
                   : "none";
    }

    LayoutFile m_file;
};

TEST_F(ReferencePaths, MergesWhatBothDirectionsFind) {
    EXPECT_EQ(Find(A, C), "0(1(2))(4(5))");
    EXPECT_EQ(Find(A, C, 0, B), "0(4(5))");
    EXPECT_EQ(Find(A, A), "0");
    EXPECT_EQ(Find(A, 2000), "none");

    m_file.Table(D).flags = kTableShared;
    EXPECT_EQ(Find(A, C, kAvoidSharedTables), "0(1(2))");
    // A shared table is avoided only on the way; as the target it can still be reached.
    EXPECT_EQ(Find(A, D, kAvoidSharedTables), "0(4)");
}

TEST_F(ReferencePaths, OnlyTheLowestDirectReferenceCounts) {
    m_file.references.push_back({7, C, A, 1});
    m_file.references.push_back({6, A, C, 1});
    // References 6 and 7 both join A and C directly. The lower id wins, and the longer ways
    // through B and D no longer appear.
    EXPECT_EQ(Find(A, C), "0(6)");
}

TEST_F(ReferencePaths, RootLeadsOnlyToTheTypesOfTheReference) {
    m_file.references = {{1, kRootTable, B, 1, 0, u"", u"", 0, {A}}};
    // From A the path climbs to Root by the added reference 1001001 and comes down by 1. That
    // reference lists only A as a type, so C has no such way.
    EXPECT_EQ(Find(A, B), "0(1001001(1))");
    EXPECT_EQ(Find(C, B), "none");
}

}  // namespace
}  // namespace kest::orbisdb
