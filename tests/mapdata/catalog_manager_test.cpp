/*
 * Runs the catalog manager on a temporary installation and checks which maps it finds, when it
 * trusts a catalog over the files on disk, and what is left when a write fails. Start plays a
 * program start and may be repeated within a test; Buy adds a disc and its catalog for the next
 * Start to find. QuadFile then gives the file chosen for the test's sheet, which many checks
 * compare. Expected messages are announced to m_prompts before the call that raises them.
 */
#include <sys/stat.h>

#include <fstream>

#include "catalog_fixture.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"
#include "support/failing_write.h"

namespace kest {
namespace {

using test::WriteQuad;
using testing::ElementsAre;
using CatalogManager = test::CatalogFixture;

struct RecordingListener : CCatalogListener {
    explicit RecordingListener(const CCatalogTree& tree) : tree(tree) {}
    void OnCatalogsClearing() override { Note("clearing"); }
    void OnCatalogsReloaded() override { Note("reloaded"); }
    void OnMyMapsChanged() override { Note("changed"); }
    void Note(const std::string& what) {
        // The number is the count of quads at the moment of the call, so the log shows whether
        // listeners are told before or after the tree changes.
        log += what + std::to_string(tree.GetRoot().iNumLeaves) + ' ';
    }

    const CCatalogTree& tree;
    std::string log;
};

TEST(ProductTable, LooksUpWholeCodesOnly) {
    for (const char* code : {"A1", "1A", "", "C", "RG", "US"}) {
        EXPECT_FALSE(CProductTable::IsKnownProductCode(code)) << code;
        EXPECT_EQ(CProductTable::GetProductName(code), "") << code;
    }
    // Lower case and a digit after the code are accepted here, yet the name asked for ca is empty.
    EXPECT_TRUE(CProductTable::IsKnownProductCode("ca1"));
    EXPECT_EQ(CProductTable::GetProductName("ca"), "");
    EXPECT_EQ(CProductTable::GetProductName("NB1"), "KEST! Nebraska");
    EXPECT_EQ(CProductTable::GetProductName("QK"), "Continental Set");
    EXPECT_EQ(CProductTable::GetProductName("YA"), "Boston Daytripper");
    EXPECT_EQ(CProductTable::GetProductStates("BW").size(), 51);

    CGeoPoint center;
    // The result is 0 when the centre was filled in and -1 when the product has none.
    EXPECT_EQ(CProductTable::GetProductCenter("CA", center), -1);
    EXPECT_EQ(CProductTable::GetProductCenter("YU", center), 0);
    EXPECT_EQ(center, CGeoPoint::FromDegrees(-77.75, 38.875));
}

TEST_F(CatalogManager, ProductsComeFromTheSettingsAndFromCatalogs) {
    Start();
    // Without settings or catalogs QN counts as the sole product. Once bought, YA takes that place
    // even beside a QN disc.
    EXPECT_TRUE(m_catalogs.IsSoleProduct("qn"));
    EXPECT_FALSE(m_catalogs.HasStateProduct());

    Buy("YA_D01", 24000, "Q37122A1");
    Buy("QN_D01");
    Start();
    EXPECT_TRUE(m_catalogs.IsSoleProduct("YA1"));
    EXPECT_FALSE(m_catalogs.IsSoleProduct("QN"));
    EXPECT_EQ(m_catalogs.GetDiscSet("YA"), 1);
    EXPECT_EQ(m_catalogs.GetSoleAreaProduct(), "YA");
    EXPECT_EQ(m_catalogs.GetDiscEntry("QN", 0)->Branch, nullptr);
    // Entries count from 0, so D01 is entry 0. The disc is still on the shelf, and its path begins
    // with 0: in place of a drive letter.
    EXPECT_EQ(m_catalogs.GetDiscEntry("ya", 0)->Path, "0:\\YA_D01\\");
    EXPECT_EQ(m_catalogs.GetDiscEntry("YA", 17), nullptr);

    WriteListSetting("Products/Installed", {"co,1,0", "QW", "XX"});
    Start();
    // Two products from catalogs and three entries in the settings make four, as an entry with an
    // unknown code is dropped.
    EXPECT_EQ(m_catalogs.GetInstalledProducts().size(), 4U);
    ASSERT_EQ(m_catalogs.PendingOptionalData.size(), 1U);
    EXPECT_EQ(m_catalogs.PendingOptionalData[0].edition, 0);
    const auto list = m_catalogs.FillProductList();
    EXPECT_EQ(list.size(), 75U);
    EXPECT_EQ(std::ranges::count(list, true, &ProductListItem::registered), 2);
}

TEST_F(CatalogManager, DataRootsAreScannedSearchedAndKept) {
    WriteQuad(m_data / "USMAPS/US1_MAP1.ksq", {.scale = 4000000});
    WriteQuad(m_shelf / "extra/n1.ksq");
    m_shelf.MakeFolder("extra/A/legends");
    m_shelf.MakeFolder("extra/LEGENDS");
    m_prefs.IncludeDir[1] = FromPath(m_shelf / "extra/");
    EXPECT_EQ(Start(), 2);

    m_catalogs.SetRegionFolders("AK1");
    // Two folders would match, and the one below A is taken. The overlay folder is named although
    // the test never makes it.
    EXPECT_EQ(ToPath(m_catalogs.LegendFolder), m_shelf / "extra/A/legends/");
    EXPECT_EQ(ToPath(m_catalogs.OverlayFolder), m_data / "USMAPS/AK1_OVER/");
    EXPECT_THAT(m_host.calls, ElementsAre("dim"));

    // The extra root has slot 1, so these fill slots 2 to 10. A known root is accepted again
    // whatever its case or closing slash, but a new one finds no slot.
    for (int i = 2; i <= 10; ++i) EXPECT_TRUE(m_catalogs.AddDataRoot("/root" + QString::number(i)));
    EXPECT_TRUE(m_catalogs.AddDataRoot("/ROOT2/"));
    EXPECT_FALSE(m_catalogs.AddDataRoot("/root11"));
    m_prefs.NotifySaving();
    EXPECT_EQ(m_prefs.IncludeDir[10], "/root10/");
}

TEST_F(CatalogManager, MyMapsAreReadFromTheirCatalogWhichFollowsTheFolder) {
    const Path myMaps = m_data / "My Maps";
    WriteQuad(myMaps / "Quads/a.ksq");
    WriteQuad(myMaps / "Quads/b.ksq");
    // Two quads give 1 here, so the result is not a count of quads.
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(QuadFile(), myMaps / "Quads/a.ksq");
    {
        // Writes fail while this object lives, so the block must end before the write that has to
        // succeed.
        const test::FailingWrite fullDisk;
        m_prompts.Expect("The catalog of My Maps could not be saved in\n\n" +
                         FromPath(myMaps / "mymaps.ksc") + "\n\nThe disk is full.");
        m_catalogs.WriteMyMapsCatalog(false);
    }
    EXPECT_FALSE(FileExists(myMaps / "mymaps.ksc"));
    m_catalogs.WriteMyMapsCatalog(false);
    EXPECT_TRUE(FileExists(myMaps / "mymaps.ksc"));

    RecordingListener view(m_catalogs.CatalogTree);
    m_catalogs.AddListener(view);
    std::filesystem::remove_all(myMaps / "Quads");
    m_catalogs.ReloadCatalogs();
    m_catalogs.WriteMyMapsCatalog(true);
    m_catalogs.ReloadCatalogs();
    // The first reload still finds 2 quads because it reads the catalog, not the emptied folder.
    // Writing then removes the catalog, and only the second reload ends at 0.
    EXPECT_EQ(view.log, "clearing2 reloaded2 changed2 clearing2 reloaded0 ");
    EXPECT_FALSE(FileExists(myMaps / "mymaps.ksc"));
    // The manager outlives view, so view must leave its list first.
    m_catalogs.RemoveListener(view);
}

TEST_F(CatalogManager, ADiscFolderIsAttachedFromItsCatalogAndNeverWalked) {
    Buy("CA_D03");
    WriteQuad(m_data / "copies/ca_d03/unlisted.ksq");
    WriteQuad(m_data / "copies/CO_D01/unknown.ksq");
    EXPECT_EQ(Start(), 1);
    // No such file was written: the path comes from the catalog, joined to the folder that bears
    // the disc's name. The unlisted quad stays unseen, and so does CO_D01, which has no catalog.
    EXPECT_EQ(QuadFile(), m_data / "copies/ca_d03/d37122/n37122a1.ksq");
    EXPECT_TRUE(m_catalogs.GetDiscEntry("CA", 2)->OnHardDisk);

    // A full disk leaves the old catalog and its tree, and says so.
    const Path catalog = m_data / "Catalogs/CA_D03.ksc";
    const Bytes old = test::ReadFile(catalog);
    const Path listed = QuadFile();
    m_prompts.AllowOtherMessages();
    size_t failures = 0;
    // The first function reports success when the chosen quad has changed; the second checks what
    // each failure leaves, with one new message per failure.
    test::ForEachFailingWrite(
        [&] {
            m_catalogs.RebuildDiscCatalog(FromPath(listed));
            return QuadFile() != listed;
        },
        [&] {
            EXPECT_EQ(test::ReadFile(catalog), old);
            EXPECT_EQ(QuadFile(), listed);
            // The backup may be there or not, depending on which write failed, but no partial file
            // may stay under another name.
            EXPECT_THAT(ListFolder(m_data / "Catalogs"),
                        testing::IsSubsetOf({"CA_D03.bak", "CA_D03.ksc"}));
            ASSERT_EQ(m_prompts.Messages().size(), ++failures);
            EXPECT_THAT(m_prompts.Messages().back().text.toStdString(),
                        testing::MatchesRegex("The (rebuilt catalog|copy of the old catalog) "
                                              "could not be saved in\n\n.*CA_D03\\.(ksc|bak)"
                                              "\n\nThe disk is full\\."));
        });
    EXPECT_EQ(m_prompts.Messages().size(), failures);
    // A rebuild does walk the folder, so the quad that really lies there replaces the listed one.
    EXPECT_EQ(QuadFile(), m_data / "copies/ca_d03/unlisted.ksq");
    EXPECT_EQ(test::ReadFile(m_data / "Catalogs/CA_D03.bak"), old);

    Buy("AK_D01");
    // An empty code must delete nothing, or AK_D01 would go too. The code ca takes both the
    // catalog and its backup.
    m_catalogs.DeleteProductCatalogs("");
    m_catalogs.DeleteProductCatalogs("ca");
    EXPECT_THAT(ListFolder(m_data / "Catalogs"), ElementsAre("AK_D01.ksc"));
}

TEST_F(CatalogManager, CataloguingMyMapsLeavesNoDiscPointingIntoThePassingTree) {
    Buy("CA_D03");
    m_prefs.NotifyLoaded();
    CreateFolders(m_data / "My Maps/CA_D03");
    // The folder bears a disc's name, so scanning it could tie that disc's entry to a tree that is
    // gone after the call.
    m_catalogs.WriteMyMapsCatalog(false);
    EXPECT_EQ(m_catalogs.GetDiscEntry("CA", 2)->Branch, nullptr);
}

TEST_F(CatalogManager, ARegionDefinitionTakesLevelsFromNames) {
    m_host.hasRegionDefinition = true;
    m_catalogs.LegendFolder = FromPath(m_shelf / "");
    m_prompts.Expect("needed to properly run this prototype:\n\n" + m_catalogs.LegendFolder);
    EXPECT_EQ(Start(), 0);

    WriteQuad(m_data / "USMAPS/US1_MAP2.ksq");
    WriteQuad(m_shelf / "REGIONS/t1.ksq");
    WriteQuad(m_shelf / "x1.ksq");
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(QuadFile(2), m_data / "USMAPS/US1_MAP2.ksq");
    EXPECT_EQ(QuadFile(3), m_shelf / "REGIONS/t1.ksq");
    // By scale these quads would be on level 5, as in the other tests. Here MAP2 gives level 2,
    // and t1 serves both 3 and 4.
    EXPECT_EQ(QuadFile(4), QuadFile(3));
    EXPECT_EQ(QuadFile(5), "none");
}

TEST_F(CatalogManager, TheOlderVersionGetsTheDocumentAsOneArgument) {
    EXPECT_FALSE(CCatalogManager::LaunchOlderVersion("/trip.kso"));
    const Path pipe = m_shelf / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    m_installation.WriteScript("KSO_DATA/KEST2.EXE", "echo \"$#:$1\" > '" + pipe.native() + "'");
    ASSERT_TRUE(CCatalogManager::LaunchOlderVersion("/my trip;.kso"));
    std::string arguments;
    // Opening the pipe waits until the script opens its end, so the test needs no other wait. The
    // ASSERT on the launch keeps a failed start from blocking here.
    std::getline(std::ifstream(pipe), arguments);
    // The 1 is the number of arguments received. A shell would have split the path at the blank
    // and ended the command at the semicolon.
    EXPECT_EQ(arguments, "1:/my trip;.kso");
}

}  // namespace
}  // namespace kest
