/*
 * Checks the tree of map folders and its file form: scanning, adding paths, writing, loading,
 * moving a disc's catalog, and refusing bad ones. Trees come from quads scanned in a temporary
 * folder or from bytes that RawCatalog lays out by itself, so that reader and writer are not
 * tested only against each other. Queries take a rectangle and a mask of flags, where a mask of 0
 * filters nothing out.
 */
#include "mapdata/catalog_tree.h"

#include <gmock/gmock.h>

#include "mapdata/catalog_file.h"
#include "platform/base/byte_writer.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/mapdata/quad_fixture.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

using test::WriteQuad;

const CGeoRect kSheet = test::QuadSpec().bounds;

// Goes depth first, a branch's own quads before its subfolders, so equal texts also mean equal
// order.
std::string Dump(const CatalogBranch& branch) {
    std::string text =
        StringPrintf("%s|%d|%d|%x|%d|%d(", branch.name.c_str(), branch.iNumBranches,
                     branch.iNumLeaves, branch.MapType, branch.bBox.left, branch.bBox.top);
    for (const auto& leaf : branch.leaves) text += leaf->name + std::to_string(leaf->bBox.bottom);
    for (const auto& child : branch.children) text += Dump(*child);
    return text + ')';
}

/// A catalog put together without the writer: a chain of folders with one quad at its end.
Bytes RawCatalog(std::vector<std::string> names, const char* quad = "n37122a1",
                 uint32_t version = 0x01000000) {
    ByteWriter writer;
    writer.WriteText("KEST_CAT");
    // The header takes 8 + 6 * 4 = 32 bytes. The numbers 32, 48 and 24 match the sizes of the
    // header, of a branch record (20 + 3 * 4 + 16) and of a quad record (8 + 16).
    for (const uint32_t word : {version, 32U, 48U, 24U, 0U, 0U}) writer.WriteU32(word);
    const auto writeBox = [&] {
        // Eighths of a degree times 2^23 are whole numbers: -122.125 becomes -1024458752, which
        // fits 32 bits.
        for (const double degrees : {-122.125, 37.125, -122.0, 37.0})
            writer.WriteI32(static_cast<int32_t>(degrees * (1 << 23)));
    };
    // A branch without a name closes the chain. Two names thus make three records, whose counts of
    // branches below run 2, 1, 0, each with the one quad.
    names.emplace_back();
    auto below = static_cast<int32_t>(names.size());
    for (const std::string& name : names) {
        writer.WriteFixedText(name, 20);
        for (const int32_t word : {--below, 1, 0x1013}) writer.WriteI32(word);
        writeBox();
    }
    writer.WriteFixedText(quad, 8);
    writeBox();
    return writer.Take();
}

class CatalogTree : public testing::Test {
protected:
    int Scan() { return m_tree.ScanDataFolder(FromPath(m_folder.Root())); }
    QString Save(const Bytes& catalog) { return FromPath(m_folder.Write("saved.ksc", catalog)); }
    std::string NamesAt(uint32_t mask) {
        std::string names;
        for (const CatalogLeaf* leaf : m_tree.FindLeavesInRect(kSheet, mask))
            names += leaf->name + ' ';
        return names;
    }

    test::TempSettings m_settings;
    test::TempFolder m_folder;
    CCatalogTree m_tree;
};

TEST_F(CatalogTree, TheScaleDecidesTheLevel) {
    // The scales lie in pairs around each limit, and the limit itself belongs to the coarser
    // level: 24999 is on level 5, 25000 on level 4.
    for (const int scale : {24999, 25000, 109999, 110000, 349999, 350000, 1999999, 2000000}) {
        WriteQuad(m_folder / (std::to_string(scale) + ".ksq"), {.scale = scale});
    }
    EXPECT_EQ(Scan(), 8);
    EXPECT_EQ(NamesAt(LevelFlag(5)), "24999 ");
    // Names come sorted as text, so 109999 stands before 25000.
    EXPECT_EQ(NamesAt(LevelFlag(4)), "109999 25000 ");
    EXPECT_EQ(NamesAt(LevelFlag(3)), "110000 349999 ");
    EXPECT_EQ(NamesAt(LevelFlag(2)), "1999999 350000 ");
    EXPECT_EQ(NamesAt(LevelFlag(1)), "2000000 ");
}

