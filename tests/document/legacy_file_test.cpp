/*
 * Checks what happens to documents and GPS files in the older format when they are opened or
 * merged. The tests build the bytes with LegacyBuilder, write them to the fixture's folder and
 * queue the expected prompts with their answers before calling the document. Afterwards they
 * compare the objects under root, the modified flag and the bytes left on disk. Opening may
 * replace the file once a backup exists, while merging must leave it as it was.
 */
#include <sys/stat.h>

#include <fstream>

#include "geo/distance.h"
#include "platform/base/program_names.h"
#include "support/damage.h"
#include "support/document/document_fixture.h"
#include "support/document/legacy_builder.h"
#include "support/failing_write.h"

namespace kest::test {
namespace {

constexpr char kConversion[] = "This file was created using an older version of KEST!.";

// The offsets run from (0, 0) to (100, -100), and the second number grows southwards, so the route
// ends north-east of the centre, at (-119.49, 37.51) in the first test. Some values sit on both
// sides of a limit: 599 and 600 for bold text, 348 and 349 for the picture of a symbol.
Bytes OlderDocument(std::string_view code = "CA1", CGeoPoint center = Place()) {
    std::vector<std::pair<int, int>> offsets;
    for (int i = 0; i <= 100; ++i) offsets.emplace_back(i, -i);
    return LegacyBuilder()
        .Region(code, center)
        .List(1)
        .Route(center, offsets, 6)
        .List(1)
        .Azimuth(center, Place(100), 7)
        .List(2)
        .Text(center, "Plain", 599)
        .Text(center, "Bold", 600)
        .List(2)
        .Symbol(center, 348)
        .Symbol(center, 349)
        .List(1)
        .Bookmark(center, "Camp", 3)
        .Take();
}

class LegacyFileTest : public DocumentTest {
protected:
    // The file answer has to be queued before the merge asks for a file, so the two calls cannot
    // change places.
    void MergeKsg(const Bytes& file) {
        prompts.ExpectFile(folder.Write("points.ksg", file));
        doc.OnMergeKsg();
    }
};

TEST_F(LegacyFileTest, AnOlderDocumentIsBackedUpAndConverted) {
    const Path path = folder.Write("Trip.KSO", OlderDocument());
    prompts.Expect(kConversion);
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    EXPECT_EQ(prompts.Messages().back().caption, "File format conversion");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ReadFile(folder / "Trip.ks2"), OlderDocument());

