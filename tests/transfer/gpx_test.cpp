/*
 * Checks that GPX files go from the document to disk and back without loss, and that files of
 * other programs arrive whole or are refused with a reason. Import puts text into one file in a
 * temporary folder and has a CGpxExchange bring it into the fixture's document; other tests call
 * ReadGpx or ReadGpxFile directly and look at the records. Results are checked three ways: the
 * returned count, the wording of the report and the objects in the document. The document keeps
 * what earlier imports added, so a test that needs a clean start empties it first.
 */
#include <gmock/gmock.h>

#include <QProcess>
#include <ranges>
#include <regex>

#include "document/styles/kest_symbol_style.h"
#include "platform/base/file_io.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"
#include "support/build_tree.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/german_numbers.h"
#include "transfer/gpx/gpx_exchange.h"
#include "transfer/gpx/gpx_reader.h"
#include "transfer_fixture.h"

namespace kest {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

// Packs into one file what a reader may stumble over: a byte order mark, prefixed element names, a
// name in the metadata, a space before a number, CDATA, and names from another namespace or nested
// inside extensions. The route has a point without a name and one that repeats the waypoint, and
// the track has segments of 2 and 3 points.
constexpr std::string_view kForeignFile =
    "\xEF\xBB\xBF"
    R"(<?xml version="1.0"?>
<g:gpx version="1.1" xmlns:g="http://www.topografix.com/GPX/1/1" xmlns:x="urn:other">
 <g:metadata><g:name>Not a waypoint</g:name></g:metadata>
 <g:wpt lat=" 37.5" lon="-119.25"><g:name><![CDATA[A&B]]></g:name><x:name>no</x:name>
  <g:desc>Spring</g:desc><g:time>2020-07-04T11:30:15.250-07:00</g:time><g:ele>1234.56</g:ele>
  <g:extensions><x:a><g:name>no</g:name></x:a></g:extensions></g:wpt>
 <g:rte><g:rtept lat="37.6" lon="-119.2"><g:ele>1e30</g:ele><g:time>2020-07-04T18:30:15</g:time>
  </g:rtept><g:rtept lat="37.5" lon="-119.25"><g:name>A&amp;B</g:name></g:rtept></g:rte>
 <g:trk><g:name>Day 1</g:name>
  <g:trkseg><g:trkpt lat="37.1" lon="-119"/><g:trkpt lat="37.101" lon="-119"/></g:trkseg>
  <g:trkseg><g:trkpt lat="37.102" lon="-119"/><g:trkpt lat="37.103" lon="-119"/>
   <g:trkpt lat="37.104" lon="-119"/></g:trkseg></g:trk>
</g:gpx>
)";

// Each test gets its own folder, file and exchange. The exchange is bound to the path and not to
// the contents, so the file can be replaced between imports.
class GpxTest : public DocumentTest {
protected:
    // Replaces the file and imports it, giving the number of imported objects or kFailed. The
    // write is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    int Import(std::string_view contents, const ImportKinds& kinds = {}) {
        EXPECT_TRUE(SafeReplace(file, contents));
        return bridge.ImportToDocument(kinds);
    }

    // Members are initialised in the order of declaration: the file's path needs the folder and
    // the exchange needs the path, so this order must stay.
    TempFolder work;
    const Path file = work / "trip.gpx";
    CGpxExchange bridge{file};
};

// The 4 objects are 3 waypoints and 1 route. The namespace is searched for with its closing quote,
// so that only the full version at its end matches.
TEST_F(GpxTest, DocumentSurvivesBothVersionsExactlyUnderADecimalComma) {
    const GermanNumbers german;
    AddSampleObjects(doc);
    for (const auto& [version, space] : {std::pair("1.0", "GPX/1/0\""), {"1.1", "GPX/1/1\""}}) {
        ASSERT_EQ(bridge.ExportFromDocument(true, true, version), 4);
        EXPECT_NE(ReadTextFile(file)->find(space), std::string::npos);
        doc.DeleteContents();
        ASSERT_EQ(bridge.ImportToDocument(true, true, true), 4);
        ExpectSampleObjects(doc, 0);
    }
    // The document still holds what the last turn brought in, so this import meets its own objects
    // and must add no second copies.
    bridge.ImportToDocument(true, true, true);
    ExpectSampleObjects(doc, 0);
}

TEST_F(GpxTest, EachKindGoesAloneOrWithTheOther) {
    AddSampleObjects(doc);
    // The number written is the sum of the kinds asked for: 3 waypoints, 1 route, or 4 for both.
    // It also names the file, which works because the three numbers differ.
    const struct {
        bool waypoints, routes;
        int written;
        size_t points, routesWritten;
    } cases[] = {{true, false, 3, 3, 0}, {false, true, 1, 0, 1}, {true, true, 4, 3, 1}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.written);
        const Path alone = work / (std::to_string(each.written) + ".gpx");
        EXPECT_EQ(CGpxExchange(alone).ExportFromDocument(each.waypoints, each.routes, "1.1"),
                  each.written);
        const std::string text = ReadTextFile(alone).value_or("");
        // Splitting at a tag that occurs n times gives n + 1 pieces, so one is taken off: 3
        // waypoints cut the text into 4 pieces.
        const auto count = [&](const std::string& tag) {
            return static_cast<size_t>(std::ranges::distance(std::views::split(text, tag))) - 1;
        };
        EXPECT_EQ(count("<wpt "), each.points);
        EXPECT_EQ(count("<rte>"), each.routesWritten);
    }
}

