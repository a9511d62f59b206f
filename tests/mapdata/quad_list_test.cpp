/*
 * Tests how a list of map quads orders its entries, merges copies of one map and opens them.
 * Leaves are made in a catalog tree and added to the list with a pixel rectangle; the list refers
 * to the leaves, it does not copy them. The order of iteration is also the order of preference for
 * a hit test. Opening is tried on real files in temporary folders.
 */
#include "mapdata/quad_list.h"

#include <gmock/gmock.h>

#include "mapdata/catalog_tree.h"
#include "mapdata/folder_scan.h"
#include "support/mapdata/quad_fixture.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

constexpr PixelRect kSmall{0, 0, 10, 10};
constexpr PixelRect kLarge{0, 0, 50, 50};
constexpr uint32_t kNad83 = FlagOf(kBitNad83);

class QuadList : public testing::Test {
protected:
    // Gives the leaf a group of its own under `folder`, so leaves of equal name can stand for
    // copies in different places.
    const CatalogLeaf& Leaf(const char* name, uint32_t kind, const std::string& folder = "0:\\") {
        CatalogBranch& group = CCatalogTree::AddBranch(*m_tree.AddBranchPath(folder, {}), "", {});
        return CCatalogTree::AddLeaf(group, name, {}, kind);
    }
    // True means a new entry; false means that the leaf joined an entry or was there already.
    bool Add(const CatalogLeaf& leaf, const PixelRect& rect, bool alternate = false) {
        return m_list.AddQuad(leaf, rect, alternate, "US1");
    }
    std::string Order() {
        std::string names;
        for (const CViewQuad& quad : m_list) names += quad.GetLeaf()->name + ' ';
        return names;
    }

    test::TempSettings m_settings;
    // Declared before the list, so that the leaves outlive the entries that refer to them.
    CCatalogTree m_tree;
    CQuadList m_list;
};

TEST_F(QuadList, OwnLevelThenNewerDatumThenLargerComesFirst) {
    // As an alternate it goes last, although its datum and size would put it first. The two small
    // quads tie and keep the order in which they were added.
    Add(Leaf("alt", LevelFlag(4) | kNad83), kLarge, true);
    Add(Leaf("old", LevelFlag(5)), kLarge);
    Add(Leaf("small1", LevelFlag(5) | kNad83), kSmall);
    Add(Leaf("small2", LevelFlag(5) | kNad83), kSmall);
    Add(Leaf("large", LevelFlag(5) | kNad83), kLarge);
    EXPECT_EQ(Order(), "large small1 small2 old alt ");
    EXPECT_EQ(m_list.HitTest(5, 5, 5)->GetLeaf()->name, "large");
    EXPECT_EQ(m_list.HitTest(5, 5, 4)->GetLeaf()->name, "alt");
    // The right edge is not part of a rectangle: 0 to 50 covers x up to 49.
    EXPECT_EQ(m_list.HitTest(50, 5, 5), nullptr);

    // Moves the small quads to -10 to 0, so they only touch the edge of the kept area and are
    // dropped. The large ones still cover 0 to 40.
    m_list.OffsetAll(-10, 0);
    m_list.RemoveOutside(kLarge);
    EXPECT_EQ(Order(), "large old alt ");
}

TEST_F(QuadList, AtLevel3OfTheLower48TheNameDecides) {
    // Newer datum and larger size would put this one first. Yet "f7" goes ahead of it, while "fx"
    // with the same flags and rectangle stays behind.
    Add(Leaf("m1", LevelFlag(3) | kNad83), kLarge);
    Add(Leaf("fx", LevelFlag(3)), kSmall);
    Add(Leaf("f7", LevelFlag(3)), kSmall);
    EXPECT_EQ(Order(), "f7 m1 fx ");
}

TEST_F(QuadList, CopiesShareAnEntryWhichOpensTheFirstGoodOne) {
    const test::TempFolder folder;
    folder.Write("bad/n1.ksq", "damaged");
    // Upper and lower case differ from the leaf added below, which has to find the file all the
    // same.
    test::WriteQuad(folder / "Good/N1.KSQ");
    const CatalogLeaf& onDisc = Leaf("n1", 0);
    const CatalogLeaf& good = Leaf("n1", kNad83, ToCatalogFolder(folder / "good"));

    EXPECT_TRUE(Add(onDisc, kSmall));
    EXPECT_FALSE(Add(onDisc, kSmall));
    // The adds up to the second Open insert no entry, so this reference stays usable.
    CViewQuad& quad = *m_list.begin();
    EXPECT_EQ(quad.Open(), QuadOpenResult::kUnreadable);

    EXPECT_FALSE(Add(Leaf("N1", 0, ToCatalogFolder(folder / "bad")), kSmall));
    EXPECT_FALSE(Add(good, kSmall));
    // An earlier failure is not final. Open tries the copies again, passes over the damaged one
    // and settles on the leaf whose file can be read.
    ASSERT_EQ(quad.Open(), QuadOpenResult::kOpened);
    EXPECT_EQ(quad.GetLeaf(), &good);
    EXPECT_EQ(quad.GetReader()->ReadMapTile(0, 0), ToBytes("tile"));
    // Same name, but one pixel taller, so it is an entry of its own.
    EXPECT_TRUE(Add(Leaf("n1", 0), {0, 0, 10, 11}));
}

TEST_F(QuadList, ACopyThatHasGoneDoesNotHideAGoodOne) {
    const test::TempFolder folder;
    test::WriteQuad(folder / "disc/n1.ksq");
    // The folder "temp" is never made, and this copy is added first, so Open has to go on to the
    // second.
    Add(Leaf("n1", 0, ToCatalogFolder(folder / "temp")), kSmall);
    Add(Leaf("n1", 0, ToCatalogFolder(folder / "disc")), kSmall);
    EXPECT_EQ(m_list.begin()->Open(), QuadOpenResult::kOpened);
}

TEST_F(QuadList, OpenTellsAMissingFileFromAMissingDisc) {
    const test::TempFolder folder;
    folder.MakeFolder("CA_D02");
    const auto open = [&](const std::string& catalogFolder) {
        CViewQuad quad;
        quad.AddLeaf(Leaf("n1", 0, catalogFolder), kSmall, false);
        return quad.Open();
    };
    // CA_D02 exists but has no D37122 in it, so the disc counts as present and only the file as
    // missing. Without the CA_D03 folder the disc itself is missing.
    EXPECT_EQ(open(ToCatalogFolder(folder / "CA_D02/D37122")), QuadOpenResult::kFileMissing);
    EXPECT_EQ(open(ToCatalogFolder(folder / "CA_D03/D37122")), QuadOpenResult::kDiscMissing);
    EXPECT_EQ(open("x:\\ca_d02\\"), QuadOpenResult::kDiscMissing);
    EXPECT_EQ(CViewQuad().Open(), QuadOpenResult::kNoLeaf);
}

}  // namespace
}  // namespace kest
