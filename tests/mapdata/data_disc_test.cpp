/*
 * Checks how the catalog manager recognises data discs, asks for the ones an area needs and copies
 * them to the hard drive. Discs are folders in a temporary drive: Buy makes a disc known, Start
 * loads what was bought, and Insert and Eject change what is mounted. Asking takes two steps,
 * marking the needed discs and then prompting for the marked ones, and the host logs its calls in
 * m_host.calls. Message boxes are scripted in m_prompts before the call that shows them.
 */
#include "catalog_fixture.h"
#include "mapdata/quad_reader.h"
#include "platform/base/paths.h"

namespace kest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kLevel3Scale = 327360;
constexpr int kLevel4Scale = 50000;

class DataDiscs : public test::CatalogFixture {
protected:
    // Returns how many discs the call marked for the sheet. Discs that are mounted, copied or
    // already refused add nothing, so zero leaves nothing to ask for.
    int Request(int level, bool packRule = true) {
        return CCatalogManager::MarkDiscsNeeded(m_catalogs.GetDiscsForArea(level, kSheet, packRule),
                                                CCatalogDisc::kNeededMost);
    }
};

TEST_F(DataDiscs, OnlyKnownProductsAndNumbersAreDiscFolders) {
    // Codes match in any case, but XX is no product, 18 and 00 are out of range for QN, and +1 is
    // not two digits.
    for (const char* name : {"qn_d01", "CA_D17", "XX_D01", "QN_D18", "QN_D00", "QN_D+1"})
        m_drive.MakeFolder(name);
    // A plain file is not a disc, even when its name fits.
    m_drive.Write("CO_D01");
    QStringList names;
    for (const DiscFolder& disc : ListInsertedDiscs()) names += disc.name.ToString();
    EXPECT_THAT(names, ElementsAre("CA_D17", "QN_D01"));
    // Of two disc folders in one path the innermost wins, and its case is kept.
    EXPECT_EQ(FindDiscFolderInPath("/CA_D01/x/ca_d02/D37122/a.ksq"), "/CA_D01/x/ca_d02");
    EXPECT_EQ(FindDiscFolderInPath("/maps/a.ksq"), "");
}

TEST_F(DataDiscs, ALayoutFolderMustHoldQuads) {
    EXPECT_TRUE(CheckDiscLayout(m_drive.MakeFolder("a/Docs12").parent_path()));
    EXPECT_FALSE(CheckDiscLayout(m_drive.MakeFolder("b/D12345").parent_path()));
    EXPECT_FALSE(CheckDiscLayout(m_drive.MakeFolder("c/CA1_MAP1").parent_path()));
    // The quad sits one folder further down and still makes the layout valid.
    m_drive.Write("c/CA1_MAP1/d12345/A.KSQ");
    EXPECT_TRUE(CheckDiscLayout(m_drive / "c"));
}

TEST_F(DataDiscs, EditionsAreEstimatedFromTheContents) {
    // A file named after its disc, .KSC or .ksm, means edition 2, while a Q quad gives 0 and an n
    // quad 1. The two Alaska discs yield separate entries, and ID_D01 and QN_D01 yield none.
    for (const char* file :
         {"AK_D01/x", "AK_D02/AK_D02.KSC", "BW_D01/x", "CA_D01/CA_D01.ksm", "CO_D01/D39105/Q1.ksq",
          "HI_D02/x", "ID_D01/x", "QN_D01/x", "TX_D01/D30097/n1.ksq"}) {
        m_drive.Write(file);
    }
    QStringList found;
    for (const auto& product : CCatalogManager::DetectDiscProducts())
        found += product.code + QString::number(product.edition);
    EXPECT_EQ(found.join(' '), "AK0 AK2 BW2 CA2 CO0 HI1 TX1");
}

TEST_F(DataDiscs, RetryAsksUntilTheDiscIsIn) {
    Buy("CA_D03", kLevel3Scale);
    Start();
    // The catalog was bought at the level 3 scale, so a level 5 request finds no disc in it.
    EXPECT_EQ(Request(5), 0);
    EXPECT_EQ(Request(3), 1);
    m_host.answer = [&] {
        // The question is logged before the answer runs, so the disc goes in during the second
        // question and the next look finds it.
        if (m_host.calls.size() == 2) Insert("CA_D03");
        return DiscAnswer{.retry = true};
    };
    EXPECT_TRUE(m_catalogs.PromptForDiscs(3, &kSheet));
    EXPECT_EQ(m_host.calls,
              QStringList(2, "Maps for this area can be found on:   KEST! California Data Disc 3"));
    EXPECT_EQ(QuadFile(3), m_drive / "CA_D03/D37122/N37122A1.KSQ");
    EXPECT_TRUE(CQuadReader().Open(FromPath(QuadFile(3))));
    EXPECT_EQ(Request(3), 0);

    Eject("CA_D03");
    EXPECT_FALSE(m_catalogs.RefreshMountedDiscs());
    EXPECT_EQ(QuadFile(3), "");
}

