#include "geo/distance.h"
#include "gps/halvoren/halvoren_sentences.h"
#include "gps/halvoren/halvoren_upload.h"
#include "gps/halvoren/usb_storage_state.h"
#include "gps/link/link_factory.h"
#include "gps/link/receiver_make.h"
#include "gps/link_fixture.h"
#include "gps/plan/receiver_names.h"
#include "gps/plan/upload_lines.h"
#include "support/failing_write.h"

namespace kest::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

constexpr char kPoiFile[] = "My POIs/Default POI File.upt";
constexpr char kRouteFile[] = "Routes/Default Route File.rte";
const std::string kEnd = "$PHLVCMD,END*2B\r\n";

std::string Poi(const std::string& name) {
    return "$PHLVWPL,3800.000,N,12000.000,W,,," + name + ",,a";
}

class RoventaTest : public LinkTest {
protected:
    RoventaTest() {
        MakeRoventaDrive(drive.Root());
        settings.AddRemovableDrive(drive.Root());
        ChooseReceiver("Halvoren", true);
        Open();
    }

    /// The first field of each line.
    QStringList Tags(const char* file) const {
        QStringList fields;
        for (const QString& line : QString::fromStdString(ReadText(drive / file)).split("\r\n")) {
            if (!line.isEmpty()) fields << line.section(',', 0, 0);
        }
        return fields;
    }

    TempFolder drive;
    UsbStorageState& storage = GetUsbStorage();
};

TEST_F(RoventaTest, TheUnitFileIdentifiesTheDrive) {
    EXPECT_TRUE(link->HalvorenGetVersion(&result));
    EXPECT_EQ(result, "ROVENTA-0042");
    drive.Write("USBTRANS/UNIT_ID.DAT", "no identifier");
    EXPECT_FALSE(link->HalvorenGetVersion(nullptr));
    EXPECT_TRUE(storage.unitPresent);

    std::filesystem::remove_all(drive / "USBTRANS");
    EXPECT_FALSE(link->OpenLink());
    prompts.Expect("");
    EXPECT_FALSE(link->HalvorenUploadWaypoints(false, nullptr));
}

TEST_F(RoventaTest, AFixOnlyOffersTheInstructions) {
    CGeoPoint position;
    int64_t time = 0;
    prompts.Expect("Would you like instructions", Answer::Ok);
    EXPECT_FALSE(link->HalvorenGetFix(position, time, false));
    EXPECT_EQ(host.openedPdf, folder / "PDF/HalvorenRoventaNMEA.PDF");
}

TEST_F(RoventaTest, ReadsAllFilesOrTheChosenOne) {
    drive.Write("My POIs/C.UPT.bak", Poi("ONE") + "\n" + Poi("TWO") + "\n" + kEnd + Poi("AFTER"));
    drive.Write("My POIs/.upt", Poi("HIDDEN"));
    std::filesystem::copy(drive / "Track Logs/Day 1.log", drive / "Track Logs/Day 2.log");
    std::filesystem::copy(drive / kRouteFile, drive / "Routes/Copy.rte");
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_TRUE(link->HalvorenDownloadRoutes(&result, false));
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, false, true));
    EXPECT_EQ(result,
              "7 of 7 waypoints were successfully imported.\n"
              "4 routes with a total of 10 waypoints were successfully imported.\n"
              // Those of the copy repeat those of the first file.
              "2 of them were on the map already, so 2 were added.\n"
              "40 of 40 track points were successfully imported.\n");
    EXPECT_THAT(Tracks(), ElementsAre(20, 20));
    result.clear();
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_EQ(result,
              "7 of 7 waypoints were successfully imported.\n7 of them were on the map already, so "
              "none was added.\n");

    Clear();
    storage.poiImportMode = UsbImportMode::OneFile;
    storage.poiFile = drive / "My POIs/C.UPT.bak";
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(nullptr));
    EXPECT_THAT(WaypointNames(), ElementsAre("ONE", "TWO"));

    storage.poiFile = drive / "My POIs/Gone.upt";
    prompts.Expect("Gone.upt");
    EXPECT_FALSE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_EQ(result, "");
    MakeGpsLink(true);
    EXPECT_EQ(storage.poiImportMode, UsbImportMode::AllFiles);
}

