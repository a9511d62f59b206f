/*
 * Checks the offer to install optional data, namely search files, level 3 maps and streets, for a
 * product the user owns. The offer asks its questions, looks for the discs in the temporary drive
 * and copies what it finds into the data folder, then names the installed parts in a closing
 * message. The scripted prompts give the expected course of each dialog, and the files that arrive
 * show the result.
 */
#include "catalog_fixture.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"
#include "support/failing_write.h"

namespace kest {
namespace {

using testing::ElementsAre;

class OptionalData : public test::CatalogFixture {
protected:
    bool Has(const char* file) const { return FileExists(m_data / file); }
};

TEST_F(OptionalData, ANewStateGetsItsSearchFilesMapsAndStreets) {
    m_drive.Write("QN_D01/US1_GNIS/CO/CO_GZ44.txt");
    test::WriteQuad(m_drive / "QN_D01/usmaps/500k/CO/g1.ksq", {.scale = 327360});
    m_drive.Write("QW_D02/CO/Streets/US_NW/n1.ksl");
    // Start() reads this list, so it has to be written first.
    WriteListSetting("Products/Installed", {"CO,2,0", "QW"});
    Start();

    m_prompts.Expect("Optional data for\n\n     KEST! Colorado\n\nhas not been", Answer::Yes);
    m_prompts.Expect(
        "Search files, level 3 maps, and streets have successfully been installed for KEST! "
        "Colorado.");
    m_catalogs.RebuildNewProductCatalogs();
    EXPECT_EQ(Captions(), "Install Optional Data?|Installation Completed");
    EXPECT_TRUE(Has("US1_GNIS/CO/CO_GZ44.txt") && Has("My Maps/Streets/US_NW/n1.ksl"));
    // The 500k folder of the disc is dropped on the way.
    EXPECT_EQ(QuadFile(3), m_data / "USMAPS/CO/g1.ksq");

    // No question is scripted for these, so the offer has to return before it asks anything.
    for (const char* code : {"co", "QW", "XX"})
        EXPECT_FALSE(m_catalogs.OfferOptionalDataInstall(code, 0));
}

TEST_F(OptionalData, EveryQuestionCanEndIt) {
    m_catalogs.AddProduct("QW", 2);
    m_prompts.Expect("install it now?", Answer::No);
    EXPECT_FALSE(m_catalogs.OfferOptionalDataInstall("TX", 0));

    m_prompts.Expect("270 MB", Answer::Yes);
    m_prompts.Expect("several minutes", Answer::Yes);
    // Ok without the disc in the drive brings the same question again, and Cancel ends it.
    m_prompts.Expect("KEST! Version 4 Installer Disc or Roamwell Disc", Answer::Ok);
    m_prompts.Expect("KEST! Version 4 Installer Disc or Roamwell Disc", Answer::Cancel);
    EXPECT_FALSE(m_catalogs.OfferOptionalDataInstall("QG", 0));

    m_drive.Write("QN_D01/US1_GNIS/TX/a");
    m_prompts.Expect("install it now?", Answer::Yes);
    // Cancelling the streets disc gives up the streets alone. The search files are still installed
    // and the result is true.
    m_prompts.Expect("KEST! Lanewise Disc 3", Answer::Cancel);
    m_prompts.Expect("Search files have successfully");
    EXPECT_TRUE(m_catalogs.OfferOptionalDataInstall("TX", 0));
}

TEST_F(OptionalData, BywayRoverGetsOnlySearchFiles) {
    m_drive.Write("BW_D01/BWCARTON/KEST!/KSO_DATA/US1_GNIS/CA/a");
    m_drive.Write("BW_D01/BWCARTON/KEST!/KSO_DATA/AK1_GNIS/AK/a");
    m_prompts.Expect("75 MB", Answer::Yes);
    m_prompts.Expect("several minutes", Answer::Yes);
    m_prompts.Expect("Search files have successfully been installed for KEST! Byway Rover.");
    EXPECT_TRUE(m_catalogs.OfferOptionalDataInstall("BW", 1));
    EXPECT_TRUE(Has("US1_GNIS/CA/a") && Has("AK1_GNIS/AK/a"));
}

TEST_F(OptionalData, ANewerDiscGivesTheListedQuadsOfTheRegionOrNothingAtAll) {
    m_drive.MakeFolder("QN_D01/STATE3");
    test::WriteQuad(m_drive / "QN_D01/US_SW/G1.KSQ");
    test::WriteQuad(m_drive / "QN_D01/US_SW/GHI.KSQ",
                    {.bounds = CGeoRect::FromDegrees(-161, 23, -154, 18)});
    // The catalog is made from the disc while both quads are on it, so GHI.KSQ is missing from the
    // result below because its bounds lie around Hawaii, not because it is unlisted.
    test::WriteDiscCatalog(m_drive / "QN_D01", m_data / "STATE3/QN_3_CA.ksc");
    m_drive.Write("QN_D01/US1_GNIS/CA/a", "names");
    {
        // Ends with this block, so that the second attempt can write.
        const test::FailingWrite fullDisk;
        m_prompts.Expect("install it now?", Answer::Yes);
        EXPECT_FALSE(m_catalogs.OfferOptionalDataInstall("CA", 1));
    }
    // The failed attempt leaves no half-filled folder behind, and the offer can be made again from
    // the start.
    EXPECT_FALSE(FolderExists(m_data / "USMAPS/CA") || FolderExists(m_data / "US1_GNIS/CA"));

    m_prompts.Expect("install it now?", Answer::Yes);
    m_prompts.Expect("Search files and level 3 maps have");
    EXPECT_TRUE(m_catalogs.OfferOptionalDataInstall("CA", 1));
    EXPECT_THAT(ListFolder(m_data / "USMAPS/CA"), ElementsAre("g1.ksq"));
}

}  // namespace
}  // namespace kest
