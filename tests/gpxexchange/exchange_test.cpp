/*
 * Sends GPX text to a handheld database and takes it back, comparing the outline, the column
 * texts, the counts of stored objects and the report of the send. Many tests go through the
 * connection that SetUp opens; others open a handle of their own on the same volume to add, change
 * or count objects, or run hlvCRuzGpx directly and read its tallies. What one send stores is still
 * there for the next in the same test, and many expectations rest on that; StartAfresh is the way
 * to an empty volume. The skips, counts and report belong to the last send.
 */
#include "exchange_fixture.h"
#include "gpxexchange/ruz_gpx.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "support/build_tree.h"
#include "support/damage.h"
#include "support/failing_write.h"

namespace kest::tracklane {
namespace {

using testing::HasSubstr;
using testing::Not;

// Connects before each test with the layout that the base's constructor wrote. A test that needs
// another layout derives from LocalDatabase directly and calls Connect itself.
class Exchange : public LocalDatabase {
protected:
    void SetUp() override { ASSERT_EQ(Connect(), kResultOk); }

    /// Connects again, to an empty volume.
    void StartAfresh() const {
        DisconnectRuzVl();
        std::filesystem::remove(m_folder / "volume.ruz");
        ASSERT_EQ(Connect(), kResultOk);
    }