// Ending a file at its first empty line would lose all that follows it, unseen.
TEST_F(RoventaTest, AnEmptyLineEndsNoFile) {
    storage.poiImportMode = UsbImportMode::OneFile;
    for (const char* gap : {"\n\n", "\r\n\r\n", "\n \n"}) {
        Clear();
        drive.Write(kPoiFile, Poi("ONE") + gap + Poi("TWO") + "\n" + kEnd);
        EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
        EXPECT_EQ(result, "2 of 2 waypoints were successfully imported.\n") << gap;
    }
}

TEST_F(RoventaTest, RoutesSurviveARoundTrip) {
    AddRoute("", {"A", "B", "C"});
    AddRoute("R01", {"D", "E", "F"});
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, &result, true));
    const QString w = "$PHLVWPL";
    const QString r = "$PHLVRTE";
    EXPECT_THAT(Tags(kRouteFile), ElementsAre(w, w, w, r, r, w, w, w, r, r, "$PHLVCMD"));
    EXPECT_THAT(ReadText(drive / kRouteFile),
                EndsWith(Sentence("$PHLVRTE,2,2,c,2,R01-1,F,a") + kEnd));

    Clear();
    EXPECT_TRUE(link->HalvorenDownloadRoutes(nullptr, false));
    EXPECT_THAT(Routes(), ElementsAre("R01: A B C", "R01-1: D E F"));
}

// Mends elevations below sea level that were written as none. The file keeps whole feet.
TEST_F(RoventaTest, ElevationsBelowSeaLevelSurviveARoundTrip) {
    for (const int32_t centimetres : {-8'595, -150, -40, 0}) {
        AddWaypoint("P")->m_nElevation = centimetres;
    }
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, nullptr));
    EXPECT_THAT(ReadText(drive / kPoiFile), testing::HasSubstr(",-000282,F,P,"));

    Clear();
    storage.poiImportMode = UsbImportMode::OneFile;
    storage.poiFile = drive / kPoiFile;
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(nullptr));
    std::vector<int> feet;
    for (const CKestWaypoint* waypoint : root.m_lstWaypoints)
        feet.push_back(waypoint->GetElevationFeet());
    // A receiver that reads 0 takes it for none, and so do we.
    EXPECT_THAT(feet, ElementsAre(-282, -5, -1, kNoElevation));
}

TEST_F(RoventaTest, AddingKeepsEveryOldLineAndOneClosingLine) {
    storage.poiExportMode = UsbExportMode::AddToFile;
    AddWaypoint("NEW");
    const std::string added = Sentence("$PHLVWPL,3730.000,N,11930.000,W,,,NEW,,a") + kEnd;
    const std::string old = Poi("OLD") + "\r\n";
    const std::map<std::string, std::string> keptOf{
        {old + kEnd, old}, {kEnd, ""}, {"", ""}, {old, old}, {Poi("OLD"), old}};
    for (const auto& [before, kept] : keptOf) {
        drive.Write(kPoiFile, before);
        EXPECT_TRUE(link->HalvorenUploadWaypoints(false, nullptr));
        EXPECT_EQ(ReadText(drive / kPoiFile), kept + added);
    }
}

// Two waypoints of one name, or a route of a number that the file has, would replace each other
// on the receiver.
TEST_F(RoventaTest, AddedWaypointsAndRoutesGetNamesAndNumbersOfTheirOwn) {
    prefs.GPSSettings.MaxWaypointChars = 8;
    storage.routeExportMode = UsbExportMode::AddToFile;
    drive.Write(kRouteFile, Poi("CAMP") + "\r\n" + Poi("CAMP-1") + "\r\n" + Poi("WATERFALL") +
                                "\r\n" + Sentence("$PHLVRTE,1,1,c,1,OLD,CAMP,a"));
    CKestWaypoint* shared = AddRoute("ONE", {"Camp", "Waterfall"})->GetWaypoints()[1];
    AddRoute("TWO", {"CAMP"})->AddWaypoint(shared);
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, nullptr, false));
    EXPECT_THAT(Routes(), ElementsAre("ONE: CAMP-2 WATERF-1", "TWO: CAMP-3 WATERF-1"));
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[0].number, 2);
    EXPECT_EQ(host.asked[1].number, 3);

    Clear();
    EXPECT_TRUE(link->HalvorenDownloadRoutes(nullptr, false));
    EXPECT_THAT(Routes(), ElementsAre("OLD: CAMP", "ONE: CAMP-2 WATERF-1", "TWO: CAMP-3 WATERF-1"));
}