// Has a separate reader, GDAL's ogrinfo, judge the export, so that a mistake shared by this
// program's writer and reader would still show. The program must be installed and on the path.
TEST_F(GpxTest, GdalReadsTheSameCoordinates) {
    // 172.9375 and 52.875 are exact in binary, so the printed coordinates can be compared as text.
    // XML 1.0 does not allow the bell character, so writing it out as it is would make the file
    // unreadable.
    doc.AddWaypoint("ATTU", CGeoPoint::FromDegrees(172.9375, 52.875), 100, 0, "bell\a");
    for (const char* version : {"1.0", "1.1"}) {
        bridge.ExportFromDocument(ExportScope::Everything, version);
        QProcess judge;
        judge.start("ogrinfo", {"-q", FromPath(file), "waypoints"});
        // -1 waits without a time limit; a program that could not be started gives false and ends
        // the test here.
        ASSERT_TRUE(judge.waitForFinished(-1));
        const QString report = judge.readAllStandardOutput();
        EXPECT_TRUE(report.contains("POINT (172.9375 52.875)") && report.contains("= ATTU"))
            << report.toStdString();
    }
}

TEST_F(GpxTest, ReadsAnotherProgramsFile) {
    ASSERT_EQ(Import(kForeignFile), 3);
    EXPECT_EQ(bridge.GetCounts().ToText(), "1 waypoint, 1 route and 1 track");
    // 001 is the route's point without a name, while its second point is the waypoint A&B met
    // again and adds nothing. 002 and 003 come from the track, whose two segments became two
    // lines.
    ASSERT_EQ(NamesOf(root.m_lstWaypoints), "A&B 001 002 003");
    const CKestWaypoint& spring = *root.m_lstWaypoints[0];
    EXPECT_EQ(spring.GetPosition(), CGeoPoint::FromDegrees(-119.25, 37.5));
    EXPECT_EQ(spring.m_strComment, "Spring");
    // The document holds elevations in whole centimetres, so 1234.56 m is 123456.
    EXPECT_EQ(spring.m_nElevation, 123456);
    // 11:30:15.250 at -07:00 is 18:30:15 UTC with the fraction dropped. The route point's 18:30:15
    // has no zone and must be taken as UTC to give the same time.
    EXPECT_EQ(spring.m_tTime, kSampleTime);
    EXPECT_EQ(root.m_lstWaypoints[1]->m_tTime, kSampleTime);
    // An elevation of 1e30 m cannot be held, so the point arrives without one instead of being
    // refused.
    EXPECT_FALSE(root.m_lstWaypoints[1]->HasElevation());
    EXPECT_EQ(NamesOf(root.m_lstGpsRoutes[0]->GetWaypoints()), "001 A&B");
    ASSERT_EQ(root.m_lstRoutes.size(), 2u);
    EXPECT_EQ(root.m_lstRoutes[1]->GetPointCount(), 3);
    EXPECT_EQ(root.m_lstRoutes[1]->m_strName, "Day 1");

    doc.DeleteContents();
    // The third kind turns track points into waypoints: 2 + 3 points make 5 waypoints, and no line
    // is drawn. The result is still 1, because the track is what is counted.
    EXPECT_EQ(Import(kForeignFile, {false, false, true, false}), 1);
    EXPECT_EQ(root.m_lstWaypoints.size(), 5u);
    EXPECT_TRUE(root.m_lstRoutes.empty() && root.m_lstGpsRoutes.empty());

    // Byte E9 is é only if the declared encoding is obeyed. The five earlier waypoints are still
    // there, so the new one is looked for at the end.
    Import(
        "<?xml version='1.0' encoding='windows-1252'?>"
        "<gpx><wpt lat='37' lon='-119'><cmt>Caf\xE9</cmt></wpt></gpx>");
    EXPECT_EQ(root.m_lstWaypoints.back()->m_strComment, "Café");
}

TEST_F(GpxTest, TrackWaypointsKeepTheElevationOfTheFileNotWholeFeet) {
    // Through whole feet these would come back as 139.90 m and -12.19 m.
    const std::string track =
        "<gpx><trk><trkseg><trkpt lat='37.1' lon='-119'><ele>139.93</ele></trkpt>"
        "<trkpt lat='37.2' lon='-119'><ele>-12.34</ele></trkpt></trkseg></trk></gpx>";
    ASSERT_EQ(Import(track, {false, false, true, false}), 1);
    ASSERT_EQ(root.m_lstWaypoints.size(), 2u);
    // 139.93 m is 459.09 feet, and a detour through 459 whole feet would give 13990 here.
    EXPECT_EQ(root.m_lstWaypoints[0]->m_nElevation, 13993);
    EXPECT_EQ(root.m_lstWaypoints[1]->m_nElevation, -1234);
}

