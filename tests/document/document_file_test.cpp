/*
 * Saves documents, opens or merges the files again and compares what a user would see before and
 * after; other files are built by hand, cut short or corrupted. Fill gives the fixture's document
 * its content, Save writes it into the test's folder, and Describe turns it into text, so two
 * equal texts mean that nothing it covers was lost. Where a document is emptied and its styles
 * purged between saving and opening, whatever comes back can only stem from the file. Expected
 * messages are announced to `prompts` before the call that shows them.
 */
#include <gmock/gmock.h>

#include <QDebug>

#include <sys/resource.h>

#include "document/format/header_block.h"
#include "document/format/kest_archive.h"
#include "document/format/legacy_document.h"
#include "imaging/raster_image.h"
#include "support/damage.h"
#include "support/disk_watch.h"
#include "support/document/document_fixture.h"
#include "support/document/fake_map_view.h"
#include "support/failing_write.h"
#include "support/hex.h"
#include "support/other_process.h"
#include "support/settable_clock.h"

namespace kest::test {
namespace {

using testing::ElementsAre;

// Follows the chain of sections from the end of the 512-byte header block. A section starts with
// its tag and, right behind it, the offset of the next, so the loop's step reads the link just
// after the body has read the tag: with the tag at 512, the link is at 516. An offset of 0, or one
// the reader cannot reach, ends the walk.
std::vector<uint32_t> SectionTags(const Bytes& file) {
    std::vector<uint32_t> tags;
    ByteReader reader(file);
    for (uint32_t next = 512; next != 0 && reader.Seek(next); next = reader.ReadU32()) {
        tags.push_back(reader.ReadU32());
    }
    return tags;
}

class DocumentFileTest : public DocumentTest {
protected:
    /// One object of each kind, nested folders, and a note with everything.
    void Fill() {
        auto* route =
            root.m_lstRoutes.Emplace(Place(), styles.AddRouteStyle(0x30, 0x123456, 5, 1), 9, 9);
        route->AddPoint({Place().x + 18, Place().y - 27}, 9, 9);
        route->AddPoint(Place(900, 400), 1, 1);
        route->m_strName = "Crête";
        route->CalcLength();
        root.m_lstAzimuths.Emplace(Place(), Place(500, 500), styles.GetDefaultAzimuthStyle())
            ->m_strName = "To the peak";
        root.m_lstTexts.Emplace(Place(10), "Lake €",
                                styles.AddTextStyle(0x0C, 7, 6, -20, "Verdana"));
        root.m_lstSymbols.Emplace(Place(20),
                                  styles.AddSymbolStyle(0x3E, {1, 2, 3, 4}, 41, "Start"));

        // R01 visits A, B and A again, three stops on two waypoints, so a route must be able to
        // name a waypoint twice.
        CKestGpsRoute* gps = doc.AddGpsRoute("R01");
        gps->AddWaypoint(doc.AddWaypoint("A", Place(30), 1000, 1'181'892'600, "spring"));
        gps->AddWaypoint(doc.AddWaypoint("B", Place(90'000), kNoElevation));
        gps->AddWaypoint(doc.FindWaypoint("A"));
        doc.FindWaypoint("B")->m_pSymbolStyle = styles.GetDefaultSymbolStyle();

        CKestGroup* outer = root.AddFolder(std::make_unique<CKestGroup>("Outer"));
        root.AddFolder(std::make_unique<CKestGroup>("Hidden", true, false));
        CKestNote* note = outer->AddFolder(std::make_unique<CKestGroup>("Inner"))
                              ->AddNote(std::make_unique<CKestNote>(Place(40), "One\r\nTwo", 4));
        // Longer than a 16-bit count can express, which ends at 65,535.
        note->m_photoData = QByteArray(70'000, '\xFF');
        note->m_strPhotoFile = "/home/ann/Фото.jpg";
        note->m_strLink = "C:\\Größe.txt";
        note->m_strLinkText = "Sizes";
        // The length is given because the text holds a zero byte, at which the array would
        // otherwise end after 7 of its 10 bytes.
        note->m_richText = QByteArray("{\\rtf1 \0\x81}", 10);
        root.AddNote(std::make_unique<CKestNote>(Place(50), "Top"))->m_strPhotoCaption = "Mine";
        doc.SetModifiedFlag();
    }

    /// What the user could see of the document, as text.
    std::string Describe() {
        QString text = root.ExportText();
        // The debug stream appends to the exported text and puts a space after each value, so both
        // become one string to compare.
        QDebug out(&text);
        const auto point = [&](CGeoPoint p) { out << p.x << p.y; };
        const auto line = [&](const CKestLineStyle& s) {
            out << s.m_strName << s.m_wLevelMask << s.m_crColor << s.m_nWidth << s.m_nLineFlags;
        };
        const auto symbol = [&](const CKestSymbolStyle* s) {
            if (!s) return;
            // An index only has meaning within the library at hand, so the symbol's id is written.
            out << s->m_strName << styles.m_imgSymbols.GetSymbolId(s->m_nSymbolIndex);
            for (const ColorRef color : s->m_crLayer) out << color;
        };
        for (const auto* group : root.GetFolders()) out << group->m_nFlags;
        for (const auto* o : root.m_lstRoutes) {
            out << o->m_strName << o->m_nLength, line(*o->m_pStyle);
            std::ranges::for_each(o->GetPoints(), point);
        }
        for (const auto* o : root.m_lstAzimuths) {
            out << o->m_strName << o->m_nDistance, line(*o->m_pStyle);
            std::ranges::for_each(o->m_arPoints, point);
        }
        for (const auto* o : root.m_lstTexts) {
            const CKestTextStyle& s = *o->m_pStyle;
            out << o->m_strText << s.m_strFace << s.m_nHeight << s.m_nFlags << s.m_wLevelMask;
            point(o->GetPosition());
        }
        for (const auto* o : root.m_lstSymbols) symbol(o->m_pStyle), point(o->GetPosition());
        for (const auto* o : root.m_lstWaypoints) {
            out << o->GetName() << o->m_nElevation << o->m_tTime << o->m_strComment;
            symbol(o->m_pSymbolStyle), point(o->GetPosition());
        }
        for (const auto* o : root.m_lstGpsRoutes) {
            out << o->m_strName;
            for (const auto* waypoint : o->GetWaypoints()) out << waypoint->GetName();
        }
        return text.toStdString();
    }

    Path Save(const char* name = "Trip.kso") {
        EXPECT_TRUE(doc.DoSave(folder / name));
        return folder / name;
    }

    void Merge(const Path& path) {
        prompts.ExpectFile(path);
        doc.OnMergeKso();
    }
};

TEST_F(DocumentFileTest, EverythingSavedComesBack) {
    FakeMapView view(Place());
    doc.SetRegion("AK1", false);
    view.SetStartPosition(3, CGeoPoint::FromDegrees(-186.5, 52.25));
    Fill();
    const std::string saved = Describe();
    const Path path = Save();
    EXPECT_FALSE(doc.IsModified());
    // The upper 16 bits of a tag give the kind and the lower ones the version: 0x90000 and 0x90200
    // are of one kind, the notes and their extras. The order counts too.
    EXPECT_THAT(SectionTags(ReadFile(path)),
                ElementsAre(0, 0x10000, 0x90000, 0x90200, 0x20000, 0x30000, 0x50000, 0x70000,
                            0xB0000, 0x40000, 0x60000, 0x80000, 0xC0000, 0xE0000, 0xF0000));

    // Region, position and styles are all changed before opening, so leftovers of the first
    // document cannot pass for data from the file.
    ASSERT_TRUE(doc.OnNewDocument());
    styles.PurgeStyles(true);
    doc.SetRegion("HI1", false);
    view.SetStartPosition(1, Place());
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    EXPECT_EQ(Describe(), saved);
    // The notes of nested folders come after the root's own, so the last is the one in Inner that
    // Fill loaded with everything.
    EXPECT_EQ(root.CollectNotes().back()->m_strPhotoFile, "/home/ann/Фото.jpg");
    EXPECT_EQ(app.regionCode, "AK1");
    EXPECT_EQ(view.level, 3);
    EXPECT_EQ(view.GetVisibleArea().CenterPoint(), CGeoPoint::FromDegrees(-186.5, 52.25));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(styles.m_imgSymbols.GetPictureCount(), 48);
}

// A section of another version is read as its kind; only the notes and their extras, which differ
// in nothing but their versions, are kept apart.
TEST_F(DocumentFileTest, ASectionOfAnotherVersionIsReadAsItsKind) {
    FakeMapView view(Place());
    Fill();
    const std::string saved = Describe();
    Bytes file = ReadFile(Save());
    for (uint32_t next = 512; next != 0;) {
        ByteReader reader(file);
        reader.Seek(next);
        const uint32_t tag = reader.ReadU32();
        const uint32_t following = reader.ReadU32();
        ASSERT_TRUE(reader.Ok());
        // The tag's low byte comes first, so adding 1 there turns 0x30000 into 0x30001: another
        // version of the same kind. Doing so to the notes or their extras would blur the one thing
        // that tells them apart, so they are left out.
        if (tag >> 16 != static_cast<uint32_t>(KsoSection::Notes) >> 16) ++file[next];
        next = following;
    }
    ASSERT_TRUE(doc.OnNewDocument());
    styles.PurgeStyles(true);
    ASSERT_TRUE(doc.OpenDocumentFile(folder.Write("later.kso", file)));
    EXPECT_EQ(Describe(), saved);
}

TEST_F(DocumentFileTest, TheHeaderBlockIsADocumentOfTheOlderFormat) {
    const Bytes block = MakeHeaderBlock();
    ASSERT_EQ(block.size(), 512);
    // Each text follows a byte with its length: 0x10 is 16 for "KEST! Ver. 4.5.0" and 3 is for
    // "ZZZ", so the two take 1 + 16 + 1 + 3 = 21 bytes.
    EXPECT_EQ(AsText(block).substr(0, 21), "\x10KEST! Ver. 4.5.0\x03ZZZ");
    EXPECT_EQ(AsText(block).substr(0xED, 9), "CKestText");
    EXPECT_EQ(AsText(block).substr(0x169, 2), "\x01\x80");
    EXPECT_EQ(AsText(block).find_last_not_of('\0'), 0x1E1);

    CLegacyDocument older(block);
    EXPECT_EQ(older.ReadRegion(), CGeoRect::FromDegrees(-119.25, 34.5, -116.625, 33.25));
    ASSERT_TRUE(older.ReadObjects(root));
    ASSERT_EQ(root.m_lstTexts.size(), 2);
    EXPECT_EQ(root.m_lstTexts[0]->m_strText, "This file was created using KEST! version 4.5.0");
}

TEST_F(DocumentFileTest, CountsAndThePositionRecordHaveTheirForms) {
    CKestArchive archive;
    // Up to 253 a count takes one byte. FE announces two more bytes and FF four more, so 254 is FE
    // FE00 and 65536 is FF 00000100.
    for (const size_t count : {253, 254, 65535, 65536}) archive.WriteCount(count);
    EXPECT_EQ(archive.TakeBytes(), Hex("FD FEFE00 FEFFFF FF00000100"));
    // The name's stem of 25 letters is cut to 24, while its extension stays whole.
    EXPECT_EQ(FormatPositionRecord({4, Place()}, "abcdefghijklmnopqrstuvwxy.kso"),
              "/KSX/000/4 37.5000000 -119.5000000/abcdefghijklmnopqrstuvwx.kso");
    EXPECT_FALSE(ParsePositionRecord("/KSX/000/99 37 -119/a.kso"));
}

TEST_F(DocumentFileTest, ReadsAFileWrittenByteByByte) {
    Bytes file = ToBytes("\x01X\x03ZZZ");
    file.resize(512);
    // Each section is a tag, the offset of the next, and a body. The first starts at 0x200 and
    // takes 4 + 4 + 10 = 18 bytes, so its link is 0x212, written low byte first as 12020000; the
    // last link is 0. A byte added to a body shifts that section's link and the later ones.
    for (const uint8_t byte : Hex(
             // GPS routes come first here: "G" through waypoints 1, 0 and 1.
             "00000F00 12020000  01  00 00 0147 00 03 01 00 01"
             // A section of an unknown kind.
             "00002A00 1B020000  77"
             // A waypoint in folder 7, named "A" and "W", at 1 W 2 N, 100 cm high, 1 s before 1970.
             "00000E00 3B020000  01  07 00 0141 0157 000080FF 00000001 64000000 00 FFFFFFFF"
             // A symbol with a style that the file lacks.
             "00000400 00000000  01  00 09 00000000 00000000")) {
        file.push_back(byte);
    }
    // The file has one waypoint, number 0, so the two references to number 1 lead nowhere. Routes
    // precede waypoints here, so the numbers can only be resolved after the waypoints have been
    // read.
    prompts.Expect("The route 'G' now has less waypoints in it then when it was created!");
    ASSERT_TRUE(doc.OpenDocumentFile(folder.Write("hand.kso", file)));
    CKestWaypoint* waypoint = doc.FindWaypoint("W");
    ASSERT_TRUE(waypoint);
    EXPECT_EQ(waypoint->GetPosition(), CGeoPoint::FromDegrees(-1, 2));
    EXPECT_EQ(std::pair(waypoint->m_nElevation, waypoint->m_tTime), std::pair(100, int64_t{-1}));
    EXPECT_EQ(root.m_lstGpsRoutes.front()->GetWaypoints(), std::vector{waypoint});
    EXPECT_EQ(root.m_lstSymbols.front()->m_pStyle, styles.GetDefaultSymbolStyle());
}

TEST_F(DocumentFileTest, MergingAddsAndLeavesNotesRegionAndPosition) {
    Fill();
    const Path other = Save("Other.kso");
    doc.OnNewDocument();
    FakeMapView view(Place(5000));
    doc.SetRegion("HI1", false);
    CKestNote* own = root.AddNote(std::make_unique<CKestNote>(Place(), "Own"));
    own->m_strPhotoCaption = "Own caption";

    Merge(other);
    // The extras in the file belong to the notes that came with it and must not be counted from
    // the document's first note, which is `own`.
    EXPECT_EQ(own->m_strPhotoCaption, "Own caption");
    EXPECT_EQ(root.m_lstNotes.back()->m_strPhotoCaption, "Mine");
    // The root counts as well: with Outer, Inner and Hidden that makes 4, so the file's root was
    // joined to this one.
    EXPECT_EQ(root.GetFolders().size(), 4);
    EXPECT_EQ(root.m_lstWaypoints.size(), 2);
    EXPECT_EQ(app.regionCode, "HI1");
    EXPECT_EQ(view.corner, Place(5000));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentFileTest, AViewerPackageWhoseMapsFailedKeepsEverythingElse) {
    Fill();
    FakeMapView view(Place());
    view.level = 4;
    view.exportArea = {CGeoRect(Place(-100, 100), Place(100, -100)), true};
    // The view has no compiledMap here, so the user is warned that maps may be missing, yet the
    // save succeeds.
    prompts.Expect(
        "There was insufficient system memory to process the entire export.\n"
        "You may proceed with the export, but some areas may be missing.\n"
        "Please select a smaller area or fewer map levels and try again.");
    ASSERT_TRUE(doc.SaveWithMapData(folder / "package.kso"));
    EXPECT_EQ(prompts.Messages().back().caption, "Insufficient Memory");
    const Bytes package = ReadFile(folder / "package.kso");
    EXPECT_EQ(SectionTags(package)[1], 0xA0000);

    doc.DeleteContents();
    ASSERT_TRUE(doc.LoadFromFile(package));
    EXPECT_EQ(root.m_lstWaypoints.size(), 2);
    EXPECT_EQ(root.m_lstFolders.back()->m_lstNotes.size(), 2);
}

TEST_F(DocumentFileTest, ASymbolKeepsItsPictureWhereTheLibraryDiffers) {
    RasterImage strip;
    ASSERT_EQ(strip.Allocate(32, 128, 1), ImageError::None);
    strip.SetPixel(3, 4, 1);
    const int index = styles.m_imgSymbols.AddStrip(strip, "club");
    root.m_lstSymbols.Emplace(Place(), styles.AddSymbolStyle(kAllLevels, {}, index));
    const Path path = Save();

    WindowlessDocument elsewhere;
    strip.SetPixel(30, 30, 1);
    elsewhere.styles.m_imgSymbols.AddStrip(strip, "other club");
    ASSERT_TRUE(elsewhere.doc.OpenDocumentFile(path));
    // The one pixel at (3, 4), measured from the middle of a 32-pixel picture, spans 3 - 16 = -13
    // to -12 and 4 - 16 = -12 to -11. The other library's picture would stretch this to pixel (30,
    // 30).
    EXPECT_EQ(elsewhere.root.m_lstSymbols.front()->m_pStyle->GetSymbolRect(),
              (PixelRect{-13, -12, -12, -11}));
}

TEST_F(DocumentFileTest, AViewerPackageHoldsTheAreaAndEveryWaypoint) {
    const SettableClock clock;
    Fill();
    // Outside the exported area, as waypoint B is. The symbol must be missing from the package,
    // while the waypoint must be in it.
    root.m_lstSymbols.Emplace(Place(9000), styles.GetDefaultSymbolStyle());
    FakeMapView view(Place());
    view.level = 4;
    // With this at 0, objects not shown on the view's level 4 are left out. The text's mask 0x0C
    // has bits 2 and 3 and drops out; the symbol's 0x3E has bits 1 to 5 and stays.
    prefs.PrintSettings.PDAAllLevels = 0;
    view.exportArea = {CGeoRect(Place(-100, 100), Place(100, -100)), true};
    view.compiledMap = ToBytes("QUAD");
    ASSERT_TRUE(doc.SaveWithMapData(folder / "package.kso"));
    // A package is a copy for the viewer, so writing it does not count as saving the document.
    EXPECT_TRUE(doc.IsModified());
    const Bytes package = ReadFile(folder / "package.kso");
    EXPECT_EQ(SectionTags(package)[1], 0xA0000);
    EXPECT_THAT(SectionTags(package), testing::Not(testing::Contains(0x90200)));

    doc.DeleteContents();
    ASSERT_TRUE(doc.LoadFromFile(package));
    EXPECT_EQ(root.m_lstSymbols.size(), 1);
    EXPECT_EQ(root.m_lstTexts.size(), 0) << "shown on levels 2 and 3 only";
    EXPECT_EQ(root.m_lstWaypoints.size(), 2);
    // The check ends after the first digit of the day, so it holds from the 10th to the 19th.
    EXPECT_TRUE(root.m_lstFolders.back()->m_strName.startsWith("Imported on 06/1"));
    EXPECT_EQ(root.m_lstFolders.back()->m_lstNotes.size(), 2);

    Merge(folder / "package.kso");
    EXPECT_EQ(root.CountObjects(KestObjectType::Note), 4) << "the notes are not taken for extras";
    view.exportArea->notesAttached = false;
    ASSERT_TRUE(doc.SaveWithMapData(folder / "package.kso"));
    Merge(folder / "package.kso");
    EXPECT_EQ(root.CountObjects(KestObjectType::Note), 4);
}

TEST_F(DocumentFileTest, AFailedSaveLeavesTheOldFileAndTheModifiedFlag) {
    DiskWatch disk;
    const Path path = Save();
    EXPECT_TRUE(disk.WouldSurvivePowerCut(path));
    const Bytes old = ReadFile(path);
    // Compared after each failure, so that a half-written temporary file left in the folder would
    // show.
    const auto names = folder.Names();
    Fill();
    prompts.AllowOtherMessages();
    ForEachFailingWrite(
        [&] { return doc.OnFileSave(); },
        [&] {
            EXPECT_EQ(ReadFile(path), old);
            EXPECT_EQ(folder.Names(), names);
            EXPECT_TRUE(doc.IsModified());
            // The message says why, or the user cannot tell a full disk from a locked file.
            EXPECT_EQ(prompts.Messages().back().text,
                      "Failed to save document.\n\n" + FromPath(path) + "\n\nThe disk is full.");
        });
    // The last run meets no failure, and only a complete save clears the flag.
    EXPECT_FALSE(doc.IsModified());
}

// Mends a save that turned every letter outside the file's code page into "?" without a word.
TEST_F(DocumentFileTest, ASaveThatWouldLoseLettersAsksFirstAndCancelKeepsTheOldFile) {
    // The ê fits the file's code page, so this first save asks nothing; the Č below does not.
    doc.AddWaypoint("Crête", Place(), 0);
    const Path path = Save();
    const Bytes old = ReadFile(path);
    doc.AddWaypoint("Čaga vrh", Place(50), 0);
    root.m_lstTexts.Emplace(Place(10), "東京タワー 東京",
                            styles.AddTextStyle(0x0C, 7, 6, -20, "Verdana"));
    doc.SetModifiedFlag();
    const auto names = folder.Names();

    // Each lost letter is listed once, in order of appearance: 東 and 京 occur twice in the text but
    // once in the list.
    prompts.Expect(
        "with \"?\" in place of the letters they lose:\n"
        "    \"東京タワー 東京\" loses 東 京 タ ワ ー\n    \"Čaga vrh\" loses Č\n\nSave anyway?",
        Answer::Cancel);
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(folder.Names(), names);
    EXPECT_TRUE(doc.IsModified());

    prompts.Expect("\"Čaga vrh\" loses Č", Answer::Ok);
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    EXPECT_TRUE(doc.FindWaypoint("?aga vrh") && doc.FindWaypoint("Crête"));
}

TEST_F(DocumentFileTest, ARefusedFileLeavesTheDocumentAndAnEmptyOneEmptiesIt) {
    Fill();
    const Path path = Save();
    const std::string before = Describe();
    // Mends three styles of message, one of which named neither the file nor the cause.
    const Path text = folder.Write("text.kso", "Dear Ann,\nno map today.");
    prompts.Expect("KEST! document failed to open.\n\n" + FromPath(text) +
                   "\n\nThe file you selected is either not a valid KEST! document");
    EXPECT_FALSE(doc.OpenDocumentFile(text));
    prompts.Expect("KEST! document failed to open.\n\n" + FromPath(folder / "missing.kso") +
                   "\n\nThe file was not found.");
    EXPECT_FALSE(doc.OpenDocumentFile(folder / "missing.kso"));
    // Mends "Access is denied.", which did not say to whom. Root may read anything, so the
    // refusal shows only to someone without privileges.
    const Path secret = folder.Write("secret.kso", "x");
    std::filesystem::permissions(secret, std::filesystem::perms::none);
    EXPECT_EQ(test::RunUnprivileged(folder.Root(),
                                    [&] {
                                        prompts.AllowOtherMessages();
                                        return !doc.OpenDocumentFile(secret) &&
                                                       prompts.Messages().back().text.endsWith(
                                                           "\n\nYou have no permission to read "
                                                           "this file.")
                                                   ? 0
                                                   : 1;
                                    }),
              0);
    const Bytes good = ReadFile(path);
    // Enough of the file is left to recognise it as a document, so the message speaks of damage
    // and not of a wrong kind of file.
    const Path cut = folder.Write("cut.kso", ByteSpan(good).first(good.size() - 10));
    prompts.Expect("KEST! document failed to open.\n\n" + FromPath(cut) +
                   "\n\nThe file is damaged or incomplete.");
    EXPECT_FALSE(doc.OpenDocumentFile(cut));
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    EXPECT_EQ(Describe(), before);
    EXPECT_EQ(doc.GetPathName(), path);

    EXPECT_TRUE(doc.OpenDocumentFile(folder.Write("empty.kso")));
    // An empty file leaves just the root, whose flags print as 1, and the debug stream adds the
    // space.
    EXPECT_EQ(Describe(), CKestGroup().ExportText().toStdString() + "1 ");
}

TEST_F(DocumentFileTest, AFileCutShortIsReportedAndItsRemainsAreUntitled) {
    Fill();
    // Keeps the file small, as the loop below opens it once for each cut it tries.
    root.CollectNotes().back()->m_photoData = "small";
    const Bytes good = ReadFile(Save());
    prompts.AllowOtherMessages();
    ForEachTruncation(good, [&](const Bytes& cut) {
        // The first 21 bytes hold the two texts checked in the header test; a shorter file need
        // not be recognised as a document, so it is not held to the same message.
        if (cut.size() < 21) return;
        // Messages pile up over the rounds, so a larger number proves that this round showed its
        // own.
        const size_t messages = prompts.Messages().size();
        const Path path = folder.Write("cut.kso", cut);
        EXPECT_FALSE(doc.OpenDocumentFile(path));
        EXPECT_TRUE(prompts.Messages().size() > messages &&
                    prompts.Messages().back().text.contains("damaged"));
        EXPECT_EQ(doc.GetDocTitle(), "Untitled.kso");
        EXPECT_TRUE(doc.m_bRegionReady);
        EXPECT_EQ(ReadFile(path), cut);
    });

    prompts.ExpectFile(folder.Write("cut.kso", ByteSpan(good).first(good.size() - 1)));
    prompts.Expect("damaged");
    doc.DeleteContents();
    doc.OnMergeKso();
    EXPECT_EQ(root.m_lstWaypoints.size(), 2);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentFileTest, MoreNoteExtrasThanNotesAreDamage) {
    root.AddNote(std::make_unique<CKestNote>(Place(40), "First"))->m_strLink = "https://a.example";
    root.AddNote(std::make_unique<CKestNote>(Place(50), "Second"))->m_strLink = "https://b.example";
    Bytes file = ReadFile(Save());
    // The notes' section now counts one note, while their extras still come for two.
    ByteReader reader(file);
    for (uint32_t next = CKestArchive::kHeaderSize; next != 0; next = reader.ReadU32()) {
        ASSERT_TRUE(reader.Seek(next));
        if (reader.ReadU32() != static_cast<uint32_t>(KsoSection::Notes)) continue;
        // The reader stands behind the tag; the 4 bytes of the link lie between it and the count.
        const size_t count = reader.Position() + 4;
        ASSERT_EQ(file[count], 2);
        file[count] = 1;
        break;
    }
    prompts.Expect("damaged");
    EXPECT_FALSE(doc.OpenDocumentFile(folder.Write("extras.kso", file)));
    EXPECT_EQ(doc.GetDocTitle(), "Untitled.kso");
}

// Damage that would have the reader follow the sections for ever, or make room for billions of
// points in a small file, is refused at once.
TEST_F(DocumentFileTest, ASectionChainInACircleOrACountBeyondTheFileIsDamage) {
    CKestArchive circle;
    circle.WriteBytes(MakeHeaderBlock());
    circle.BeginSection(KsoSection::Folders);
    circle.WriteBytes(Hex("01 00 00"));
    circle.BeginSection(KsoSection::Notes);
    // A count of 0 takes one byte, so the link begins 4 + 1 = 5 bytes before the end.
    circle.WriteCount(0);
    Bytes looping = circle.TakeBytes();
    // The last section's link, in front of its count, leads back to the first section.
    StoreLittle<uint32_t>(&looping[looping.size() - 5], CKestArchive::kHeaderSize);

    CKestArchive huge;
    huge.WriteBytes(MakeHeaderBlock());
    huge.BeginSection(KsoSection::Azimuths);
    // One azimuth, in the root with the first style, 100 m long, named "A", of 2^32 - 1 points.
    huge.WriteBytes(Hex("01  00 01 64 0141 FF FFFFFFFF"));
    // FF announces a count of four bytes, so the file claims 4,294,967,295 points and supplies
    // two.
    huge.WritePoint(Place());
    huge.WritePoint(Place(500));

    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    // The system reports the peak in kilobytes and it never falls, so even memory that was soon
    // freed again would show in the difference.
    const long before = peakKilobytes();
    for (const Bytes& file : {looping, huge.TakeBytes()}) {
        prompts.Expect("damaged");
        EXPECT_FALSE(doc.OpenDocumentFile(folder.Write("damaged.kso", file)));
        EXPECT_EQ(doc.GetDocTitle(), "Untitled.kso");
    }
    EXPECT_LT(peakKilobytes() - before, 64'000);
}

TEST_F(DocumentFileTest, WhateverADamagedFileGivesCanBeSavedAndOpened) {
    Fill();
    root.CollectNotes().back()->m_photoData = "small";
    // A small library, so that the damage falls on the objects too.
    styles.m_imgSymbols.RemoveAll();
    const Bytes good = ReadFile(Save());
    prompts.AllowOtherMessages();
    ForEachCorruption(ByteSpan(good).subspan(512), [&](const Bytes& sections) {
        // The header block is made afresh and stays whole, so the damage falls on the sections
        // alone.
        Bytes file = MakeHeaderBlock();
        file.insert(file.end(), sections.begin(), sections.end());
        // The result is not checked, since a damaged file may be refused or accepted. Either way,
        // what remains must survive a save and an opening unchanged.
        doc.OpenDocumentFile(folder.Write("damaged.kso", file));
        const std::string remains = Describe();
        ASSERT_TRUE(doc.OpenDocumentFile(Save("again.kso")));
        EXPECT_EQ(Describe(), remains);
        doc.DeleteContents();
        styles.PurgeStyles(true);
    });
}

TEST_F(DocumentFileTest, FoldersNestedWithoutEndAreKeptAtALimitedDepth) {
    constexpr int kFolders = 20'000;
    CKestArchive archive;
    archive.WriteBytes(MakeHeaderBlock());
    archive.BeginSection(KsoSection::Folders);
    // Each record but the last ends in 1 and announces one folder inside it; the last ends in 0,
    // which closes the nesting.
    for (int i = 1; i <= kFolders; ++i)
        archive.WriteBytes(Hex(i < kFolders ? "01 00 01" : "01 00 00"));
    ASSERT_TRUE(doc.OpenDocumentFile(folder.Write("deep.kso", archive.TakeBytes())));
    // None of the folders is lost; beyond the limit they are only placed less deep.
    EXPECT_EQ(root.GetFolders().size(), kFolders);
    int depth = 0;
    for (const CKestGroup* g = root.GetFolders().back(); g->m_pParent; g = g->m_pParent) ++depth;
    EXPECT_EQ(depth, CKestGroup::kMaxDepth);
}

}  // namespace
}  // namespace kest::test