// Names of waypoints and routes with letters that the receiver refuses went into the file with
// them, as "?AGA" for "ČAGA", and then without them. They go with their base letters, and the
// document keeps its own names, for none had to be told apart.
TEST_F(RoventaTest, NamesGoInTheReceiversCharactersAndTheDocumentTakesThoseMadeUnique) {
    AddRoute("Čez žago", {"Žaga", "Čaga", "šđčćž"});
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, nullptr, false));
    EXPECT_THAT(Routes(), ElementsAre("Čez žago: ŽAGA ČAGA ŠĐČĆŽ"));
    Clear();
    EXPECT_TRUE(link->HalvorenDownloadRoutes(nullptr, false));
    EXPECT_THAT(Routes(), ElementsAre("Cez zago: ZAGA CAGA SDCCZ"));
}

// Mends a result that said nothing of a route that the file needed under a name of its own, so
// that the receiver showed a name that the user had never been told of.
TEST_F(RoventaTest, ARouteThatGoesUnderANameOfItsOwnIsNamedInTheResult) {
    prefs.GPSSettings.MaxWaypointChars = 8;
    storage.routeExportMode = UsbExportMode::AddToFile;
    AddRoute("Glacier Lakes North", {"A", "B"});
    AddRoute("Glacier Lakes South", {"C", "D"});
    for (const char* said :
         {"2 routes were successfully uploaded to Halvoren.\n1 route went under a name of its own, "
          "which the GPS receiver needs: Glacier Lakes South as Glacie-1.\n",
          "2 routes were on the GPS receiver already and were not sent again.\n"}) {
        result.clear();
        EXPECT_TRUE(link->HalvorenUploadRoutes(false, &result, true));
        EXPECT_EQ(result, said);
    }
    Clear();
    EXPECT_TRUE(link->HalvorenDownloadRoutes(nullptr, false));
    EXPECT_THAT(Routes(), ElementsAre("ASCENT: TRAILHEAD CAMP LAKE", "RIDGE: PASS SUMMIT",
                                      "Glacier: A B", "Glacie-1: C D"));
}

// Mends a result of routes alone that said nothing of the route points that the file needed
// under names of their own, although the document took those names: Camp became CAMP-1, beside
// the CAMP of the receiver's route file, without a word.
TEST_F(RoventaTest, ARoutePointRenamedForTheFileIsNamedInTheResultOnce) {
    storage.routeExportMode = UsbExportMode::AddToFile;
    CKestWaypoint* camp = AddRoute("ONE", {"Camp", "Waterfall"})->GetWaypoints()[0];
    AddRoute("TWO", {"Lake"})->AddWaypoint(camp);
    for (const char* said :
         {"2 routes were successfully uploaded to Halvoren.\n3 waypoints took capitals in the map, "
          "for the GPS receiver has no small letters: Camp as CAMP, Waterfall as WATERFALL, Lake "
          "as LAKE.\n2 waypoints went under names of their own, which the GPS receiver needs, "
          "and took them in the map: "
          "CAMP as CAMP-1, LAKE as LAKE-1.\n",
          "2 routes were on the GPS receiver already and were not sent again.\n"}) {
        result.clear();
        EXPECT_TRUE(link->HalvorenUploadRoutes(false, &result, false));
        EXPECT_EQ(result, said);
        EXPECT_THAT(WaypointNames(), ElementsAre("CAMP-1", "WATERFALL", "LAKE-1"));
    }
}