// Every name of a file longer than the receiver takes brought up a dialog to shorten it, and the
// answer that spares the user the rest numbered them all, so the file's names were lost.
TEST_F(GpxTest, NamesLongerThanTheReceiverTakesArriveWhole) {
    // The limit is far below the 12 characters of the first name, so any shortening on import
    // would show.
    Prefs().GPSSettings.MaxWaypointChars = 6;
    Import(
        "<gpx><wpt lat='37.1' lon='-119'><name>Summit Cairn</name></wpt>"
        "<wpt lat='37.2' lon='-119'><name>Parking at the lower trailhead</name></wpt></gpx>");
    EXPECT_EQ(NamesOf(root.m_lstWaypoints), "Summit Cairn Parking at the lower trailhead");
}

// <sym> was dropped both ways: a file's symbols were lost on import and none was written.
TEST_F(GpxTest, SymbolsTravelByNameBothWays) {
    // Lists the symbol names in document order, with a dash for a waypoint without a symbol, so
    // that one comparison covers names, order and absence.
    const auto symbolsOf = [this] {
        QStringList names;
        for (const CKestWaypoint* each : root.m_lstWaypoints) {
            names << (each->m_pSymbolStyle ? each->m_pSymbolStyle->m_strName : "-");
        }
        return names.join(u' ');
    };
    Import(
        "<gpx><wpt lat='37.1' lon='-119'><name>Camp</name><sym>Campground</sym></wpt>"
        "<wpt lat='37.2' lon='-119'><name>Spring</name><sym>campground</sym></wpt>"
        "<wpt lat='37.3' lon='-119'><name>Plain</name></wpt></gpx>");
    EXPECT_EQ(symbolsOf(), "Campground Campground -");
    // Compares the style objects and not their names: spellings that differ only in case must
    // share one style, not create two.
    EXPECT_EQ(root.m_lstWaypoints[0]->m_pSymbolStyle.Get(),
              root.m_lstWaypoints[1]->m_pSymbolStyle.Get());
    for (const char* version : {"1.0", "1.1"}) {
        ASSERT_EQ(bridge.ExportFromDocument(true, false, version), 3);
        const std::string text = ReadTextFile(file).value_or("");
        // Three pieces mean two tags: the waypoint without a symbol must not get an empty one.
        EXPECT_EQ(std::ranges::distance(std::views::split(text, std::string("<sym>"))), 3)
            << version;
        EXPECT_NE(text.find("<sym>Campground</sym>"), std::string::npos) << version;
        doc.DeleteContents();
        ASSERT_EQ(bridge.ImportToDocument(true, false, false), 3);
        EXPECT_EQ(symbolsOf(), "Campground Campground -") << version;
    }
}

// 18:30:15 is 18 * 3600 + 30 * 60 + 15 = 66615 seconds after midnight. A time of 0 means none,
// which is also what a moment before 1970 becomes. A date alone counts as midnight UTC, but a
// clock time without seconds or with stray characters around it is dropped.
TEST_F(GpxTest, ReadsTheTimesOfEveryZoneAndDropsTheUnreadable) {
    constexpr int64_t kJulyFourth = 1593820800;  // 2020-07-04 00:00 UTC
    const std::pair<const char*, int64_t> times[] = {
        {"2020-07-04T18:30:15Z", kJulyFourth + 66615},
        {"2020-07-04t18:30:15z", kJulyFourth + 66615},
        {"2020-07-04T18:30:15+", 0},
        {"2020-07-04T18:3/:15Z", 0},
        {" 2020-07-04T18:30:15.999+00:00 ", kJulyFourth + 66615},
        {"2020-07-04T11:30:15-0700", kJulyFourth + 66615},
        {"2020-07-05T03:00:15+08:30", kJulyFourth + 66615},
        {"2020-07-04", kJulyFourth},
        {"2020-07-04T18:30", 0},
        {"2020-13-04T18:30:15Z", 0},
        {"2020-07-04T18:30:15 UTC", 0},
        {"2020-07-04T18:30:15+05:00x", 0},
        {"1969-12-31T23:59:59Z", 0},
        {"yesterday", 0},
    };
    for (const auto& [text, seconds] : times) {
        const std::string file =
            std::string("<gpx><wpt lat='1' lon='2'><time>") + text + "</time></wpt></gpx>";
        const GpsReadResult read = ReadGpx(AsBytes(file));
        // An unreadable time costs only the time; the waypoint itself has to stay.
        ASSERT_EQ(read.data.waypoints.size(), 1u) << text;
        EXPECT_EQ(read.data.waypoints[0].time, seconds) << text;
    }
}