    // No prompt is queued for this second opening, because the first one has converted the file
    // under its own name. The checks below therefore cover what was written in the new format as
    // well as the conversion.
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    const CKestRoute& route = *root.m_lstRoutes.front();
    EXPECT_EQ(
        route.m_pStyle->Compare(CKestRouteStyle(0x30, 0x008000, 2, CKestLineStyle::kDotted, {})),
        0);
    ASSERT_EQ(route.GetPointCount(), 101);
    EXPECT_EQ(route.GetPoints().back(), CGeoPoint::FromDegrees(-119.49, 37.51));
    EXPECT_EQ(route.m_nLength, 1234);
    EXPECT_EQ(
        root.m_lstAzimuths.front()->m_pStyle->Compare(CKestAzimuthStyle(0x30, 0x008000, 3, 3, {})),
        0);
    EXPECT_EQ(root.m_lstAzimuths.front()->m_nDistance, 4321);
    EXPECT_EQ(root.m_lstTexts[0]->m_pStyle->m_nFlags, CKestTextStyle::kItalic);
    EXPECT_EQ(root.m_lstTexts[1]->m_pStyle->m_nFlags,
              CKestTextStyle::kItalic | CKestTextStyle::kBold);
    // Picture 348 becomes 48, the last built-in one, while 349 falls back to 1.
    EXPECT_EQ(root.m_lstSymbols[0]->m_pStyle->m_nSymbolIndex, 48);
    EXPECT_EQ(root.m_lstSymbols[1]->m_pStyle->m_nSymbolIndex, 1);
    const CKestNote& note = *root.m_lstNotes.front();
    EXPECT_EQ(std::tie(note.m_strText, note.m_bShortcutOnly, note.m_wLevelMask),
              std::tuple("Camp", true, LevelBit(3)));
}

TEST_F(LegacyFileTest, WithoutABackupTheFileIsNotReplaced) {
    const Path path = folder.Write("Trip.kso", OlderDocument());
    const auto open = [&] {
        prompts.Expect(kConversion);
        prompts.Expect("The backup copy could not be made");
        // The first opening leaves the document modified, so the flag is cleared to show that the
        // second one sets it again.
        doc.SetModifiedFlag(false);
        EXPECT_TRUE(doc.OpenDocumentFile(path));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(root.m_lstTexts.size(), 2);
        EXPECT_EQ(ReadFile(path), OlderDocument());
    };
    {
        // The failing writes end with this block. The second failure then has another cause, the
        // backup that already exists and must not be overwritten.
        const FailingWrite fullDisk;
        open();
    }
    folder.Write("Trip.ks2", "an earlier backup");
    open();
    EXPECT_EQ(ReadText(folder / "Trip.ks2"), "an earlier backup");
}

TEST_F(LegacyFileTest, ADocumentThatIsNotConvertedChangesNothing) {
    doc.AddWaypoint("MINE", Place(), 0);
    const Path own = doc.GetPathName();
    const auto refused = [&](const Bytes& file) {
        const Path path = folder.Write("old.kso", file);
        // Taken after the older file is written, so that a difference later can only be something
        // the refused opening left behind, such as a backup.
        const auto names = folder.Names();
        EXPECT_FALSE(doc.OpenDocumentFile(path));
        EXPECT_TRUE(prompts.AllAnswered());
        EXPECT_EQ(ReadFile(path), file);
        EXPECT_EQ(folder.Names(), names);
        EXPECT_EQ(doc.GetPathName(), own);
        EXPECT_TRUE(doc.FindWaypoint("MINE"));
    };
    for (const char* convertible : {"TAH", "TAC", "TS1"}) {
        prompts.Expect(kConversion, Answer::Cancel);
        prompts.Expect("KEST! document failed to open.");
        refused(OlderDocument(convertible));
    }
    prompts.Expect("outside the lower 48 states");
    refused(OlderDocument("AK1", CGeoPoint::FromDegrees(-150, 62)));
    prompts.Expect("not a valid KEST! document");
    refused(OlderDocument("CA12"));
    // These two codes begin with T like the convertible ones above, yet lead to a question of
    // their own. No ends in a refusal of the file as invalid. Yes looks for the older program,
    // which this test has not put in place.
    prompts.Expect("incompatible with Brookfell files", Answer::No);
    prompts.Expect("not a valid KEST! document");
    refused(OlderDocument("TSA"));
    prompts.Expect("incompatible with Brookfell files", Answer::Yes);
    prompts.Expect("KEST2.exe could not be found.");
    refused(OlderDocument("TAX"));
}

TEST_F(LegacyFileTest, ABrookfellDocumentIsHandedToThePreviousVersion) {
    struct Frame : CFrameHost {
        void PostClose() override { closing = true; }
        bool closing = false;
    } window;
    // Opening a pipe for reading waits until a writer opens it, so no delay is needed for the
    // program that the document starts. The script writes its first argument, the path it was
    // given, into the pipe.
    const Path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    folder.WriteScript(kOlderVersionProgram, "echo \"$1\" >" + pipe.string());
    prompts.Expect("incompatible with Brookfell files", Answer::Yes);
    doc.OpenDocumentFile(folder.Write("old.kso", OlderDocument("TSA")));
    // A failure has to stop the test here: if no program was started, reading the pipe below would
    // wait for ever.
    ASSERT_TRUE(window.closing);
    std::string argument;
    std::getline(std::ifstream(pipe), argument);
    EXPECT_EQ(argument, folder / "old.kso");
    EXPECT_EQ(app.regionCode, "???");
    EXPECT_EQ(doc.GetDocTitle(), "Untitled.kso");
}

TEST_F(LegacyFileTest, ADamagedOlderDocumentShowsWhatItHasAndIsLeftAlone) {
    const Bytes good = OlderDocument();
    // The bookmark is the last object added, so a file without its final byte still yields the two
    // symbols before it.
    const Path path = folder.Write("old.kso", ByteSpan(good).first(good.size() - 1));
    prompts.Expect(kConversion);
    prompts.Expect("This file has become corrupted");
    doc.OpenDocumentFile(path);
    EXPECT_EQ(root.m_lstSymbols.size(), 2);
    EXPECT_EQ(doc.GetDocTitle(), "Untitled.kso");
    EXPECT_EQ(ReadFile(path).size(), good.size() - 1);

    prompts.AllowOtherMessages();
    dialogs.confirmMerge = [](MergeForm&) { return true; };
    ForEachDamage(good, [&](const Bytes& damaged) {
        prompts.ExpectFile(folder.Write("old.kso", damaged));
        doc.OnMergeKso();
        // Opening converts an older document; merging one must not touch it.
        EXPECT_EQ(ReadFile(folder / "old.kso"), damaged);
        // Objects from one damaged copy must not be left when the next one is merged.
        doc.DeleteContents();
    });
}

TEST_F(LegacyFileTest, MergingAnOlderDocumentTakesTheChosenKinds) {
    const auto merge = [&](const Bytes& file) {
        prompts.ExpectFile(folder.Write("old.kso", file));
        doc.OnMergeKso();
    };
    // Returning false cancels the merge. The file has two texts, so this also shows that the form
    // was given the right count: with any other count the merge would go on and fail the checks
    // below.
    dialogs.confirmMerge = [](MergeForm& form) { return form.texts.count != 2; };
    merge(OlderDocument());
    EXPECT_TRUE(root.m_lstRoutes.empty());
    EXPECT_FALSE(doc.IsModified());

    dialogs.confirmMerge = [](MergeForm& form) { return form.azimuths.wanted = false, true; };
    merge(OlderDocument());
    EXPECT_EQ(root.m_lstRoutes.size(), 1);
    EXPECT_TRUE(root.m_lstAzimuths.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.DeleteObject(root.m_lstNotes.front()));

    doc.SetRegion("HI1", true);
    prompts.ExpectFile(folder / "old.kso");
    prompts.Expect("map region 'Old Region' with this one");
    doc.OnMergeKso();
}

// Namesakes less than 100 feet apart are joined: 99 feet is, 100 feet is not.
TEST_F(LegacyFileTest, AGpsFileKeepsRouteNamesAndJoinsNearNamesakes) {
    ASSERT_EQ(GetDistanceFeet(Place(), Place(99)), 99u);
    // Joining or clashing turns on this one foot, so the test stops if Place does not give exactly
    // these distances.
    ASSERT_EQ(GetDistanceFeet(Place(), Place(100)), 100u);
    doc.AddWaypoint("NEAR", Place(), 5000, 1);
    doc.AddWaypoint("FAR", Place(), 0);
    dialogs.resolveClash = [](WaypointClashForm& form) { return form.name = "FAR2", true; };
    MergeKsg(LegacyBuilder()
                 .List(2)
                 .Waypoint("near", Place(99), -6450, 3'000'000'000)
                 .Waypoint("FAR", Place(100), 0, 5)
                 .List(1)
                 .GpsRoute("RIM TRAIL", {"NEAR", "far"})
                 .Take());
    ASSERT_EQ(root.m_lstWaypoints.size(), 3);
    CKestWaypoint* joined = doc.FindWaypoint("NEAR");
    // The joined waypoint takes its position and time from the file but keeps its own elevation of
    // 5000 instead of -6450. The time is above 2,147,483,647, so it would not survive a signed
    // 32-bit value.
    EXPECT_EQ(joined->GetPosition(), Place(99));
    EXPECT_EQ(joined->GetElevationFeet(), 5000);
    EXPECT_EQ(joined->m_tTime, 3'000'000'000);
    ASSERT_TRUE(doc.FindGpsRoute("RIM TRAIL"));
    // The route says "far", but must follow the waypoint that came with it in the file, now called
    // FAR2, and not the FAR that the document already had.
    EXPECT_EQ(doc.FindGpsRoute("RIM TRAIL")->GetWaypoints(),
              (std::vector{joined, doc.FindWaypoint("FAR2")}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(LegacyFileTest, FaultsOfAGpsFileAreReported) {
    const Bytes file = LegacyBuilder()
                           .List(1)
                           .Waypoint("A", Place(), 0, 0)
                           .List(1)
                           .GpsRoute("R", {"A", "GONE", "A"})
                           .Take();
    prompts.ExpectFile(folder.Write("points.ksg", file));
    prompts.Expect("The route 'R' now has less waypoints");
    doc.OnMergeKsg();
    // GONE names no waypoint. Dropping it leaves A next to A, and the pair counts once, so three
    // names become one waypoint.
    EXPECT_EQ(root.m_lstGpsRoutes.front()->GetWaypointCount(), 1);

    prompts.ExpectFile(
        folder.Write("wrong.ksg", LegacyBuilder().List(1).Symbol(Place(), 301).Take()));
    prompts.Expect("damaged");
    doc.OnMergeKsg();

    // The second waypoint names its class by a number that nothing has yet: the class is 1, the
    // first waypoint 2.
    Bytes unnumbered =
        LegacyBuilder().List(2).Waypoint("A", Place(), 0, 0).Waypoint("B", Place(), 0, 0).Take();
    const Bytes classOne = {0x01, 0x80};
    const auto tag = std::ranges::search(unnumbered, classOne);
    ASSERT_FALSE(tag.empty());
    // The bytes may occur just once, or the change below could hit something other than the class
    // of the second waypoint.
    ASSERT_EQ(
        std::ranges::search(tag.end(), unnumbered.end(), classOne.begin(), classOne.end()).begin(),
        unnumbered.end());
    tag.front() = 3;
    prompts.ExpectFile(folder.Write("unnumbered.ksg", unnumbered));
    prompts.Expect("damaged");
    doc.OnMergeKsg();

    prompts.AllowOtherMessages();
    const CDocumentDialogs cancelling;
    ForEachDamage(file, [&](const Bytes& damaged) {
        doc.DeleteContents();
        MergeKsg(damaged);
        EXPECT_EQ(ReadFile(folder / "points.ksg"), damaged);
    });
}

}  // namespace
}  // namespace kest::test