    /// What an import did on a handle of its own, whose key conflicts keep what is stored.
    struct ImportKeepingStored {
        int conflicts = 0;
        ExchangeTallies tallies;
    };
    ImportKeepingStored ImportKeepingWhatIsStored(const Path& file) const {
        // The connection is closed first and stays closed afterwards: a caller has to look at the
        // result through Open, as CountStored does, and not through Send or Get.
        DisconnectRuzVl();
        struct ConflictCounter : hlvBCRuzEventHandler {
            Status OnNotification(const hlvCRuzEventArgs& event) override {
                // Skips the object at a key conflict and lets other events pass. The count
                // therefore tells how many objects reached the database and met a stored one,
                // which a repetition settled within the file does not.
                if (event.GetCode() != kKeyConflict) return kOk;
                ++conflicts;
                return kNotifySkip;
            }
            int conflicts = 0;
        } counter;
        const hlvCRuzContext database = Open();
        database.AddHandler(counter);
        hlvCRuzGpx exchange(database);
        EXPECT_TRUE(exchange.ImportA(file.c_str(), kSessionCommit));
        database.RemoveHandler(counter);
        return {counter.conflicts, exchange.Tallies()};
    }
};

// The two flags differ in letter case: the test of a complete geocache expects available, sent as
// 'True', to come back as "True", and archived, sent as 'true', to come back as "False".
std::string Cache(const std::string& id, const std::string& content = "") {
    return "<extensions><gs:cache id='" + id + "' available='True' archived='true'>" + content +
           "</gs:cache></extensions>";
}

// Holds the less regular forms beside the plain ones: a long description of text, CDATA and text
// again with a line break inside, a log that has only its id, and two travel bugs, one named by a
// child element and one by its own text, without a ref. The counts of two logs and two travel bugs
// in the geocache tests refer to these.
const std::string kCacheDetails = R"(
  <gs:name>Old mill</gs:name><gs:placed_by>Ann</gs:placed_by><gs:owner id="7">Ann's club</gs:owner>
  <gs:type>Multi</gs:type><gs:container>Small</gs:container>
  <gs:difficulty>1.5</gs:difficulty><gs:terrain>3</gs:terrain>
  <gs:country>USA</gs:country><gs:state>Oregon</gs:state>
  <gs:short_description html="False">Short</gs:short_description>
  <gs:long_description>a<![CDATA[<b>[x]</b>
]]>z</gs:long_description><gs:encoded_hints>Low</gs:encoded_hints>
  <gs:logs>
    <gs:log id="9"><gs:date>2005-03-12T14:05:09</gs:date><gs:type>Found it</gs:type>
      <gs:finder id="4">Bob</gs:finder><gs:text>Wet</gs:text><gs:log_wpt lat="1.5" lon="2"/></gs:log>
    <gs:log id="8"/>
  </gs:logs>
  <gs:travelbugs>
    <gs:travelbug id="1" ref="TB1"> <gs:name>Frog</gs:name> </gs:travelbug>
    <gs:travelbug id="2">Toad</gs:travelbug>
  </gs:travelbugs>)";

TEST_F(Exchange, ATripComesBackInOrderAndTheMaskChoosesKinds) {
    ASSERT_EQ(Send(Trip()), kResultDone);
    EXPECT_EQ(Outline(Get()), kTripOutline);
    EXPECT_EQ(Outline(Get(0)), kTripOutline);
    // A is missing here although it was sent as a waypoint: the route holds it, and a waypoint of
    // a route is written there, even when the mask leaves routes out.
    EXPECT_EQ(Outline(Get(kMaskWayPoints)), "wpt 2 B");
    EXPECT_EQ(Outline(Get(kMaskRoutes)), "rte R rtept 1 A rtept 3 rtept 4 C");
    // The bounds run from 1 to 4, the latitudes of A, B, C and the route's unnamed point. The
    // track's own points at 5, 6 and 7 do not widen them, though the mask asks for tracks alone.
    EXPECT_THAT(
        Get(kMaskTracks),
        HasSubstr(
            R"(<bounds minlat="1.000000000000" maxlat="4.000000000000" minlon="-120.000000000000" maxlon="-120.000000000000"></bounds></metadata><trk>)"));
    EXPECT_EQ(CountStored<hlvCRuzWayPoint>(), 3);
}

TEST_F(Exchange, AnEmptyDatabaseGivesTheSkeleton) {
    // Called for the file it writes: its return value has lost the tabs and line breaks that are
    // compared here. The expected text ends within the year of the export's time, the part that
    // changes from run to run.
    Get();
    EXPECT_THAT(
        test::ReadText(m_output),
        testing::StartsWith(
            "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\r\n"
            "<gpx xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" version=\"1.1\" "
            "creator=\"RUZ Export\" xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
            "http://www.topografix.com/GPX/1/1/gpx.xsd http://www.groundspeak.com/cache/1/0 "
            "http://www.groundspeak.com/cache/1/0/cache.xsd\" "
            "xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
            "\t<metadata>\r\n\t\t<name>RUZ Export</name>\r\n"
            "\t\t<desc>Exported from RUZ Database</desc>\r\n\t\t<time>20"));
}

TEST_F(Exchange, GdalReadsWhatIsWritten) {
    ASSERT_EQ(Send(Trip("caf\xC3\xA9 &amp; \xF0\x9F\x8C\xB2")), kResultDone);
    Get();
    const std::string read = CaptureOutput(FindSystemProgram("ogrinfo"), {"-al", "-q", m_output},
                                           std::chrono::minutes(2))
                                 .value();
    // The ampersand, sent as an entity, is a plain character again, and the four-byte UTF-8
    // character arrives unbroken. GDAL writes longitude before latitude; it sees the route as one
    // line and the track as a line for each segment.
    EXPECT_THAT(read, HasSubstr("desc (String) = caf\xC3\xA9 & \xF0\x9F\x8C\xB2"));
    EXPECT_THAT(read, HasSubstr("LINESTRING (-120 1,-120 3,-120 4)"));
    EXPECT_THAT(read, HasSubstr("MULTILINESTRING ((-120 7,-120 5),(-120 6))"));
}

TEST_F(Exchange, ElementsReachTheirColumns) {
    // Ten o'clock at two hours ahead of UTC is eight o'clock UTC, so the next constant is the same
    // moment as the export writes it.
    const std::string time = "<time>2005-03-12T10:00:00+02:00</time>";
    const std::string utc = "<time>2005-03-12T08:00:00.000Z</time>";
    const std::string texts = "<cmt>c</cmt><desc>d</desc><src>s</src>";
    const std::string fix =
        "<sat>5</sat><hdop>1</hdop><vdop>2</vdop><pdop>3</pdop><ageofdgpsdata>4</"
        "ageofdgpsdata><dgpsid>6</dgpsid>";
    // A waypoint's elevation of 12.7 comes back as 13 and a track point's as 12.700000. The fix is
    // written in lower case, trailing blanks of a name are dropped, and Flag turns into Crossed
    // Square, the symbol that a waypoint sent without one gets as well. A type inside a link
    // serves as the type of a waypoint or route point, but not as that of the route.
    const std::pair<std::string, std::string> cases[] = {
        {Point("wpt", 1,
               "<ele>12.7</ele>" + time + "<magvar>-3</magvar><geoidheight>9</geoidheight>" +
                   Name("full  ") + texts +
                   "<url>u</url><urlname>n</urlname><sym>zoo</sym><type>t</type><fix>DGPS</fix>" +
                   fix),
         "<ele>13</ele>" + utc + "<magvar>-3</magvar><geoidheight>9</geoidheight>" + Name("full") +
             texts + "<url>u</url><urlname>n</urlname><sym>zoo</sym><type>t</type><fix>dgps</fix>" +
             fix + "<extensions></extensions></wpt>"},
        {Point("wpt", 1,
               Name("link") + "<link "
                              "href='h'><text>x</text><type>a/b</type></link><desc/><sym>Flag</"
                              "sym><ele>1</ele>"),
         "<ele>1</ele>" + Name("link") +
             "<desc></desc><sym>Crossed Square</sym><type>a/b</type><fix>none</fix>"},
        {"<rte>" + texts + "<link><type>x</type></link><number>2</number>" +
             Point("rtept", 1, "<ele>5</ele>" + time) +
             Point("rtept", 2, time + Name("timed") + "<link href='h'><type>a/b</type></link>") +
             "</rte>",
         Name("R01") + texts +
             "<number>2</number><extensions></extensions><rtept lat=\"1.000000000000\" "
             "lon=\"-120.000000000000\"><ele>5</ele>" +
             utc + "</rtept><rtept lat=\"2.000000000000\" lon=\"-120.000000000000\">" + utc +
             Name("timed") + "<sym>Crossed Square</sym><type>a/b</type>"},
        {"<trk><type>t</type><trkseg>" +
             Point("trkpt", 1, "<speed>2</speed>" + time + "<ele>12.7</ele>") + "</trkseg></trk>",
         Name("T01") +
             "<type>t</type><extensions></extensions><trkseg><trkpt lat=\"1.000000000000\" "
             "lon=\"-120.000000000000\"><ele>12.700000</ele>" +
             utc + "<speed>2.000000</speed></trkpt></trkseg>"},
    };
    for (const auto& [sent, expected] : cases) {
        ASSERT_EQ(Send(Gpx(sent)), kResultDone) << sent;
        EXPECT_THAT(Get(), HasSubstr(expected));
    }
}

// The file says that it is GPX 1.1, and readers that check it against that schema refused one where
// a point's elevation followed its texts: every point with an elevation and a type, a symbol or a
// comment. Each real file, sent to the handheld and taken back, and a waypoint and a route point
// with every field of the schema, as they are written: no url, urlname or speed.
TEST_F(Exchange, TheHandheldsOwnFilesFollowTheirSchema) {
    const Path files = test::SourceDir() / "tests/support/gpx_files";
    const std::string every =
        "<ele>12.7</ele><time>2005-03-12T10:00:00Z</time><magvar>3</magvar><geoidheight>9</"
        "geoidheight>" +
        Name("full") +
        "<cmt>c</cmt><desc>d</desc><src>s</src><sym>zoo</sym><type>t</type><fix>dgps</fix><sat>5</"
        "sat><hdop>1</hdop><vdop>2</vdop><pdop>3</pdop><ageofdgpsdata>4</ageofdgpsdata><dgpsid>6</"
        "dgpsid>";
    std::vector<std::pair<std::string, std::string>> sent = {
        {"every field",
         Gpx(Point("wpt", 1, every) + "<rte>" +
             Point("rtept", 2, "<ele>5</ele><time>2005-03-12T10:00:00Z</time>") +
             Point("rtept", 3, "<ele>5</ele><fix>3d</fix><sat>4</sat>") + "</rte>")}};
    for (const auto& file : std::filesystem::directory_iterator(files)) {
        if (file.path().extension() == ".gpx")
            sent.emplace_back(file.path().filename(), test::ReadText(file.path()));
    }
    // Each file on a volume of its own: together, every export would write all files before it.
    for (const auto& [name, gpx] : sent) {
        StartAfresh();
        ASSERT_THAT(Send(gpx), testing::AnyOf(kResultDone, kResultDoneWithSkips)) << name;
        Get();
        EXPECT_TRUE(CaptureOutput(FindSystemProgram("xmllint"),
                                  {"--noout", "--schema", files / "gpx.xsd", m_output},
                                  std::chrono::minutes(1)))
            << name;
    }
}

// Taken as they come, a CDATA section would give an empty description, and an empty one would
// take the text of the link before it.
TEST_F(Exchange, ADescriptionIsAllItsOwnElementHoldsAndNothingElse) {
    // The single bracket in a]b must not end the CDATA section, and the section inside the
    // multimedia element must not reach the description. Each expected text runs from the name
    // through the description to the elements after it, so that text added or lost at either end
    // of the description shows.
    const std::pair<std::string, std::string> cases[] = {
        {Name("cdata") + "<desc><![CDATA[a]b]]></desc><multimedia><data><![CDATA[QUJD]]></data>" +
             "</multimedia>",
         Name("cdata") + "<desc>a]b</desc><sym>Crossed Square</sym><extensions>"},
        {Name("empty") + "<link href='h'><text>x</text></link><desc/>",
         Name("empty") + "<desc></desc><sym>Crossed Square</sym><extensions>"},
    };
    for (const auto& [sent, expected] : cases) {
        ASSERT_EQ(Send(Gpx(Point("wpt", 1, sent))), kResultDone) << sent;
        EXPECT_THAT(Get(), HasSubstr(expected));
    }
}

// The nearest metre is taken, and a half goes away from zero: 139.90 gives 140, 139.49 gives 139
// and -0.5 gives -1. Cutting the decimals would give 139 for the first, 0 for -0.5 and -12 for
// -12.7, so the negative values show the difference as well.
TEST_F(Exchange, WaypointElevationsAreRoundedToTheMetreNotCut) {
    const std::pair<std::string, std::string> cases[] = {
        {"139.90", "140"}, {"139.49", "139"}, {"-0.5", "-1"}, {"-12.7", "-13"}, {"8848", "8848"}};
    std::string points;
    for (size_t i = 0; i < std::size(cases); ++i) {
        points += Point("wpt", static_cast<int>(i + 1),
                        Name("e" + std::to_string(i)) + "<ele>" + cases[i].first + "</ele>");
    }
    ASSERT_EQ(Send(Gpx(points)), kResultDone);
    const std::string stored = Get();
    for (const auto& [sent, kept] : cases) {
        EXPECT_THAT(stored, HasSubstr("<ele>" + kept + "</ele>")) << sent;
    }
}

TEST_F(Exchange, ANameIsWrittenOncePerFile) {
    // With the mode that refuses conflicts, a repeated name that reached the database would fail
    // the send, so repetitions have to be settled within the file. The second A and the geocache
    // named a are dropped, which makes the two skips; a beside A is a different name. The second N
    // is written at 6, where the first stands. The route point at 8 keeps its place but loses its
    // name and its geocache. Unnamed points keep their order, and a route without points is still
    // stored.
    ASSERT_EQ(
        Send(Gpx(Point("wpt", 1, Name("A")) + Point("wpt", 2, Name("A")) +
                 Point("wpt", 3, Name("a")) + Point("wpt", 9, Name("a") + Cache("GC1")) + "<rte>" +
                 Name("R") + Point("rtept", 4) + Point("rtept", 5) + Point("rtept", 6, Name("N")) +
                 Point("rtept", 7, Name("N")) + Point("rtept", 8, Name("a") + Cache("GC2")) +
                 "</rte>" + "<rte>" + Name("Bare") + Point("rtept", 3) + Point("rtept", 2) +
                 Point("rtept", 1) + "</rte><rte>" + Name("Empty") + "</rte>"),
             kConflictRefuse),
        kResultDoneWithSkips);
    EXPECT_EQ(Outline(Get()),
              "wpt 1 A wpt 3 a rte R rtept 4 rtept 5 rtept 6 N rtept 6 N rtept 8 rte Bare rtept 3 "
              "rtept 2 rtept 1 rte Empty");
    EXPECT_EQ(CountStored<hlvCRuzGeoCache>(), 0);
    // The second A and the geocache of a were stored nowhere, and the second N was moved to the
    // first, and none of it was said.
    EXPECT_EQ(GetSkippedBySendGpxToRuzVl(), 2);
    EXPECT_EQ(Report(),
              "2 waypoints were not stored, for the file has an earlier one of the same name: "
              "\"A\", \"a\".\n"
              "1 route point stands at the earlier waypoint of the same name, not where the file "
              "puts it: \"N\".");
}

// Ten tracks without a name arrived as one, and of routes Loop, Loop and two without a name, two
// came; each that was lost was reported as sent. A later one of a name is numbered past the names
// that the handheld holds, such as the user's own Loop-1, unless the handheld's route of the name
// begins where this one does, as an earlier send of the same file left it: so each send gives it
// the same name. Before, the second Loop was taken for the user's Loop-1.
TEST_F(Exchange, EveryRouteAndTrackArrivesUnderANameOfItsOwnAndRenamingsAreTold) {
    // The handheld first gets a Loop-1 that begins at latitude 1 and a T02, so that the file sent
    // next, whose routes begin at 2, runs into names that are taken.
    ASSERT_EQ(Send(Gpx("<rte>" + Name("Loop-1") + Point("rtept", 1) + "</rte><trk>" + Name("T02") +
                       "<trkseg>" + Point("trkpt", 1) + "</trkseg></trk>")),
              kResultDone);
    std::string routes;
    for (const char* name : {"Loop", "Loop", "", "", "Loop"})
        routes += "<rte>" + Name(name) + Point("rtept", 2) + "</rte>";
    std::string tracks;
    for (int i = 0; i < 3; ++i)
        tracks += "<trk><trkseg>" + Point("trkpt", 3 + i) + "</trkseg></trk>";
    ASSERT_EQ(Send(Gpx(routes + tracks)), kResultDone);
    EXPECT_EQ(CountStored<hlvCRuzRoute>(), 6);
    EXPECT_EQ(CountStored<hlvCRuzTrack>(), 4);
    // The first Loop keeps its name; for the second, Loop-1 is held and begins elsewhere, so it
    // becomes Loop-2, and the third Loop-3. A route without a name takes its place in the file as
    // its number, so the third and fourth are R03 and R04. The tracks are numbered in the same
    // way, but T02 is held, and the second one becomes T02-1.
    const std::string stored =
        "rte Loop-1 rtept 1 rte Loop rtept 2 rte Loop-2 rtept 2 rte R03 rtept 2 rte R04 rtept 2 "
        "rte Loop-3 rtept 2 trk T02 trkseg trkpt 1 trk T01 trkseg trkpt 3 trk T02-1 trkseg trkpt "
        "4 trk T03 trkseg trkpt 5";
    EXPECT_EQ(Outline(Get(kMaskRoutes | kMaskTracks)), stored);
    EXPECT_EQ(
        Report(),
        "Route \"Loop\" is stored as \"Loop-2\", for the file has another route of that name.\n"
        "A route without a name is stored as \"R03\".\n"
        "A route without a name is stored as \"R04\".\n"
        "Route \"Loop\" is stored as \"Loop-3\", for the file has another route of that name.\n"
        "A track without a name is stored as \"T01\".\n"
        "A track without a name is stored as \"T02-1\".\n"
        "A track without a name is stored as \"T03\".");
    // Before, each send of the same routes stored the later Loops again, as "Loop-3", "Loop-4"...
    std::string loops;
    for (int i = 0; i < 3; ++i) loops += "<rte>" + Name("Loop") + Point("rtept", 2) + "</rte>";
    for (int again = 0; again < 2; ++again) {
        // The held Loop, Loop-2 and Loop-3 begin where these three do, so each is matched with its
        // own and nothing is added.
        ASSERT_EQ(Send(Gpx(loops)), kResultDoneWithSkips);
        EXPECT_EQ(Outline(Get(kMaskRoutes | kMaskTracks)), stored);
        EXPECT_THAT(Report(), Not(HasSubstr("is stored as")));
    }

    // A message box has no scroll bar.
    std::string many;
    // Routes without a name are not matched by where they begin: the third of these starts at 2,
    // like the held R03, and is still stored, which makes 6 and 25, or 31. The report names the
    // first 20 and counts the other 5.
    for (int i = 0; i < 25; ++i) many += "<rte>" + Point("rtept", i) + "</rte>";
    ASSERT_EQ(Send(Gpx(many)), kResultDone);
    EXPECT_EQ(CountStored<hlvCRuzRoute>(), 31);
    EXPECT_THAT(Report(), testing::EndsWith("\"R20\".\nAnd 5 more of these."));
}

// Tracks are named as routes are: the user's own Walk-1 begins elsewhere, the earlier send's
// Walk-2 where the file's second Walk does.
TEST_F(Exchange, ALaterTrackOfANameNeverTakesTheHandheldsOwn) {
    ASSERT_EQ(
        Send(Gpx("<trk>" + Name("Walk-1") + "<trkseg>" + Point("trkpt", 1) + "</trkseg></trk>")),
        kResultDone);
    std::string walks;
    // Both Walks begin at 6 and the held Walk-1 at 1. The first round makes Walk and Walk-2; in
    // the second each finds its own held, and the outline stays as it was.
    for (int i = 0; i < 2; ++i)
        walks += "<trk>" + Name("Walk") + "<trkseg>" + Point("trkpt", 6) + "</trkseg></trk>";
    for (int send = 0; send < 2; ++send) {
        Send(Gpx(walks));
        EXPECT_EQ(Outline(Get(kMaskTracks)),
                  "trk Walk-1 trkseg trkpt 1 trk Walk trkseg trkpt 6 trk Walk-2 trkseg trkpt 6")
            << send;
    }
}

/// "waypoints routes tracks" that the last send stored, and whether their sum came back.
std::string StoredCounts() {
    // They start at -1 so that a count which the call leaves unset shows in the text and is not
    // taken for zero.
    int32_t wayPoints = -1;
    int32_t routes = -1;
    int32_t tracks = -1;
    const int32_t sum = GetStoredBySendGpxToRuzVl(&wayPoints, &routes, &tracks);
    return std::to_string(wayPoints) + " " + std::to_string(routes) + " " + std::to_string(tracks) +
           (sum == wayPoints + routes + tracks ? "" : " wrong sum");
}

// The program said how many objects its file had, whatever the handheld took, and named what the
// handheld kept in Windows-1252, which made "?aga vrh" of "Čaga vrh".
TEST_F(Exchange, ASendCountsWhatItStoredAndNamesWhatItKeptInTheHandheldsLetters) {
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow:
    // joined, the first a of "aga" would become part of the escape.
    const std::string caga =
        "\xC4\x8C"
        "aga vrh";
    const std::string newAndHeld = Gpx(Point("wpt", 8, Name(caga)) + Point("wpt", 1, Name("A")));
    const struct {
        std::string file;
        int32_t result;
        const char* stored;
        std::string report;
    } sends[] = {
        // A, B and C, C only as a route point; the route point without a name is no waypoint.
        {Trip(), kResultDone, "3 1 1", ""},
        {newAndHeld, kResultDoneWithSkips, "1 0 0",
         "1 waypoint was not stored, for the handheld has one of the same name, which it keeps: "
         "\"A\"."},
        {newAndHeld, kResultDoneWithSkips, "0 0 0",
         "2 waypoints were not stored, for the handheld has one of the same name, which it keeps: "
         "\"" +
             caga + "\", \"A\"."},
        {"<gpx><wpt lat='1'><name>" + caga + "</name></wpt></gpx>", kResultJobFailed, "0 0 0",
         "Empty coordinate.\nLineNumber:0 Position:18 Line:'<gpx><wpt lat='1'>'."},
    };
    // The order of the rows matters. Trip stores A, which the second row then meets while its
    // other waypoint is new; the third sends the same file again and finds both held. The last row
    // lacks a longitude: it fails, and its counts are zero, not those of the send before.
    for (const auto& send : sends) {
        EXPECT_EQ(Send(send.file), send.result) << send.file;
        EXPECT_EQ(StoredCounts(), send.stored) << send.file;
        EXPECT_EQ(Report(), send.report) << send.file;
    }
    EXPECT_EQ(GetStoredBySendGpxToRuzVl(nullptr, nullptr, nullptr), 0);
}

TEST_F(Exchange, ASecondSendFollowsTheConflictMode) {
    ASSERT_EQ(Send(Trip()), kResultDone);
    EXPECT_EQ(Send(Trip("new"), kConflictKeepExisting), kResultDoneWithSkips);
    // The route, the track and the waypoints A, B and C; the route's unnamed point is not counted
    // on its own.
    EXPECT_EQ(GetSkippedBySendGpxToRuzVl(), 5);
    EXPECT_EQ(Report(),
              "Route \"R\" was not stored: the handheld has one of that name, which it keeps.\n"
              "Track \"T\" was not stored: the handheld has one of that name, which it keeps.\n"
              "3 waypoints were not stored, for the handheld has one of the same name, which it "
              "keeps: \"A\", \"B\", \"C\".");
    EXPECT_EQ(Send(Trip("new"), kConflictRefuse), kResultJobFailed);
    EXPECT_EQ(Outline(Get()), kTripOutline);
    // Three route points and three track points, as after the first send: neither the send with
    // skips nor the refused one left points behind.
    EXPECT_EQ(CountStored<hlvCRuzViaPoint>(), 3);
    EXPECT_EQ(CountStored<hlvCRuzTrackPoint>(), 3);

    const std::string changed = Gpx(Point("wpt", 2, Name("B") + "<desc>new</desc>"));
    // Using what is stored counts as done, without a skip, though the new description is not
    // taken; overwriting takes it. Either way B stays one waypoint.
    EXPECT_EQ(Send(changed, kConflictUseExisting), kResultDone);
    EXPECT_THAT(Get(), HasSubstr("<desc>old</desc>"));
    EXPECT_EQ(Send(changed, kConflictOverwrite), kResultDone);
    EXPECT_THAT(Get(), HasSubstr("<desc>new</desc>"));
    EXPECT_EQ(Outline(Get()), kTripOutline);
}

// A second send of the same geocaches meets them in the database. Their logs and travel bugs,
// kept when the geocache itself is not, would belong to no geocache and pile up with every send.
TEST_F(Exchange, AGeocacheComesBackCompleteAndSurvivesItsOwnExport) {
    // Owner 7 comes again under another name than in kCacheDetails, Ann's team for Ann's club. One
    // owner is stored for both geocaches and bears the later name, which is why the first geocache
    // is expected with Ann's team. The equal country and state share one address in the same way.
    const std::string sameOwner =
        "<gs:owner id='7'>Ann's "
        "team</gs:owner><gs:country>USA</gs:country><gs:state>Oregon</gs:state>";
    ASSERT_EQ(Send(Gpx(Point("wpt", 1, Name("GC1") + Cache("11", kCacheDetails)) +
                       Point("wpt", 2, Name("GC2") + Cache("12", sameOwner)))),
              kResultDone);
    // The text is written with the short prefix and then given the one that the export uses. Some
    // values return changed: difficulty and terrain get six decimals, the log's date gets
    // milliseconds and a Z, the short description is marked html="True", and the line break in the
    // long one becomes a character reference.
    const std::string expected = std::regex_replace(
        "<extensions><gs:cache id=\"11\" available=\"True\" archived=\"False\" "
        "xmlns:groundspeak=\"http://www.groundspeak.com/cache/1/0/\"><gs:name>Old mill</gs:name>"
        "<gs:placed_by>Ann</gs:placed_by><gs:owner id=\"7\">Ann&apos;s team</gs:owner>"
        "<gs:type>Multi</gs:type><gs:container>Small</gs:container>"
        "<gs:difficulty>1.500000</gs:difficulty><gs:terrain>3.000000</gs:terrain>"
        "<gs:country>USA</gs:country><gs:state>Oregon</gs:state>"
        "<gs:short_description html=\"True\">Short</gs:short_description>"
        "<gs:long_description html=\"True\">a&lt;b&gt;[x]&lt;/b&gt;&#x000A;z</gs:long_description>"
        "<gs:encoded_hints>Low</gs:encoded_hints><gs:logs><gs:log id=\"9\">"
        "<gs:date>2005-03-12T14:05:09.000Z</gs:date><gs:type>Found it</gs:type>"
        "<gs:finder id=\"4\">Bob</gs:finder><gs:text encoded=\"False\">Wet</gs:text>"
        "<gs:log_wpt lat=\"1.500000000000\" lon=\"2.000000000000\"></gs:log_wpt></gs:log>"
        "<gs:log id=\"8\"></gs:log></gs:logs><gs:travelbugs>"
        "<gs:travelbug id=\"1\" ref=\"TB1\">Frog</gs:travelbug>"
        "<gs:travelbug id=\"2\" ref=\"\">Toad</gs:travelbug></gs:travelbugs></gs:cache>",
        std::regex("gs:"), "groundspeak:");
    EXPECT_THAT(Get(), HasSubstr(expected));
    EXPECT_EQ(CountStored<hlvCRuzGeoCacheOwner>(), 1);
    EXPECT_EQ(CountStored<hlvCRuzAddress>(), 1);
    EXPECT_EQ(Outline(Get(kMaskWayPoints)), "");

    const std::string exported = Get();
    StartAfresh();
    // On the empty volume even the mode that refuses conflicts takes the export, so the file does
    // not conflict with itself. The second send meets both geocaches in the database; two logs and
    // two travel bugs afterwards, not four, show that nothing piled up.
    ASSERT_EQ(Send(exported, kConflictRefuse), kResultDone);
    ASSERT_EQ(Send(exported), kResultDone);
    EXPECT_THAT(Get(), HasSubstr(expected));
    EXPECT_EQ(Outline(Get()), "wpt 1 GC1 wpt 2 GC2");
    EXPECT_EQ(CountStored<hlvCRuzGeoCacheLog>(), 2);
    EXPECT_EQ(CountStored<hlvCRuzTravelBug>(), 2);
}

TEST_F(Exchange, AGeocacheOfARouteIsWrittenOnlyThere) {
    // GC1 stands in the file twice, at 1 as a waypoint and at 9 in the route. The waypoint's place
    // holds, so the route's point is expected at 1, and no waypoint is written apart from the
    // route.
    const std::string file =
        Gpx(Point("wpt", 1, Name("GC1") + Cache("11")) + "<rte>" + Name("R") +
            Point("rtept", 9, Name("GC1") + Cache("11")) +
            Point("rtept", 2, Name("GC2") + Cache("12", kCacheDetails)) + "</rte>");
    ASSERT_EQ(Send(file), kResultDone) << Report();
    ASSERT_EQ(Send(file), kResultDoneWithSkips);
    EXPECT_EQ(Report(),
              "Route \"R\" was not stored: the handheld has one of that name, which it keeps.");
    EXPECT_EQ(Outline(Get()), "rte R rtept 1 GC1 rtept 2 GC2");
    EXPECT_THAT(Get(), testing::ContainsRegex("cache id=\"11\".*cache id=\"12\".*Frog"));
}

// Kept, a geocache whose waypoint a conflict dropped would have no position, and every later
// export of the handheld's geocaches would fail on it.
TEST_F(Exchange, AGeocacheThatLosesItsWaypointToAConflictIsNotKept) {
    ASSERT_EQ(Send(Gpx(Point("wpt", 1, Name("A")))), kResultDone);
    ASSERT_EQ(Send(Gpx(Point("wpt", 2, Name("A") + Cache("11", kCacheDetails)))), kResultDone);
    EXPECT_EQ(Outline(Get()), "wpt 1 A");
    EXPECT_EQ(CountStored<hlvCRuzGeoCache>(), 0);
    EXPECT_EQ(CountStored<hlvCRuzGeoCacheLog>(), 0);
    EXPECT_EQ(CountStored<hlvCRuzTravelBug>(), 0);
}

TEST_F(Exchange, AGeocacheWhoseWaypointIsNotStoredLeavesItsNameToTheNextWaypoint) {
    ASSERT_EQ(Send(Gpx(Point("wpt", 1, Name("A")))), kResultDone);
    // Two conflicts mean that both waypoints named A were written. Had the geocache's one used up
    // the name, the plain A would have been dropped as a repetition within the file, and one
    // conflict would have been counted.
    const ImportKeepingStored again = ImportKeepingWhatIsStored(m_folder.Write(
        "again.gpx", Gpx(Point("wpt", 2, Name("A") + Cache("11")) + Point("wpt", 3, Name("A")))));
    // The plain waypoint is written too, and meets the stored A in its turn.
    EXPECT_EQ(again.conflicts, 2);
    EXPECT_EQ(CountStored<hlvCRuzWayPoint>(), 1);
    EXPECT_EQ(CountStored<hlvCRuzGeoCache>(), 0);
}

// Kept, the segment of a route that a conflict dropped belonged to no route, and its points stayed
// in the database; and the route was counted as imported.
TEST_F(Exchange, ARouteThatAConflictDropsLeavesNoSegmentAndIsNotCounted) {
    ASSERT_EQ(Send(Trip()), kResultDone);
    const ImportKeepingStored again =
        ImportKeepingWhatIsStored(m_folder.Write("again.gpx", Trip()));
    EXPECT_EQ(again.tallies.routes, 0);
    EXPECT_EQ(again.tallies.routeSegments, 0);
    EXPECT_EQ(again.tallies.tracks, 0);
    EXPECT_EQ(CountStored<hlvCRuzRouteSegment>(), 1);
    EXPECT_EQ(CountStored<hlvCRuzViaPoint>(), 3);
}

TEST_F(Exchange, AFaultyFileStoresNothingAndLeavesTheConnectionUsable) {
    // Each stands after a valid waypoint, which must not stay either. A waypoint needs both
    // coordinates, and a track point that has only one is refused as well; February 30 is no date;
    // a geocache and a log need an id, and an owner's may not be negative; the open rte is cut off
    // by the end of gpx. The last name is built with its length, 6, because a plain literal would
    // end at its NUL.
    const std::string faults[] = {
        "<wpt/>",
        "<wpt lat='1'/>",
        Point("wpt", 1, Name("X") + "<fix>4d</fix>"),
        Point("wpt", 1, Name("X") + "<time>2005-02-30</time>"),
        Point("wpt", 1, Name("X") + "<cache available='True'/>"),
        Point("wpt", 1, Name("X") + Cache("1", "<owner id='-1'/>")),
        Point("wpt", 1, Name("X") + Cache("1", "<logs><log/></logs>")),
        "<trk><trkseg><trkpt lon='1'/></trkseg></trk>",
        "<rte>",
        // These mend names that were cut at a NUL, so that "Camp" took both points.
        Point("wpt", 2, Name("Camp&#0;A")) + Point("wpt", 3, Name("Camp&#x0;B")),
        Point("wpt", 2, Name(std::string("Camp\0A", 6))),
    };
    for (const std::string& fault : faults)
        EXPECT_EQ(Send(Gpx(Point("wpt", 1, Name("Good")) + fault)), kResultJobFailed) << fault;
    EXPECT_EQ(SendGpxToRuzVl((m_folder / "missing").c_str(), 0, 4, nullptr), kResultJobFailed);
    EXPECT_EQ(GetGpxFromRuzVl((m_folder / "missing/out").c_str(), 0, nullptr), kResultJobFailed);
    EXPECT_EQ(CountStored<hlvCRuzGeoPoint>(), 0);
    EXPECT_EQ(Send(Trip()), kResultDone);
    EXPECT_EQ(Outline(Get()), kTripOutline);
}

TEST_F(Exchange, DamagedFilesAreRefusedOrStoredWhole) {
    std::string good = Trip();
    good.insert(good.find("<rte>"), Point("wpt", 9, Name("GC1") + Cache("11", kCacheDetails)));
    // Without its last line break the file ends with the closing tag, so each truncation breaks
    // it. With the break, the longest cut would still be a complete file and would be stored.
    good.pop_back();
    test::ForEachTruncation(
        AsBytes(good), [&](const Bytes& cut) { EXPECT_EQ(Send(AsText(cut)), kResultJobFailed); });
    EXPECT_EQ(CountStored<hlvCRuzGeoPoint>(), 0);
    // A file is refused whole or stored: nothing stays of one that failed.
    test::ForEachCorruption(
        AsBytes(good),
        [&](const Bytes& damaged) {
            // Damage may leave a readable file, which is then stored; the count is therefore taken
            // anew before each send and compared only after a failure.
            const int stored = CountStored<hlvCRuzGeoPoint>();
            const int result = Send(AsText(damaged));
            EXPECT_THAT(result,
                        testing::AnyOf(kResultDone, kResultDoneWithSkips, kResultJobFailed));
            if (result == kResultJobFailed) {
                EXPECT_EQ(CountStored<hlvCRuzGeoPoint>(), stored);
            }
        },
        100);
    Get();
}

TEST_F(Exchange, AFullDiskFailsTheGet) {
    ASSERT_EQ(Send(Trip()), kResultDone);
    test::ForEachFailingWrite(
        [&] { return GetGpxFromRuzVl(m_output.c_str(), 0, nullptr) == kResultDone; }, [] {});
    EXPECT_EQ(Outline(test::ReadText(m_output)), kTripOutline);
}

TEST_F(Exchange, PointsOfInterestCarryTheirMediaOnlyWithMaskZero) {
    const hlvCRuzContext database = Open();
    const auto point = database.Create<hlvCRuzPOI>();
    point.get_Name() = u"Inn";
    Check(point.get_GeoPoint().Bind(CreateGeoPoint(database, 91.5, 2)));
    const auto attach = [&](const std::string& fileName) {
        const auto item = database.Create<hlvCRuzMultiMedia>();
        item.get_MediaType() = u"jpg";
        item.get_FileName() = Widen(fileName);
        Check(item.get_POI().Bind(point));
        Check(item.Write());
    };
    // One file that exists, one that is gone and a device that is no ordinary file. Only the first
    // is in the expected list, which ends right after it; of its name just the last extension is
    // dropped.
    attach(m_folder.Write("trip.day1.jpg", "\xFF\xFF\x01\xFF"));
    attach("D:\\gone.jpg");
    attach("/dev/zero");

    EXPECT_THAT(
        Get(0),
        HasSubstr(
            "</time><geoidheight>0</geoidheight><name>Inn</name><src>Halvoren</src><sym>Halvoren</"
            "sym><extensions>"
            "<MultimediaList xmlns=\"http://www.halvoren.example/GPX/1/1/MultimediaExtention\">"
            "<multimedia name=\"trip.day1\" "
            "type=\"jpg\"><data><![CDATA[//8B/w==]]></data></multimedia></MultimediaList>"));
    // A relative name, unlike a missing file, fails an export that writes media. With the mask for
    // points of interest the media are left alone, and the export succeeds with the same name
    // still stored.
    attach("relative.jpg");
    EXPECT_EQ(GetGpxFromRuzVl(m_output.c_str(), 0, nullptr), kResultJobFailed);
    EXPECT_THAT(Get(kMaskPointsOfInterest), Not(HasSubstr("Multimedia")));
    EXPECT_EQ(Outline(Get()), "wpt 91 Inn");
}

TEST_F(Exchange, AMediaFileThatCannotBeReadFailsTheGet) {
    ASSERT_EQ(Send(Trip()), kResultDone);
    const hlvCRuzContext database = Open();
    const auto item = database.Create<hlvCRuzMultiMedia>();
    item.get_MediaType() = u"jpg";
    item.get_FileName() = u"/proc/self/mem";  // Opens, and fails at its first byte.
    // A route may have media as a point of interest does. The test before this one shows a file
    // that is gone being passed over; one that opens and then cannot be read stops the export.
    Check(item.get_Route().Bind(database.OpenCollection<hlvCRuzRoute>().NextObject()));
    Check(item.Write());
    EXPECT_EQ(GetGpxFromRuzVl(m_output.c_str(), 0, nullptr), kResultJobFailed);
}

// Both are read as they are written: a null one raises, as any column read without a test does.
TEST_F(Exchange, APositionWithoutALatitudeOrLongitudeFailsTheGet) {
    for (const auto column : {&hlvCRuzGeoPoint::get_Latitude, &hlvCRuzGeoPoint::get_Longitude}) {
        const hlvCRuzContext database = Open();
        const auto point = database.Create<hlvCRuzPOI>();
        point.get_Name() = u"Inn";
        const hlvCRuzGeoPoint position = CreateGeoPoint(database, 45, 2);
        Check((position.*column)().SetNull());
        Check(position.Write());
        Check(point.get_GeoPoint().Bind(position));
        Check(point.Write());
        EXPECT_EQ(GetGpxFromRuzVl(m_output.c_str(), 0, nullptr), kResultJobFailed);
        // Takes the point away again; left there, its missing latitude would fail the next export
        // by itself and hide what the missing longitude does.
        Check(point.Delete());
    }
}

TEST_F(Exchange, ARouteWhoseLinksFormARingFailsTheGet) {
    ASSERT_EQ(Send(Trip()), kResultDone);
    const hlvCRuzContext database = Open();
    const auto segment = database.OpenCollection<hlvCRuzRouteSegment>().NextObject();
    const hlvCRuzViaPoint first = segment.get_FirstViaPoint().Get();
    // The previous links now lead from the point at 4 to those at 3 and 1 and back to 4, without
    // an end. The export has to notice this and fail, not run on.
    Check(first.get_PreviousViaPoint().Bind(segment.get_LastViaPoint().Get()));
    Check(first.Write());
    EXPECT_EQ(GetGpxFromRuzVl(m_output.c_str(), kMaskRoutes, nullptr), kResultJobFailed);
}

TEST_F(Exchange, AnErrorSinkHearsEachLevelAndTheOtherGeocachesAreWritten) {
    struct Sink : ErrorListener {
        bool OnError(const char16_t* text, int32_t) override {
            texts.push_back(Utf16ToUtf8(text));
            return true;
        }
        std::vector<std::string> texts;
    } sink;
    ASSERT_EQ(Send(Gpx(Point("wpt", 1, Name("GC1") + Cache("11", kCacheDetails)) +
                       Point("wpt", 2, Name("GC2") + Cache("12", "<owner id='7'/>")))),
              kResultDone);
    const hlvCRuzContext database = Open();
    // Both logs belong to GC1, so whichever comes first, it is this geocache whose export meets a
    // missing id.
    const auto log = database.OpenCollection<hlvCRuzGeoCacheLog>().NextObject();
    Check(log.get_LogId().SetNull());
    Check(log.Write());

    hlvCRuzGpx exchange(database);
    exchange.SetErrorSink(&sink);
    EXPECT_TRUE(exchange.ExportA(m_output.c_str()));
    // The failure passes through two levels, the body first and then the geocache around it, and
    // each tells the sink once. The export as a whole still succeeds.
    EXPECT_THAT(sink.texts, testing::ElementsAre("ERROR: RuzException in ExportGeoCacheBody.",
                                                 "ERROR: RuzException in ExportGeoCache."));
    // The waypoint element of GC1 is closed before that of GC2 begins, so the elements stay
    // properly nested; only GC2 is tallied.
    EXPECT_THAT(test::ReadText(m_output), HasSubstr("</wpt>\r\n\t<wpt lat=\"2."));
    EXPECT_EQ(exchange.Tallies().geoCaches, 1);
    EXPECT_EQ(exchange.Tallies().geoCacheOwners, 1);
}

TEST_F(Exchange, AnImportCountsEachWaypointWithItsPointAndFix) {
    const Path file =
        m_folder.Write("tally.gpx", Gpx(Point("wpt", 1, Name("A") + "<ele>5</ele>") +
                                        Point("wpt", 2, Name("B")) + Point("wpt", 3, Name("A"))));
    const hlvCRuzContext database = Open();
    hlvCRuzGpx exchange(database);
    ASSERT_TRUE(exchange.ImportA(file.c_str(), 0));
    // The second A is dropped as a repetition, together with its position, which leaves two of
    // each. Only the first A has an elevation, and that is what brings the one fix.
    EXPECT_EQ(exchange.Tallies().wayPoints, 2);
    EXPECT_EQ(exchange.Tallies().geoPoints, 2);
    EXPECT_EQ(exchange.Tallies().gpsFixes, 1);
}

TEST_F(LocalDatabase, TrackPointsMayLieInFilevault) {
    UseLayout(test::HandheldLayout(test::TrackStorage::Filevault));
    // A provider stays active for the life of the process.
    const auto roundTrip = [&] {
        return Connect() == kResultOk && Send(Trip()) == kResultDone &&
               Send(Trip()) == kResultDoneWithSkips && Outline(Get()) == kTripOutline;
    };
    // The round trip runs in a child process, where a failed expectation would not reach this one;
    // it answers with its exit code, 0 when each step held.
    EXPECT_EXIT(std::exit(roundTrip() ? 0 : 1), testing::ExitedWithCode(0), "");
}

/// A file that another program wrote; see support/gpx_files/README.md.
std::string RealFile(const char* name) {
    return test::ReadText(test::SourceDir() / "tests/support/gpx_files" / name);
}

TEST_F(Exchange, RealFilesArriveWhole) {
    const struct {
        const char* file;
        int wayPoints, routes, viaPoints, tracks, trackPoints;
        /// With the waypoints stored, the file's `wpt` elements; counted with xmllint.
        int skipped = 0;
    } cases[] = {
        {"Mojstrovka.gpx", 0, 0, 0, 1, 184},
        {"around-visnjan-with-car.gpx", 0, 0, 0, 1, 104},
        {"first_and_last_elevation.gpx", 0, 0, 0, 1, 10},
        {"korita-zbevnica.gpx", 2, 0, 0, 4, 871},
        {"route.gpx", 55, 1, 55, 0, 0},
        {"track-with-empty-segment.gpx", 0, 0, 0, 1, 9},
        {"unicode.gpx", 6, 0, 0, 0, 0},
        {"gpxgo-file.gpx", 2, 0, 0, 1, 4},
        {"gpxgo-gpx-without-root-attributes.gpx", 0, 0, 0, 1, 1},
        {"gpxgo-gpx-without-xml-declaration.gpx", 0, 0, 0, 1, 1},
        {"gpxgo-gpx1.1_with_extensions.gpx", 1, 1, 1, 1, 1},
        {"gpxgo-iso8859-1encoded.gpx", 8, 0, 0, 0, 0},
        {"gpxgo-visnjan.gpx", 2, 0, 0, 1, 413},
    };
    // Each file gets a volume of its own, so the counts are of that file alone. No row gives a
    // value for skipped, so each file must be taken without a skip.
    for (const auto& expected : cases) {
        StartAfresh();
        EXPECT_EQ(Send(RealFile(expected.file)),
                  expected.skipped > 0 ? kResultDoneWithSkips : kResultDone)
            << expected.file;
        EXPECT_EQ(GetSkippedBySendGpxToRuzVl(), expected.skipped) << expected.file;
        EXPECT_EQ(CountStored<hlvCRuzWayPoint>(), expected.wayPoints) << expected.file;
        EXPECT_EQ(CountStored<hlvCRuzRoute>(), expected.routes) << expected.file;
        EXPECT_EQ(CountStored<hlvCRuzViaPoint>(), expected.viaPoints) << expected.file;
        EXPECT_EQ(CountStored<hlvCRuzTrack>(), expected.tracks) << expected.file;
        EXPECT_EQ(CountStored<hlvCRuzTrackPoint>(), expected.trackPoints) << expected.file;
    }
}

// Such a file used to store nothing at all, and then its waypoints without a name were left out:
// all 40 of one real export. Each is named once the file is read, past the names that the file
// gives later and those that the handheld holds; a geocache is still known by its name.
TEST_F(Exchange, WaypointsWithoutANameArriveUnderNamesOfTheirOwnAndAnEmptyFixIsNone) {
    ASSERT_EQ(Send(Gpx(Point("wpt", 30, Name("W02")))), kResultDone);
    std::string file = RealFile("gpx1.1_with_all_fields.gpx");
    file.replace(file.find("<fix>3d</fix>"), 13, "<fix></fix>");
    // The new waypoints go before the routes. With W02 held and W04 given by the file, the
    // waypoints without a name at 13, 20 and 21 become W01, W03 and W05; a name of one blank
    // counts as none. The geocache without a name at 22 is the one skip.
    file.insert(file.find("<rte>"),
                Point("wpt", 20, "<name></name>") + Point("wpt", 21, "<name> </name>") +
                    Point("wpt", 22, "<cache id='33'/>") + Point("wpt", 23, Name("W04")));
    EXPECT_EQ(Send(file), kResultDoneWithSkips);
    EXPECT_EQ(GetSkippedBySendGpxToRuzVl(), 1);
    EXPECT_EQ(Report(),
              "A track without a name is stored as \"T02\".\n"
              "3 waypoints without a name are stored under names of their own: \"W01\", \"W03\", "
              "\"W05\".\n"
              "1 waypoint without a name was not stored, for the handheld knows a waypoint by its "
              "name.");
    const std::string stored = Get();
    // The waypoints named by the send come after those that brought a name, since they are written
    // once the file has been read.
    EXPECT_EQ(Outline(stored),
              "wpt 30 W02 wpt 12 example name wpt 23 W04 wpt 13 W01 wpt 20 W03 wpt 21 W05 rte "
              "example name rtept 10 example name r rtept 11 rtept 12 rte second route rtept 13 "
              "rtept 14 trk example name t trkseg trkpt 10 trkseg trk T02");
    EXPECT_THAT(stored, HasSubstr("<fix>2d</fix>"));
    EXPECT_THAT(stored, HasSubstr("<name>example name r</name>"));
    EXPECT_THAT(stored, Not(HasSubstr("<fix>3d</fix>")));

    EXPECT_EQ(Send(Trip()), kResultDone);
    EXPECT_EQ(GetSkippedBySendGpxToRuzVl(), 0);
}

// Both had the name "", and the handheld keeps one object of a name. Named after their file, those
// that the program sent all had the name of its exchange file.
TEST_F(Exchange, RoutesAndTracksWithAnEmptyNameGetNamesThatTheHandheldHasNot) {
    const std::string file = Gpx("<rte><name/>" + Point("rtept", 1) + "</rte><trk><name></name>" +
                                 "<trkseg>" + Point("trkpt", 2) + "</trkseg></trk>");
    // The same text goes out under two file names. Neither shows in the outline, and the second
    // send adds R01-1 and T01-1 although its route and track begin where the held ones do.
    EXPECT_EQ(SendGpxToRuzVl(m_folder.Write("first.gpx", file).c_str(), 0, kConflictKeepExisting,
                             nullptr),
              kResultDone);
    EXPECT_EQ(SendGpxToRuzVl(m_folder.Write("second.gpx", file).c_str(), 0, kConflictKeepExisting,
                             nullptr),
              kResultDone);
    EXPECT_EQ(Outline(Get()),
              "rte R01 rtept 1 rte R01-1 rtept 1 trk T01 trkseg trkpt 2 trk T01-1 trkseg trkpt 2");
}

// Named "", the second point took the place of the first.
TEST_F(Exchange, RoutePointsWithAnEmptyNameKeepTheirOwnPlaces) {
    EXPECT_EQ(Send(Gpx("<rte>" + Name("R") + Point("rtept", 1, "<name></name><sym>Zoo</sym>") +
                       Point("rtept", 2, "<name> </name><sym>Zoo</sym>") + "</rte>")),
              kResultDone);
    EXPECT_EQ(Outline(Get()), "rte R rtept 1 rtept 2");
}

// One waypoint at longitude -185, or a latitude of "nan", refused the whole file, or was stored at
// 0 and the send said nothing.
TEST_F(Exchange, AnObjectOutsideTheWorldIsLeftOutAndToldOfNotTheFile) {
    const auto at = [](const std::string& element, const std::string& position,
                       const std::string& content = "") {
        return "<" + element + " " + position + ">" + content + "</" + element + ">";
    };
    const std::string file =
        Gpx(Point("wpt", 1, Name("Good")) + at("wpt", "lat='91' lon='2'", Name("North")) +
            at("wpt", "lat='1' lon='-185'", Name("West") + Cache("GC1")) +
            at("wpt", "lat='1' lon='190'") + at("wpt", "lat='nan' lon='2'", Name("N")) +
            at("wpt", "lat='1e300' lon='2'", Name("Far")) + at("wpt", "lat=' 1e999' lon='2'") +
            at("wpt", "lat='2' lon='abc'") + "<rte>" + Name("R") + Point("rtept", 2, Name("P")) +
            at("rtept", "lat='inf' lon='0'", Name("Q")) + "<rtept>" + Name("Lost") + "</rtept>" +
            "</rte><trk>" + Name("T") + "<trkseg>" + Point("trkpt", 3) +
            at("trkpt", "lat='-90.5' lon='0'") + at("trkpt", "lat='0' lon='NaN'") + "<trkpt/>" +
            Point("trkpt", 4) + "</trkseg></trk>");
    ASSERT_EQ(Send(file), kResultDoneWithSkips);
    // Seven waypoints, the two route points Q and Lost, and three points of the track.
    EXPECT_EQ(GetSkippedBySendGpxToRuzVl(), 12);
    EXPECT_EQ(Outline(Get()), "wpt 1 Good rte R rtept 2 P trk T trkseg trkpt 3 trkpt 4");
    EXPECT_EQ(CountStored<hlvCRuzGeoCache>(), 0);
    // A value that reads as a finite number, such as 1e300, is outside the world; nan, inf, abc
    // and 1e999, which is too large for a double, are no numbers. Waypoints and route points get a
    // line each, while those of a track are counted together.
    EXPECT_EQ(
        Report(),
        "Waypoint \"North\" at lat=\"91\" lon=\"2\" was left out: its position lies outside "
        "the world.\n"
        "Waypoint \"West\" at lat=\"1\" lon=\"-185\" was left out: its position lies outside "
        "the world.\n"
        "Waypoint at lat=\"1\" lon=\"190\" was left out: its position lies outside the world.\n"
        "Waypoint \"N\" at lat=\"nan\" lon=\"2\" was left out: its position is no number.\n"
        "Waypoint \"Far\" at lat=\"1e300\" lon=\"2\" was left out: its position lies outside "
        "the world.\n"
        "Waypoint at lat=\" 1e999\" lon=\"2\" was left out: its position is no number.\n"
        "Waypoint at lat=\"2\" lon=\"abc\" was left out: its position is no number.\n"
        "Route point \"Q\" at lat=\"inf\" lon=\"0\" was left out: its position is no number.\n"
        "Route point \"Lost\" was left out: its position is missing.\n"
        "3 points of track \"T\" were left out: their positions are missing, outside the world "
        "or no numbers.");
    // It read "1 points of track ... were left out".
    ASSERT_EQ(Send(Gpx("<trk>" + Name("One") + "<trkseg>" + Point("trkpt", 3) +
                       at("trkpt", "lat='100' lon='0'") + "</trkseg></trk>")),
              kResultDoneWithSkips);
    EXPECT_EQ(Report(),
              "1 point of track \"One\" was left out: its position is missing, outside the world "
              "or no number.");
}

// A real handheld's export has a TAB between the attributes of its root.
TEST_F(Exchange, ATabInATagIsWhiteSpace) {
    std::string file = Trip();
    // The lengths 12 and 8 are those of the texts sought, so just the blank is exchanged. In the
    // first waypoint's tag a line break and a tab take its place.
    file.replace(file.find("<gpx version"), 12, "<gpx\tversion");
    file.replace(file.find("<wpt lat"), 8, "<wpt\r\n\tlat");
    EXPECT_EQ(Send(file), kResultDone);
    EXPECT_EQ(Outline(Get()), kTripOutline);
    EXPECT_EQ(Report(), "");
}

// A refused file said no more than that it was refused.
TEST_F(Exchange, ARefusedFileSaysWhatIsWrongAndWhere) {
    // Lines are counted from 0, and the two lines of the head make the first waypoint's line
    // number 2. The position is the number of characters read in that line: 24 for the opening tag
    // of the waypoint, 6 for that of the name, 1 for A and 6 for the entity make 37.
    const std::pair<std::string, std::string> cases[] = {
        {Point("wpt", 1, Name("A")) + "<wpt lat='1'/>",
         "Empty coordinate.\nLineNumber:3 Position:13 Line:'<wpt lat='1'/'."},
        {Point("wpt", 1, Name("A&nbsp;")),
         "Unknown special character 'nbsp\nLineNumber:2 Position:37 Line:'<wpt lat=\"1\" "
         "lon=\"-120\"><name>A&nbsp;'."},
        {Point("wpt", 1, Name("A") + "<fix>4d</fix>"),
         "Error in value\nLineNumber:2 Position:51 Line:'<wpt lat=\"1\" lon=\"-120\"><name>A</"
         "name><fix>4d</fix>'."},
    };
    for (const auto& [body, reason] : cases) {
        EXPECT_EQ(Send(Gpx(body)), kResultJobFailed);
        EXPECT_THAT(Report(), testing::StartsWith(reason)) << body;
    }
    EXPECT_EQ(SendGpxToRuzVl((m_folder / "missing").c_str(), 0, 4, nullptr), kResultJobFailed);
    EXPECT_EQ(Report(), "The file cannot be read.");
}

}  // namespace
}  // namespace kest::tracklane