TEST_F(GpxTest, ReadsEveryRealFileWhole) {
    // Counted with xmllint.
    const std::tuple<const char*, size_t, size_t, size_t> files[] = {
        {"Mojstrovka.gpx", 0, 0, 184},
        {"around-visnjan-with-car.gpx", 0, 0, 104},
        {"first_and_last_elevation.gpx", 0, 0, 10},
        {"gpx1.1_with_all_fields.gpx", 2, 2, 1},
        {"korita-zbevnica.gpx", 2, 0, 871},
        {"route.gpx", 0, 1, 0},
        {"track-with-empty-segment.gpx", 0, 0, 9},
        {"unicode.gpx", 6, 0, 0},
        {"gpxgo-file.gpx", 2, 0, 4},
        {"gpxgo-gpx-without-root-attributes.gpx", 0, 0, 1},
        {"gpxgo-gpx-without-xml-declaration.gpx", 0, 0, 1},
        {"gpxgo-gpx1.1_with_extensions.gpx", 1, 1, 1},
        {"gpxgo-iso8859-1encoded.gpx", 8, 0, 0},
        {"gpxgo-visnjan.gpx", 2, 0, 413},
    };
    for (const auto& [name, waypoints, routes, trackPoints] : files) {
        const Path path = SourceDir() / "tests/support/gpx_files" / name;
        const auto file = ReadWholeFile(path);
        ASSERT_TRUE(file) << name;
        // From the bytes, and from the file straight into the parser.
        for (const std::optional<GpsReadResult>& read :
             {std::optional(ReadGpx(*file)), ReadGpxFile(path)}) {
            // An empty optional means the file could not be read at all, while Ok tells whether
            // its contents were accepted; both have to hold before the records are counted.
            ASSERT_TRUE(read && read->Ok()) << name;
            size_t points = 0;
            for (const GpsTrackRecord& track : read->data.tracks) {
                for (const auto& segment : track.segments) points += segment.size();
            }
            EXPECT_EQ(read->data.waypoints.size(), waypoints) << name;
            EXPECT_EQ(read->data.routes.size(), routes) << name;
            EXPECT_EQ(points, trackPoints) << name;
        }
    }
}

// A file whose size does not tell how much it holds is read whole all the same.
TEST_F(GpxTest, AFileOfUnknownSizeIsReadWhole) {
    // Linux gives files under /proc a size of 0 although reading them yields text. This one holds
    // the test's own command line, which is no GPX, so an error is expected.
    const Path unsized = "/proc/self/cmdline";
    const std::optional<GpsReadResult> read = ReadGpxFile(unsized);
    ASSERT_TRUE(read);
    // Equal errors show that the parser fed from the file met the same text as the one given all
    // the bytes.
    EXPECT_EQ(read->error, ReadGpx(*ReadWholeFile(unsized)).error);
    EXPECT_FALSE(read->Ok());
    // A file that is not there gives no result at all, unlike one whose contents are refused.
    EXPECT_EQ(ReadGpxFile(work / "none.gpx"), std::nullopt);
}

TEST_F(GpxTest, AMalformedFileNamesItsLineAndChangesNothing) {
    for (const char* rest : {"<wpt lat='1'/></gpx>", "<wpt lon='1'/></gpx>", "</rte></gpx>",
                             "<trk>", "</gpx><gpx/>"}) {
        EXPECT_EQ(Import(std::string("<gpx>\n<wpt lat='1' lon='2'/>\n") + rest),
                  CGpxExchange::kFailed);
        EXPECT_TRUE(bridge.GetErrorText().contains("Line 3: ")) << rest;
    }
    EXPECT_EQ(Import("<kml/>"), CGpxExchange::kFailed);
    EXPECT_EQ(
        Import("<?xml version='1.0' encoding='x-unheard-of'?><gpx><wpt lat='1' lon='2'/></gpx>"),
        CGpxExchange::kFailed);
    CGpxExchange missing(work / "none.gpx");
    EXPECT_EQ(missing.ImportToDocument({}), CGpxExchange::kFailed);
    EXPECT_TRUE(missing.GetErrorText().contains("No such file"))
        << missing.GetErrorText().toStdString();
    EXPECT_TRUE(root.m_lstWaypoints.empty());
    EXPECT_FALSE(doc.IsModified());

    // Damage may happen to leave a readable file, so success is allowed; a refusal must not hand
    // out waypoints read before the fault.
    ForEachDamage(AsBytes(kForeignFile), [](const Bytes& damaged) {
        const GpsReadResult read = ReadGpx(damaged);
        EXPECT_TRUE(read.Ok() || read.data.waypoints.empty());
    });
}