TEST_F(CatalogTree, ScanTakesOnlyUsableQuadsAndSurvivesLinkLoops) {
    WriteQuad(m_folder / "Maps/N37122A1.KSQ");
    WriteQuad(m_folder / "Maps/old.ksq", {.datum = "GEO27"});
    // A quad's name has 8 characters in a catalog, so nine do not fit. The other four lie in
    // folders that the scan passes over.
    for (const char* ignored :
         {"ninechars.ksq", "Regions/a.ksq", "zephra/a.ksq", "XX_D01/a.ksq", "CA_D01/a.ksq"}) {
        WriteQuad(m_folder / ignored);
    }
    m_folder.Write("Maps/damaged.ksq", "short");
    // The link leads back to the folder being scanned. Following it would find the same quads
    // again, and the count below would exceed 2.
    std::filesystem::create_directory_symlink("..", m_folder / "Maps/up");

    EXPECT_EQ(Scan(), 2);
    EXPECT_EQ(NamesAt(FlagOf(kBitNad27)), "old ");
    const CatalogLeaf* const leaf =
        m_tree.FindLeafInRect(kSheet, FlagOf(kBitNad83) | FlagOf(kBitPresent));
    ASSERT_TRUE(leaf);
    EXPECT_TRUE(leaf->owner->HasFlags(FlagOf(kBitHardDisk)));
    EXPECT_THAT(CCatalogTree::GetLeafPath(*leaf), testing::EndsWith("\\maps\\n37122a1.ksq"));
    // The leaf's own path is in lower case with backslashes, while the host path keeps the case of
    // the file on disk.
    EXPECT_EQ(ToPath(CCatalogTree::GetHostPath(*leaf)), m_folder / "Maps/N37122A1.KSQ");
    EXPECT_EQ(m_tree.GetQuadPathAt(CGeoRect::FromDegrees(-122, 38, -121, 37), 0), "");
}

TEST_F(CatalogTree, LongFolderNamesAreSplitAndFoundAgain) {
    const std::string twenty(20, 'a');
    for (const std::string& name : {twenty + "bbbbb", twenty, twenty + "c", twenty.substr(1)}) {
        const std::string path = "d:\\" + name + "\\x\\";
        CatalogBranch* const branch = m_tree.AddBranchPath(path, kSheet);
        EXPECT_EQ(CCatalogTree::GetBranchPath(branch), path);
        EXPECT_EQ(m_tree.AddBranchPath(path, kSheet), branch);
    }
    // A piece holds 20 characters, backslash included. Names of 26, 21 and 22 take two pieces and
    // one of 20 takes one, each followed by x; the 1 is the drive. Folders that begin alike do not
    // share pieces.
    EXPECT_EQ(m_tree.GetRoot().iNumBranches, 1 + 3 + 3 + 3 + 2);
    // A path needs a drive at its start and a backslash at its end.
    EXPECT_EQ(m_tree.AddBranchPath("data\\", kSheet), nullptr);
    EXPECT_EQ(m_tree.AddBranchPath("d:\\data", kSheet), nullptr);
}

TEST_F(CatalogTree, AWrittenCatalogLoadsIntoAnEqualTree) {
    WriteQuad(m_folder / "a folder name of 25 chars/a.ksq");
    WriteQuad(m_folder / "a folder name of 25 chars/deeper/b.ksq", {.scale = 100000});
    WriteQuad(m_folder / "other/c.ksq", {.bounds = CGeoRect::FromDegrees(-90, 45, -89, 44)});
    const QString path = FromPath(m_folder / "all.ksc");
    // Nothing has been scanned yet, and an empty tree is not written.
    EXPECT_FALSE(m_tree.WriteCatalog(path));
    Scan();
    // The two names are the scanned folders, so a failed write leaves no file behind.
    test::ForEachFailingWrite([&] { return m_tree.WriteCatalog(path); },
                              [&] { EXPECT_EQ(m_folder.Names().size(), 2U); });

    CCatalogTree loaded;
    const CatalogBranch* const drive = loaded.LoadCatalog(path);
    ASSERT_TRUE(drive);
    EXPECT_EQ(Dump(*drive), Dump(*m_tree.GetRoot().children.front()));
    EXPECT_EQ(loaded.GetRoot().iNumLeaves, 3);
}