TEST_F(DataDiscs, DiscsAreAskedForByNeedAndRefusalsAreRemembered) {
    for (const char* disc : {"AL_D01", "AL_D02", "QN_D01", "TX_D12"}) Buy(disc);
    Start();
    EXPECT_EQ(Request(5), 4);
    // Entries count from zero, so 11 is disc 12. The lower request level puts Texas after the
    // discs needed most.
    m_catalogs.GetDiscEntry("TX", 11)->RequestLevel = CCatalogDisc::kAlsoNeeded;
    m_host.answer = [&] {
        const bool texas = m_host.calls.last().contains("Texas");
        // Texas answers both retry and neverAsk, and the single Texas prompt in the log shows that
        // neverAsk wins.
        return DiscAnswer{.retry = texas, .neverAsk = texas};
    };
    EXPECT_FALSE(m_catalogs.PromptForDiscs(5, &kSheet));
    const QString prompt = "Detailed topographic maps for this area can be found on:   ";
    EXPECT_THAT(
        m_host.calls,
        ElementsAre("cache 5", prompt + "KEST! Alabama Data Disc 1 or 2\nor Installer Disc 1 Disc",
                    prompt + "KEST! Texas Data Disc 12"));
    EXPECT_EQ(Request(5), 0);
    m_catalogs.ClearDiscRequests();
    // Clearing the requests brings back the two Alabama discs and QN_D01 but not Texas, which
    // stays silent until the catalogs are loaded afresh.
    EXPECT_EQ(Request(5), 3);
    m_catalogs.LoadCatalogs();
    EXPECT_EQ(Request(5), 4);
}

TEST_F(DataDiscs, BywayRoverStandsInWithItsMostDetailedLevel) {
    Buy("BW_D01", kLevel4Scale);
    Start();
    EXPECT_EQ(Request(5), 1);
    EXPECT_EQ(Request(5, false), 0);
    m_host.regionCode = "AK1";
    EXPECT_EQ(Request(4), 0);
}

TEST_F(DataDiscs, AnUnseenDiscIsAskedForOnce) {
    Buy("CA_D03");
    Buy("QN_D01");
    Start();
    m_host.answer = [&] {
        Insert("CA_D03");
        return DiscAnswer{.retry = true};
    };
    m_catalogs.PromptForUnseenDiscs(kSheet);
    Eject("CA_D03");
    // The second Start has no disc mounted, yet the log still holds one question, and the sheet
    // keeps the time read while the disc was in.
    Start();
    m_catalogs.PromptForUnseenDiscs(kSheet);
    EXPECT_THAT(m_host.calls, ElementsAre("KEST! California Disc 3"));
    EXPECT_TRUE(m_catalogs.GetModTimes().GetModTime("N37122A1.ksq"));
}

TEST_F(DataDiscs, ACopiedDiscIsNotAskedForOrCopiedAgain) {
    Buy("CA_D03");
    Start();
    const Path target = m_installation / "new/place";
    m_prompts.Expect("Please insert a KEST! Data CD-ROM to copy", Answer::Cancel);
    EXPECT_TRUE(m_catalogs.CopyDataDiscsToHardDrive());

    Insert("CA_D03");
    m_prompts.Expect("Copy now?", Answer::Yes);
    m_prompts.ExpectFolder(target);
    m_prompts.Expect("Copied KEST! California Disk 3 to\n" + FromPath(target) + '.');
    m_prompts.Expect("copy another", Answer::Yes);
    // Answering Yes to another copy with the same disc still in the drive leads to this refusal
    // instead of a second copy.
    m_prompts.Expect("KEST! California Disk 3 has already been copied");
    m_prompts.Expect("copy another", Answer::No);
    EXPECT_TRUE(m_catalogs.CopyDataDiscsToHardDrive());
    EXPECT_THAT(Captions(), testing::HasSubstr("|Copy KEST! California Disk 3?|Copy complete|"));

    Eject("CA_D03");
    m_catalogs.ReloadCatalogs();
    EXPECT_EQ(Request(5), 0);
    EXPECT_EQ(test::ReadFile(QuadFile()), test::ReadFile(m_shelf / "CA_D03/D37122/N37122A1.KSQ"));
    // Marking disc 3 by hand goes past Request, to show that the prompt itself also skips a copied
    // disc.
    m_catalogs.GetDiscEntry("CA", 2)->RequestLevel = CCatalogDisc::kNeededMost;
    EXPECT_TRUE(m_catalogs.PromptForDiscs(5, nullptr));
    EXPECT_THAT(m_host.calls, IsEmpty());
}

TEST_F(DataDiscs, OneUnreadableFileFailsTheCopyAndCancelStillOffersTheOtherDisc) {
    m_drive.Write("AL_D01/a");
    m_drive.Write("CA_D03/z");
    // A link to a missing target stands for a file that cannot be read.
    std::filesystem::create_symlink("nowhere", m_drive / "CA_D03/scratched");
    m_prompts.Expect("Copy now?", Answer::Cancel);
    m_prompts.Expect("Copy now?", Answer::Yes);
    m_prompts.ExpectFolder(m_shelf.Root());
    m_prompts.Expect("Failed to copy KEST! California Disk 3 to\n");
    EXPECT_TRUE(m_catalogs.CopyDataDiscsToHardDrive());
    EXPECT_EQ(m_prompts.Messages().back().caption, "Copy failed");
    // The file z could be read, but the failed copy is taken away as a whole and its folder is not
    // registered as a data root.
    EXPECT_THAT(m_shelf.Names(), IsEmpty());
    EXPECT_EQ(m_catalogs.DataRoots[1], "");

    m_prompts.Expect("Copy now?", Answer::Yes);
    m_prompts.ExpectFolder({});
    EXPECT_FALSE(m_catalogs.CopyDataDiscsToHardDrive());
}

}  // namespace
}  // namespace kest