// Latitudes of 91 and 1e300 came in at the pole, longitude 190 at -170, and "nan" or "x" refused
// the whole file.
TEST_F(GpxTest, APointOutsideTheWorldIsLeftOutAndToldOfNeverMoved) {
    const std::string file =
        "<gpx>\n<wpt lat='37' lon='-95.5'><name>Good</name></wpt>\n<wpt lat='91' lon='2'/>\n"
        "<wpt lat='1e300' lon='2'><name>Far</name></wpt><wpt lat='1' lon='190'/>"
        "<wpt lat='1' lon='-185'/><wpt lat='nan' lon='2'/><wpt lat='x' lon='1'/>\n"
        "<rte><name>R</name><rtept lat='37' lon='-95.5'/><rtept lat='inf' lon='0'/></rte>\n"
        "<trk><name>T</name><trkseg><trkpt lat='37' lon='-95.5'/><trkpt lat='-90.5' lon='0'/>"
        "<trkpt lat='37.001' lon='-95.5'/></trkseg></trk></gpx>";
    const GpsReadResult read = ReadGpx(AsBytes(file));
    ASSERT_TRUE(read.Ok()) << read.error.toStdString();
    ASSERT_EQ(read.data.waypoints.size(), 1u);
    EXPECT_EQ(read.data.waypoints[0].name, "Good");
    EXPECT_EQ(read.data.routes.at(0).points.size(), 1u);
    // The point at -90.5 is dropped from the middle, and its neighbours stay together in one
    // segment.
    EXPECT_EQ(read.data.tracks.at(0).segments.at(0).size(), 2u);
    EXPECT_EQ(read.leftOut.waypoints, 6);
    EXPECT_EQ(read.leftOut.routePoints, 1);
    EXPECT_EQ(read.leftOut.trackPoints, 1);
    EXPECT_EQ(read.leftOut.firstLine, 3);
    // The edges belong to the world.
    const GpsReadResult edges =
        ReadGpx(AsBytes("<gpx><wpt lat='90' lon='180'/><wpt lat='-90' lon='-180'/></gpx>"));
    EXPECT_EQ(edges.data.waypoints.size(), 2u);

    // A route or track that held only such points came in empty, and was counted as imported.
    const std::string emptied =
        "<gpx><rte><name>Kept</name><rtept lat='37' lon='-95.5'/></rte>\n"
        "<rte><name>Gone</name><rtept lat='91' lon='0'/></rte>\n"
        "<trk><trkseg><trkpt lat='0' lon='200'/></trkseg><trkseg/></trk></gpx>";
    // The route Gone and the track lose their only points and go with them. The track's second
    // segment was empty from the start and does not save it.
    const GpsReadResult emptiedRead = ReadGpx(AsBytes(emptied));
    ASSERT_EQ(emptiedRead.data.routes.size(), 1u);
    EXPECT_EQ(emptiedRead.data.routes[0].name, "Kept");
    EXPECT_TRUE(emptiedRead.data.tracks.empty());
    EXPECT_EQ(emptiedRead.leftOut.routes, 1);
    EXPECT_EQ(emptiedRead.leftOut.tracks, 1);

    // Each import adds to the same document.
    const struct {
        std::string contents;
        // In order: waypoints, routes, track points as waypoints, tracks as lines. Without a
        // choice, waypoints, routes and lines are taken, as the first case shows.
        ImportKinds kinds;
        int imported;
        const char* report;
    } imports[] = {
        {file,
         {},
         3,
         "Imported 1 waypoint, 1 route and 1 track. 1 new waypoint is a point of the route. 1 "
         "new waypoint marks where the track begins.\n\n"
         "6 waypoints, 1 route point and 1 track point were left out: their positions lie "
         "outside the world or are no numbers (the first on line 3)."},
        {"<gpx><wpt lat='91' lon='2'/></gpx>",
         {true, false, false, false},
         0,
         "Nothing was put on the map.\n\n"
         "1 waypoint was left out: its position lies outside the world or is no number (line "
         "1)."},
        {emptied,
         {},
         1,
         "Imported 1 route. 1 new waypoint is a point of the route.\n\n"
         "1 route point and 1 track point were left out: their positions lie outside the "
         "world or are no numbers (the first on line 2).\n"
         "1 route and 1 track were left out, for all their points were."},
        {emptied,
         {false, true, false, false},
         1,
         "Imported 1 route. 1 new waypoint is a point of the route.\n\n"
         "1 route point was left out: its position lies outside the world or is no number "
         "(line 2).\n"
         "1 route was left out, for all its points were."},
    };
    for (const auto& [contents, kinds, imported, report] : imports) {
        SCOPED_TRACE(report);
        EXPECT_EQ(Import(contents, kinds), imported);
        EXPECT_EQ(bridge.GetImportReport().ToText(), report);
    }
    // One route is R from the first import, and Kept arrives with each of the last two. The second
    // import holds no route.
    EXPECT_EQ(root.m_lstGpsRoutes.size(), 3u);
}

TEST_F(GpxTest, AnEmptyOrFailedExportLeavesTheOldFile) {
    ASSERT_TRUE(SafeReplace(file, "old"));
    // The document is still empty here, so nothing is written and the old contents must survive.
    EXPECT_EQ(bridge.ExportFromDocument(true, true, "1.1"), 0);
    AddSampleObjects(doc);
    // Writing fails from here to the end of the test, so the file can only hold what was put there
    // before. A failed export must not cut it short or remove it.
    const FailingWrite fullDisk;
    EXPECT_EQ(bridge.ExportFromDocument(true, true, "1.1"), CGpxExchange::kFailed);
    EXPECT_TRUE(bridge.GetErrorText().contains("No space left"));
    EXPECT_EQ(ReadTextFile(file), "old");
}