TEST_F(CatalogTree, TheFileFormatIsFixed) {
    const Bytes raw = RawCatalog({"0:\\", "ca_d03\\"});
    CatalogBranch* const drive = m_tree.LoadCatalog(Save(raw));
    EXPECT_EQ(m_tree.GetQuadPathAt(kSheet, LevelFlag(5)), "0:\\ca_d03\\n37122a1.ksq");
    EXPECT_EQ(CCatalogTree::GetHostPath(*m_tree.FindLeafInRect(kSheet, 0)), "");

    // Neither the letter nor the present flag may reach the file: the bytes written below equal
    // raw, whose drive is 0:.
    CCatalogTree::SetDriveLetter(drive, 'E');
    EXPECT_TRUE(drive->HasFlags(FlagOf(kBitPresent)));
    EXPECT_EQ(m_tree.GetQuadPathAt(kSheet, 0), "e:\\ca_d03\\n37122a1.ksq");

    // Save makes an empty file only to obtain its path, and WriteCatalog replaces it.
    ASSERT_TRUE(m_tree.WriteCatalog(Save({})));
    Bytes written = test::ReadFile(m_folder / "saved.ksc");
    std::fill_n(written.begin() + 28, 4, 0);  // the time of writing
    EXPECT_EQ(written, raw);
}

/// A catalog of one folder in another `depth` times below its drive.
Bytes Nested(size_t depth) {
    std::vector<std::string> folders(depth + 1, "a\\");
    folders[0] = "0:\\";
    return RawCatalog(folders);
}

TEST_F(CatalogTree, RefusesCatalogsThatLeadElsewhere) {
    // Names become parts of paths, so those that climb or hold separators are refused. Pieces are
    // joined up to a backslash, which turns "." and ".\" into "..\". Of the nested chains 512 is
    // one folder too many, as 511 loads below.
    const Bytes refused[] = {
        RawCatalog({"0:\\"}, "a", 1),
        RawCatalog({"0:\\"}, "../a"),
        RawCatalog({"0:\\"}, "..\\a"),
        RawCatalog({"0:\\", "..\\"}),
        RawCatalog({"0:\\", "a\\..\\"}),
        RawCatalog({"0:\\", ".", ".\\"}),
        RawCatalog({"0:\\", "a/b\\"}),
        RawCatalog({"0:x..\\"}),
        RawCatalog({"00:\\"}),
        Nested(100'000),
        Nested(512),
    };
    for (const Bytes& catalog : refused) {
        EXPECT_EQ(m_tree.LoadCatalog(Save(catalog)), nullptr) << &catalog - refused;
    }
    // The refused catalogs must not leave even a drive behind.
    EXPECT_TRUE(m_tree.GetRoot().children.empty());
    EXPECT_TRUE(m_tree.LoadCatalog(Save(RawCatalog({"0:\\", "..a..\\"}))));
    EXPECT_TRUE(m_tree.LoadCatalog(Save(Nested(511))));
}

TEST_F(CatalogTree, ADamagedCatalogIsRefusedOrSound) {
    const Bytes good = RawCatalog({"0:\\", "ca_d03\\", "d37122\\"});
    test::ForEachTruncation(good, [](const Bytes& cut) { EXPECT_FALSE(ParseCatalog(cut)); });
    test::ForEachCorruption(good, [](const Bytes& damaged) {
        const auto drive = ParseCatalog(damaged);
        // The good catalog has 3 branches below its drive and 1 quad. The bound catches a damaged
        // count that was believed without matching records.
        EXPECT_TRUE(!drive || drive->iNumBranches + drive->iNumLeaves < 10);
    });
}

TEST_F(CatalogTree, ADiscCatalogMovesToWhereItsFolderLies) {
    const QString path = Save(RawCatalog({"0:\\", "maps\\", "ann\\", "maps\\"}));
    EXPECT_EQ(m_tree.LoadDiscCatalog(path, "/copies/", "other"), nullptr);

    // The name matches whatever its case. The folder above it in the catalog gives way to /copies/
    // on drive c:.
    const CatalogBranch* const disc = m_tree.LoadDiscCatalog(path, "/copies/", "ANN");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->children[0]->MapType & kDriveFlags, FlagOf(kBitHardDisk));
    EXPECT_EQ(m_tree.GetQuadPathAt(kSheet, LevelFlag(5)), "c:\\copies\\ann\\maps\\n37122a1.ksq");

    m_tree.FreeBranches();
    // The name maps occurs twice, and the inner one must match. The outer one would give
    // c:\maps\ann\maps\ann\maps\n37122a1.ksq.
    m_tree.LoadDiscCatalog(path, "/maps/ann/", "maps");
    EXPECT_EQ(m_tree.GetQuadPathAt(kSheet, 0), "c:\\maps\\ann\\maps\\n37122a1.ksq");
}

}  // namespace
}  // namespace kest