// Before, each upload added every waypoint to the file again (5, 16, 27 lines), renamed the
// document's waypoints to what the file needed, cut ones included ("Summit-4", "Caf la-1"), and
// renamed CAMP-1 again to CAMP-1-1.
TEST_F(RoventaTest, RepeatedUploadsAddNothingTwiceAndRenameOnlyWhatNeedsANameOfItsOwn) {
    storage.poiExportMode = UsbExportMode::AddToFile;
    for (const char* name :
         {"Summit Lookout Tower North", "Summit Lookout Tower South", "Café Élan", "Camp"}) {
        AddWaypoint(name, 3000.0 * (root.m_lstWaypoints.size() + 1));
    }
    const std::string before = ReadText(drive / kPoiFile);
    for (const char* said :
         {"4 of 4 waypoints were uploaded to Halvoren.\n4 waypoints took capitals in the map, for "
          "the GPS receiver has no small letters: Summit Lookout Tower North as SUMMIT LOOKOUT "
          "TOWER NORTH, Summit Lookout Tower South as SUMMIT LOOKOUT TOWER SOUTH, Café Élan as "
          "CAFÉ ÉLAN, Camp as CAMP.\n2 waypoints went under names of their own, which the GPS "
          "receiver needs, and took them in the map: SUMMIT LOOKOUT TOWER SOUTH as SUMMIT LOOKOUT "
          "TOW-1, CAMP as CAMP-1.\n",
          "4 waypoints were on the GPS receiver "
          "already and were not sent again.\n",
          "4 waypoints were on the GPS receiver "
          "already and were not sent again.\n"}) {
        result.clear();
        EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
        EXPECT_EQ(result, said);
        EXPECT_THAT(WaypointNames(), ElementsAre("SUMMIT LOOKOUT TOWER NORTH",
                                                 "SUMMIT LOOKOUT TOW-1", "CAFÉ ÉLAN", "CAMP-1"));
        EXPECT_EQ(std::ranges::count(ReadText(drive / kPoiFile), '\n'),
                  std::ranges::count(before, '\n') + 4);
    }
    EXPECT_THAT(ReadText(drive / kPoiFile), testing::HasSubstr(",CAFE ELAN,"));
}

// Mends edits that never reached the file: with Add To File, a waypoint that the file held under
// its name at its place counted as held whatever its elevation and comment, and the file stayed
// byte for byte as it was. The map's line now takes the place of the old one, and the rest stays.
TEST_F(RoventaTest, AWaypointEditedSinceItWasReadTakesThePlaceOfItsLine) {
    storage.poiExportMode = UsbExportMode::AddToFile;
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(nullptr));
    CKestWaypoint* lake = doc.FindWaypoint("LAKE");
    const std::string read = ReadText(drive / kPoiFile);
    const std::string oldLake =
        Sentence("$PHLVWPL,3745.000,N,11931.800,W,0002100,M,LAKE,GOOD WATER,a");
    ASSERT_THAT(read, testing::HasSubstr(oldLake));
    const auto withLake = [&](const std::string& body) {
        std::string text = read;
        return text.replace(text.find(oldLake), oldLake.size(), Sentence(body));
    };
    const std::string elevation = "$PHLVWPL,3745.000,N,11931.800,W,0007000,F,LAKE,GOOD WATER,a";
    const std::string comment = "$PHLVWPL,3745.000,N,11931.800,W,0007000,F,LAKE,DRY IN AUGUST,a";
    const struct {
        int32_t centimetres;
        const char* comment;
        const QString& said;
        std::string file;
    } edits[] = {{lake->m_nElevation, "GOOD WATER", kSampleHeld, read},
                 {213'360, "GOOD WATER", kSampleHeldButOne, withLake(elevation)},
                 {213'360, "DRY IN AUGUST", kSampleHeldButOne, withLake(comment)},
                 {213'360, "DRY IN AUGUST", kSampleHeld, withLake(comment)}};
    for (const auto& edit : edits) {
        lake->m_nElevation = edit.centimetres;
        lake->m_strComment = edit.comment;
        result.clear();
        EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
        EXPECT_EQ(result, edit.said) << edit.centimetres << edit.comment;
        EXPECT_EQ(ReadText(drive / kPoiFile), edit.file) << edit.centimetres << edit.comment;
    }
    EXPECT_THAT(WaypointNames(), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));

    Clear();
    storage.poiImportMode = UsbImportMode::OneFile;
    storage.poiFile = drive / kPoiFile;
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(nullptr));
    EXPECT_EQ(doc.FindWaypoint("LAKE")->GetElevationFeet(), 7000);
    EXPECT_EQ(doc.FindWaypoint("LAKE")->m_strComment, "DRY IN AUGUST");
}

// The routes through a route point that went again for other details stay as they were: they name
// it, and it keeps its name.
TEST_F(RoventaTest, RoutesThroughAWaypointEditedSinceItWasReadStay) {
    storage.routeExportMode = UsbExportMode::AddToFile;
    storage.routeImportMode = UsbImportMode::OneFile;
    storage.routeFile = drive / kRouteFile;
    EXPECT_TRUE(link->HalvorenDownloadRoutes(nullptr, false));
    const std::string read = ReadText(drive / kRouteFile);
    doc.FindWaypoint("LAKE")->m_strComment = "DRY IN AUGUST";
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, &result, false));
    EXPECT_EQ(result,
              "2 routes were on the GPS receiver already and were not sent again.\n1 waypoint was "
              "on the GPS receiver with other details and was sent again with the map's.\n");
    std::string expected = read;
    const std::string oldLake =
        Sentence("$PHLVWPL,3745.000,N,11931.800,W,0002100,M,LAKE,GOOD WATER,a");
    ASSERT_NE(expected.find(oldLake), std::string::npos);
    expected.replace(expected.find(oldLake), oldLake.size(),
                     Sentence("$PHLVWPL,3745.000,N,11931.800,W,0006890,F,LAKE,DRY IN AUGUST,a"));
    EXPECT_EQ(ReadText(drive / kRouteFile), expected);

    Clear();
    EXPECT_TRUE(link->HalvorenDownloadRoutes(nullptr, false));
    EXPECT_THAT(Routes(), ElementsAre("ASCENT: TRAILHEAD CAMP LAKE", "RIDGE: PASS SUMMIT"));
    EXPECT_EQ(doc.FindWaypoint("LAKE")->m_strComment, "DRY IN AUGUST");
}