// A receiver takes in the file of the exports as a whole, so one export after another writes
// again what the first sent; what is the same in every detail is counted as held, not sent. With
// no file of the reader's own, the same spot is the very same place.
TEST_F(GpxTest, AnExportAfterAnEarlierOneSendsNothingOfItTwice) {
    AddSampleObjects(doc);
    const int written = bridge.ExportFromDocument(true, true, "1.1");
    ASSERT_GT(written, 0);
    const std::optional<GpsReadResult> earlier = ReadGpxFile(file);
    ASSERT_TRUE(earlier && earlier->Ok());
    CGpxExchange again{file};
    // The data read back from the file are handed to a new exchange, which has no memory of the
    // first export and must find the repeats by comparing.
    again.KeepEarlier(earlier->data);
    EXPECT_EQ(again.ExportFromDocument(true, true, "1.1"), 0);
    EXPECT_EQ(again.GetHeldCounts().Total(), written);
    EXPECT_EQ(again.GetSentAgainCount(), 0);
}

/// The name and the number of points of each freehand route.
std::vector<std::pair<QString, int>> Lines(const CKestGroup& root) {
    std::vector<std::pair<QString, int>> lines;
    for (const CKestRoute* route : root.m_lstRoutes)
        lines.emplace_back(route->m_strName, route->GetPointCount());
    return lines;
}

/// The length of every freehand route, in feet, beside what measuring its points again gives.
std::vector<std::pair<int, int>> LengthsAndMeasures(CKestGroup& root) {
    std::vector<std::pair<int, int>> lengths;
    for (CKestRoute* route : root.m_lstRoutes) {
        // Read before CalcLength runs, so that a recalculation that updates the route cannot
        // change the value it is compared with.
        const int stored = route->m_nLength;
        lengths.emplace_back(stored, route->CalcLength());
    }
    return lengths;
}

/// Whether each pair holds the same length twice, and none is 0.
MATCHER(EachMeasuredAlike, "") {
    return std::ranges::all_of(
        arg, [](auto both) { return both.first == both.second && both.first > 0; });
}

// A sparse track became lines of one point, which were deleted, and tracks outside the region
// vanished while the import said they had arrived.
TEST_F(GpxTest, EveryTrackIsDrawnOrCountedWithItsReason) {
    EXPECT_EQ(Import(TracksOfEachFate()), 5);
    const ImportReport& report = bridge.GetImportReport();
    EXPECT_EQ(report.ToText(), kTracksOfEachFateReport);
    // Each of the 6 tracks must fall under exactly one heading. A track missing from all of them,
    // or counted twice, breaks the sum.
    EXPECT_EQ(report.imported.tracks + report.onlyListed.tracks + report.tracksOutside +
                  report.tracksOfOnePoint + report.tracksAtOnePlace + report.tracksWithoutPoints,
              6);
    EXPECT_THAT(Lines(root), ElementsAre(Pair("Near", 2), Pair("Sparse", 10), Pair("Half", 2)));

    doc.DeleteContents();
    // The 5 here are the 4 imported tracks and the one that is only listed; the track without
    // points is not counted.
    EXPECT_EQ(Import(TracksOfEachFate(), {false, false, true, false}), 5);
    EXPECT_EQ(bridge.GetImportReport().ToText(),
              "Imported 4 tracks. 17 new waypoints hold the tracks' points.\n\n"
              "1 track lies outside the map region and is only in the GPS list.\n"
              "1 track has no points.");
    EXPECT_TRUE(root.m_lstRoutes.empty());
}

// Such a track was reported as imported, and nothing was drawn: a line of one place is no line.
TEST_F(GpxTest, ATrackWhosePointsAllCoincideIsMarkedAndToldOf) {
    // Near starts at the very spot where Still stays, yet each track gets a waypoint of its own,
    // so two are expected below.
    const std::string still = "<trkpt lat='37.2' lon='-119.2'/>";
    EXPECT_EQ(Import("<gpx><trk><name>Still</name><trkseg>" + still + still + still +
                     "</trkseg></trk><trk><name>Near</name><trkseg>" + still +
                     "<trkpt lat='37.201' lon='-119.2'/></trkseg></trk></gpx>"),
              1);
    EXPECT_EQ(bridge.GetImportReport().ToText(),
              "Imported 1 track. 1 new waypoint marks where the track begins.\n\n"
              "1 track has all its points at one place, which a waypoint now marks.");
    EXPECT_THAT(Lines(root), ElementsAre(Pair("Near", 2)));
    ASSERT_EQ(root.m_lstWaypoints.size(), 2u);
    EXPECT_EQ(root.m_lstWaypoints.front()->GetPosition(), CGeoPoint::FromDegrees(-119.2, 37.2));
}