// Mends a hand-made Summit that went nowhere: it was taken for the file's own SUMMIT on its spot,
// though the two differ in all but the name, and a Roventa that takes small letters keeps a name
// in its letter case. It goes beside SUMMIT under its own name, which the file keeps as it is.
TEST_F(RoventaTest, AWaypointWhoseNameTheFileHoldsInOtherLettersGoesBesideIt) {
    prefs.GPSSettings.AcceptedChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    storage.poiExportMode = UsbExportMode::AddToFile;
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(nullptr));
    const CGeoPoint spot = doc.FindWaypoint("SUMMIT")->GetPosition();
    Clear();
    doc.AddWaypoint("Summit", spot, 8800, 0, "Cairn", true);
    const std::string read = ReadText(drive / kPoiFile);
    ASSERT_THAT(read, EndsWith(kEnd));
    const std::string added = read.substr(0, read.size() - kEnd.size()) +
                              Sentence("$PHLVWPL,3746.200,N,11930.000,W,0008800,F,Summit,Cairn,a") +
                              kEnd;
    for (const char* said :
         {"1 of 1 waypoints were uploaded to Halvoren.\n",
          "1 waypoint was on the GPS receiver already and was not sent again.\n"}) {
        result.clear();
        EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
        EXPECT_EQ(result, said);
        EXPECT_EQ(ReadText(drive / kPoiFile), added);
        EXPECT_THAT(WaypointNames(), ElementsAre("Summit"));
    }
    storage.poiImportMode = UsbImportMode::OneFile;
    storage.poiFile = drive / kPoiFile;
    result.clear();
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    // The map tells names in any letter case, so both are its Summit, which keeps its values.
    EXPECT_EQ(result,
              "6 of 6 waypoints were successfully imported.\n2 of them were on the map already, so "
              "4 were added.\n");
    EXPECT_THAT(WaypointNames(), ElementsAre("Summit", "TRAILHEAD", "CAMP", "LAKE", "PASS"));
    EXPECT_EQ(doc.FindWaypoint("Summit")->GetElevationFeet(), 8800);
    EXPECT_EQ(doc.FindWaypoint("Summit")->m_strComment, "Cairn");
}

// Mends a result that named a waypoint as gone under a name of its own when the file held it
// already under its whole name, longer than the names the model takes.
TEST_F(RoventaTest, AWaypointHeldUnderItsWholeNameIsNotCalledRenamed) {
    prefs.GPSSettings.MaxWaypointChars = 8;
    storage.poiExportMode = UsbExportMode::AddToFile;
    drive.Write(kPoiFile, "$PHLVWPL,3730.000,N,11930.000,W,,,WATERFALL,,a\r\n" + kEnd);
    AddWaypoint("WATERFALL");
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
    EXPECT_EQ(result, "1 waypoint was on the GPS receiver already and was not sent again.\n");
    EXPECT_THAT(WaypointNames(), ElementsAre("WATERFALL"));
}