// A step of 0.001 degree of latitude is about 111 m, one of 0.03 more than 3 km. Wide steps all
// along are the track's normal pace and do not break it, and a single point between two gaps does
// not either, for it would make a line of one point. Two close points on each side are enough for
// a break.
TEST_F(GpxTest, AGapBreaksATrackOnlyBetweenStretchesOfClosePoints) {
    const struct {
        int onlyAtMarks;
        std::vector<double> latitudes;
        std::vector<std::pair<QString, int>> lines;
    } cases[] = {
        {0, {37.0, 37.001, 37.002, 37.2, 37.4, 37.401, 37.402}, {{"T", 7}}},
        {0, {37.0, 37.03, 37.06, 37.09, 37.12}, {{"T", 5}}},
        {0, {37.0, 37.001, 37.2, 37.201, 37.202, 37.4, 37.401}, {{"T", 2}, {"T", 3}, {"T", 2}}},
        {0, {37.0, 37.001, 37.2, 37.201}, {{"T", 2}, {"T", 2}}},
        {1, {37.0, 37.001, 37.2, 37.201}, {{"T", 4}}},
    };
    Prefs().GPSImport.MinTrackGap = 5280;
    for (const auto& [onlyAtMarks, latitudes, lines] : cases) {
        // When set, only the file's own segment marks break a track, so the fifth case stays one
        // line of 4 points where the fourth gives two of 2.
        Prefs().GPSImport.TrackGapsGarminStyle = onlyAtMarks;
        std::string points;
        for (const double latitude : latitudes)
            points += "<trkpt lat='" + std::to_string(latitude) + "' lon='-119'/>";
        // Emptied for each case, because Lines lists all freehand routes in the document.
        doc.DeleteContents();
        Import("<gpx><trk><name>T</name><trkseg>" + points + "</trkseg></trk></gpx>");
        EXPECT_EQ(Lines(root), lines) << points;
        // The distances that found the gaps give the lines' lengths, without the gaps.
        EXPECT_THAT(LengthsAndMeasures(root), EachMeasuredAlike()) << points;
    }
}

/// A file that another program wrote; see support/gpx_files/README.md.
std::string RealFile(const char* name) {
    return ReadText(SourceDir() / "tests/support/gpx_files" / name);
}

/// `gpx` with every position moved by one amount, so that the first lies at 37 N, 95.5 W.
std::string MovedIntoTheRegion(const std::string& gpx) {
    // Static, because the iterator keeps a pointer to the expression, which must outlive it. The
    // first group is the attribute's name, the second its number, and only double quotes match.
    static const std::regex kAngle(R"re((lat|lon)="(-?[0-9.]+)")re");
    // Index 1 is for latitude and 0 for longitude. Each is set by the first value of its kind and
    // then stays: a first latitude of 46.5 gives -9.5, so a later 46.6 becomes 37.1. Distances
    // north to south are kept that way, up to the six decimals that to_string writes.
    std::optional<double> shift[2];
    std::string moved;
    auto last = gpx.cbegin();
    for (std::sregex_iterator angle(gpx.begin(), gpx.end(), kAngle), end; angle != end; ++angle) {
        const bool isLatitude = (*angle)[1] == "lat";
        const double value = std::stod((*angle)[2]);
        if (!shift[isLatitude]) shift[isLatitude] = (isLatitude ? 37.0 : -95.5) - value;
        // Copies the text between the last match and this one unchanged, so only the angles differ
        // from the file.
        moved.append(last, (*angle)[0].first);
        moved += (*angle)[1].str() + "=\"" + std::to_string(value + *shift[isLatitude]) + '"';
        last = (*angle)[0].second;
    }
    return moved.append(last, gpx.cend());
}

size_t CountRoutePoints(const std::string& gpx) {
    const std::regex point("<rtept");
    return std::distance(std::sregex_iterator(gpx.begin(), gpx.end(), point), {});
}

TEST_F(GpxTest, RealFilesArriveWholeInTheRegionAndSayWhyNotOutsideIt) {
    const char* kOneTrack = "Imported 1 track. 1 new waypoint marks where the track begins.";
    const char* kOneTrackOutside =
        "Nothing was put on the map.\n\n"
        "1 track lies outside the map region; a waypoint marks its start.";
    // Static, because the struct inside this function uses it as a default, and a local struct may
    // not use the function's automatic variables.
    static constexpr char kOneTrackOutsideAgain[] =
        "Nothing was put on the map.\n\n"
        "1 track lies outside the map region; the waypoint that marks its start was on the map "
        "already.";
    // The expected report of one file in three situations: moved into the region, left where it
    // is, and left there but imported a second time. The number is how many points all its lines
    // have together.
    const struct {
        const char* file;
        const char* inRegion;
        const char* outside;
        int trackPoints;
        const char* outsideAgain = kOneTrackOutsideAgain;
    } cases[] = {
        {"Mojstrovka.gpx", kOneTrack, kOneTrackOutside, 184},
        {"around-visnjan-with-car.gpx", kOneTrack, kOneTrackOutside, 104},
        // Its last two points lie at one place, which a line draws once.
        {"first_and_last_elevation.gpx", kOneTrack, kOneTrackOutside, 9},
        {"korita-zbevnica.gpx",
         "Imported 2 waypoints and 3 tracks. 3 new waypoints mark where the tracks begin.\n\n"
         "1 track has no points.",
         "Nothing was put on the map.\n\n"
         "2 waypoints lie outside the map region and are only in the GPS list.\n"
         "3 tracks lie outside the map region; a waypoint marks the start of each.\n"
         "1 track has no points.",
         871,
         "Nothing was put on the map.\n\n"
         "2 waypoints lie outside the map region and are only in the GPS list.\n"
         "3 tracks lie outside the map region; the waypoints that mark their starts were on the "
         "map already.\n"
         "1 track has no points."},
        // Its 55 points became waypoints without a word.
        {"route.gpx", "Imported 1 route. 55 new waypoints are points of the route.",
         "Nothing was put on the map.\n\n"
         "1 route lies outside the map region and is only in the GPS list.",
         0,
         "Nothing was put on the map.\n\n"
         "1 route lies outside the map region and is only in the GPS list."},
        {"track-with-empty-segment.gpx", kOneTrack, kOneTrackOutside, 9},
    };
    for (const auto& [file, inRegion, outside, trackPoints, outsideAgain] : cases) {
        const std::string gpx = RealFile(file);
        doc.DeleteContents();
        // Waypoints, routes and tracks as lines; the tracks' points do not become waypoints.
        Import(MovedIntoTheRegion(gpx), {true, true, false, true});
        EXPECT_EQ(bridge.GetImportReport().ToText(), inRegion) << file;
        int drawn = 0;
        for (const auto& line : Lines(root)) drawn += line.second;
        EXPECT_EQ(drawn, trackPoints) << file;
        EXPECT_THAT(LengthsAndMeasures(root), EachMeasuredAlike()) << file;
        // The message once counted the tracks but not the waypoints that mark their starts.
        const ImportReport& report = bridge.GetImportReport();
        // The waypoints are those of the file, one for each track's start and one for each route
        // point. For route.gpx that is 0 + 0 + 55, for korita-zbevnica.gpx 2 + 3 + 0.
        EXPECT_EQ(root.m_lstWaypoints.size(),
                  static_cast<size_t>(report.imported.waypoints + report.trackWaypoints) +
                      CountRoutePoints(gpx))
            << file;

        // Before, the same file again drew each track a second time, with another waypoint at
        // its start.
        const size_t waypoints = root.m_lstWaypoints.size();
        const size_t lines = root.m_lstRoutes.size();
        Import(MovedIntoTheRegion(gpx), {true, true, false, true});
        const ImportReport& again = bridge.GetImportReport();
        // The tracks are still counted as imported the second time, but all of them as held, so
        // neither waypoints nor lines may grow.
        EXPECT_EQ(again.tracksHeld, again.imported.tracks) << file;
        EXPECT_EQ(root.m_lstWaypoints.size(), waypoints) << file;
        EXPECT_EQ(root.m_lstRoutes.size(), lines) << file;
        // Compares pointers, not text: the files with a single track share this one string in the
        // table.
        if (inRegion == kOneTrack) {
            EXPECT_EQ(again.ToText(), "Imported 1 track. 1 of the tracks was on the map already.")
                << file;
        }

        // The unmoved file needs an empty document, or the lines drawn in the region would still
        // be there when none are expected.
        doc.DeleteContents();
        Import(gpx, {true, true, false, true});
        EXPECT_EQ(bridge.GetImportReport().ToText(), outside) << file;
        EXPECT_TRUE(root.m_lstRoutes.empty()) << file;
        // Before, the same file again gave each track a second waypoint at its start, and the
        // message said the same as the first time.
        const size_t outsideWaypoints = root.m_lstWaypoints.size();
        Import(gpx, {true, true, false, true});
        EXPECT_EQ(root.m_lstWaypoints.size(), outsideWaypoints) << file;
        EXPECT_EQ(bridge.GetImportReport().ToText(), outsideAgain) << file;
    }
}

// Every name of a real file with letters that receivers refuse brought up a dialog to correct it,
// and the answer that spares the user the rest numbered them, so the file's names were lost.
TEST_F(GpxTest, NamesInLettersTheReceiverRefusesArriveAsTheFileHasThem) {
    // Makes sure the receiver's rules do refuse this name; if they took it, the import below would
    // prove nothing.
    ASSERT_FALSE(CKestDoc::IsValidGpsName("šđčćž"));
    Import(RealFile("unicode.gpx"));
    // The names are joined by spaces and some contain one themselves, so these nine words are the
    // names of six waypoints.
    EXPECT_EQ(NamesOf(root.m_lstWaypoints),
              "šđčćž BIRDS NEST FAGGIO RAKOV12 RAKV SKCJN VANSHNG LK");
    EXPECT_EQ(root.m_lstWaypoints[0]->m_strComment, "ŠĐČĆŽ");
}

}  // namespace
}  // namespace kest