// Before, a document that had not taken the file's names, such as one read anew from its GPX file,
// was given them without a word where the file held its waypoints already: CAMP became CAMP-1,
// and the result said only that it was on the receiver already. A read back finds the waypoint by
// the file's name as it is, so the document keeps its own.
TEST_F(RoventaTest, AWaypointThatTheFileHoldsAlreadyKeepsItsNameInTheDocument) {
    storage.poiExportMode = UsbExportMode::AddToFile;
    drive.Write(kPoiFile,
                Poi("CAMP") + "\r\n$PHLVWPL,3730.000,N,11930.000,W,,,CAMP-1,,a\r\n" + kEnd);
    AddWaypoint("CAMP");
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
    EXPECT_EQ(result, "1 waypoint was on the GPS receiver already and was not sent again.\n");
    EXPECT_THAT(WaypointNames(), ElementsAre("CAMP"));
}

// A receiver keeps places to its own precision only, so a waypoint that it holds within that
// distance is the document's waypoint; a step beyond it is another waypoint of the same name.
TEST_F(RoventaTest, AWaypointIsHeldAlreadyOnlyWithinTheReceiversPrecision) {
    const uint32_t precision = GetReceiverTraits().samePlaceFeet;
    ASSERT_EQ(precision, 7u);
    const struct {
        double feetAway;
        bool held;
        const char* name;
    } cases[] = {{0, true, "CAMP"}, {7.5, true, "CAMP"}, {8.5, false, "CAMP-1"}};
    for (const auto& each : cases) {
        Clear();
        CKestWaypoint* camp = AddWaypoint("CAMP", each.feetAway);
        ASSERT_EQ(GetDistanceFeet(Place(), camp->GetPosition()),
                  static_cast<uint32_t>(each.feetAway));
        CReceiverNames names({{"CAMP", GpsPoint{.name = "CAMP", .position = Place()}}}, false,
                             SentenceNameForm());
        EXPECT_EQ(names.IsHeld(*camp), each.held) << each.feetAway;
        EXPECT_EQ(names.NameOf(*camp), each.name) << each.feetAway;
    }
}

// A copy that the receiver holds under whichever name an upload gave the waypoint, its own, one
// with a suffix or a number, is that waypoint's. With other details it goes again under that name,
// so the receiver's copy takes them: it takes no new place and is not called held.
TEST_F(RoventaTest, AWaypointHeldWithOtherDetailsGoesAgainUnderTheNameHeld) {
    const std::vector<CKestWaypoint*> waypoints{AddWaypoint("CAMP", 0, 7000),
                                                AddWaypoint("Camp", 3000, 7000),
                                                AddWaypoint("Đ", 6000, 7000)};
    // The receiver's own CAMP-1 lies elsewhere; 002 was given when the map had a 001 of its own.
    const char* const heldNames[] = {"CAMP", "CAMP-2", "002"};
    const struct {
        int feet;
        const char* comment;
        bool same;
    } cases[] = {{7000, "", true}, {6999, "", false}, {7000, "OLD", false}};
    for (const auto& each : cases) {
        CReceiverNames::Holdings held{{"CAMP-1", GpsPoint{.position = Place(0, 9000)}}};
        for (size_t i = 0; i < waypoints.size(); ++i) {
            held[heldNames[i]] = GpsPoint{.name = heldNames[i],
                                          .position = waypoints[i]->GetPosition(),
                                          .elevationFeet = each.feet,
                                          .comment = each.comment};
        }
        CReceiverNames names(held, false, SentenceNameForm([](const auto& waypoint) {
                                 return KeptWaypoint(waypoint, true);
                             }));
        for (size_t i = 0; i < waypoints.size(); ++i) {
            EXPECT_EQ(names.NameOf(*waypoints[i]), heldNames[i]);
            EXPECT_EQ(names.IsHeld(*waypoints[i]), each.same) << heldNames[i];
            EXPECT_EQ(names.IsSentAgain(*waypoints[i]), !each.same) << heldNames[i];
            EXPECT_FALSE(names.TakesNewPlace(*waypoints[i])) << heldNames[i];
        }
        EXPECT_EQ(DescribeNamesGiven(names, waypoints),
                  each.same ? "3 waypoints were on the GPS receiver already and were not sent "
                              "again.\n"
                            : "3 waypoints were on the GPS receiver with other details and were "
                              "sent again with the map's.\n");
    }
}

TEST_F(RoventaTest, AFullDriveLeavesTheFileAndTheDocumentAsTheyWere) {
    storage.poiExportMode = UsbExportMode::AddToFile;
    AddWaypoint("CAMP");
    const std::string before = ReadText(drive / kPoiFile);
    prompts.AllowOtherMessages();
    ForEachFailingWrite([&] { return link->HalvorenUploadWaypoints(false, &result); },
                        [&] {
                            EXPECT_EQ(ReadText(drive / kPoiFile), before);
                            EXPECT_THAT(WaypointNames(), ElementsAre("CAMP"));
                            EXPECT_TRUE(prompts.Messages().back().text.contains("disk is full"));
                        });
    // The file holds a CAMP of its own.
    EXPECT_EQ(result,
              "1 of 1 waypoints were uploaded to Halvoren.\n1 waypoint went under a name of its "
              "own, which the GPS receiver needs, and took it in the map: CAMP as CAMP-1.\n");
}

// Mends a read into an empty document of a drive that holds a track's points among its waypoints,
// as an upload of a track read as waypoints leaves it: each point came twice, once from the point
// file without its time and once from the track log under a number of its own.
TEST_F(RoventaTest, ATrackPointThatTheDriveHoldsAsAWaypointArrivesOnceWithItsTime) {
    ASSERT_TRUE(link->HalvorenDownloadTracks(nullptr, true, false));
    std::vector<std::pair<CGeoPoint, int64_t>> points;
    for (const CKestWaypoint* waypoint : root.m_lstWaypoints)
        points.emplace_back(waypoint->GetPosition(), waypoint->m_tTime);
    ASSERT_EQ(points.size(), 20u);
    storage.poiExportMode = UsbExportMode::AddToFile;
    ASSERT_TRUE(link->HalvorenUploadWaypoints(false, nullptr));

    const struct {
        TrackChoice choice;
        const char* tracksSaid;
    } cases[] = {
        {{true, true},
         "20 track points were among the GPS receiver's waypoints, which took their "
         "times, and got no others.\n"},
        {{true, false},
         "20 track points were among the GPS receiver's waypoints, which took "
         "their times, and got no others.\n"},
        // A waypoint marks only the start of the track.
        {{false, true},
         "1 track point was among the GPS receiver's waypoints, which took its "
         "time, and got no other.\n"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "as waypoints " << each.choice.asWaypoints
                                        << ", as routes " << each.choice.asRoutes);
        Clear();
        Open();
        EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
        EXPECT_TRUE(link->HalvorenDownloadRoutes(&result, true));
        EXPECT_TRUE(
            link->HalvorenDownloadTracks(&result, each.choice.asWaypoints, each.choice.asRoutes));
        EXPECT_EQ(root.m_lstWaypoints.size(), 25u);
        const QString tracksSaid =
            QString("20 of 20 track points were successfully imported.\n") + each.tracksSaid;
        EXPECT_TRUE(result.endsWith(tracksSaid)) << result.toStdString();
        EXPECT_EQ(Tracks(), each.choice.asRoutes ? std::vector{20} : std::vector<int>{});
        for (const auto& [position, time] : points) {
            std::vector<int64_t> times;
            for (const CKestWaypoint* waypoint : root.m_lstWaypoints) {
                if (waypoint->GetPosition() == position) times.push_back(waypoint->m_tTime);
            }
            // As routes alone, only the point that begins the track is read from the log as a
            // waypoint; the others keep what the point file gives.
            const bool timed = each.choice.asWaypoints || position == points.front().first;
            EXPECT_THAT(times, ElementsAre(timed ? time : kNoTime));
        }
        EXPECT_EQ(doc.FindWaypoint("CAMP")->m_tTime, kNoTime);
    }
}

}  // namespace
}  // namespace kest::test
