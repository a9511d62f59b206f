/*
 * Checks that GPS data written as delimited text comes back the same within rounding, and that
 * text from people, tables or the clipboard is either taken in or refused as a whole. The usual
 * path runs from sample records or the document through GpsTextFormat, then through a reader, and
 * back into a comparison or the document. Tests on the document share the fixture's document,
 * preferences, frame and expected prompts, so they empty the document between writing and reading.
 */
#include "transfer/text/gps_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <ctime>

#include "support/damage.h"
#include "support/german_numbers.h"
#include "transfer/document_transfer.h"
#include "transfer/text/delimited_line.h"
#include "transfer/text/field_text.h"
#include "transfer/ui/gps_transfer.h"
#include "transfer_fixture.h"

namespace kest {
namespace {

using namespace test;
using GpsTextTest = DocumentTest;

// Longitude comes first in FromDegrees, so this is 37.5 N, 119.25 W, with the elevation in metres.
// The comma in the comment forces the writer to quote that field.
const GpsRecord kCamp{"CAMP", CGeoPoint::FromDegrees(-119.25, 37.5), 1000, kSampleTime, "a, b"};

// The place in the list is the column's index: with {Ignored, Name} the name is read from index 1.
// Columns past the list keep their defaults. transform checks no bounds, so the list must not be
// longer than Column.
ImportSettings WithColumns(std::initializer_list<TextField> fields) {
    ImportSettings settings;
    std::ranges::transform(fields, settings.Column.begin(), [](TextField f) { return int(f); });
    return settings;
}

// 1000 m is 3280.84 feet, written with one decimal as 3280.8; read back, that is 999.99 m, hence
// the tolerance of 0.05. The position needs none, since its minutes are whole numbers.
TEST_F(GpsTextTest, WritesTheDocumentedLinesEvenWhereTheDecimalMarkIsAComma) {
    const ScopedEnvironment zone("TZ", "PST8PDT");
    // The C library keeps the zone it last worked out, so tzset has to follow the change of TZ.
    tzset();
    const GpsData data{{kCamp}, {{"LOOP", {{"B", kCamp.position}}}}, {}};
    const QString lines =
        "KEST! GPS Data Format DegMin NAD83 ElevFeet Local-Time\r\n"
        "Waypoint,CAMP,37 30.00000,-119 15.00000,3280.8,07/04/2020,11:30:15,\"a, b\"\r\n"
        "KEST! GPS Route,LOOP,1\r\n"
        "Point,B,37 30.00000,-119 15.00000,,,,\r\n";
    const auto write = [&] {
        return GpsTextFormat::FromPreferences(TextStyle::KestGpsText, true, true).Write(data);
    };
    EXPECT_EQ(write(), lines);
    // The angle is 0 degrees, 59 minutes and 59.99999996 seconds, which rounds to 60.000. The
    // carry has to run through the minutes into the degrees, or the field would read -0 59 60.000.
    EXPECT_EQ(FormatAngleField(-0.99999999999, CoordinateFormat::kDegMinSec), "-1 00 00.000");

    // Lives to the end of the test, so the reading below runs under the decimal comma as well as
    // the second write.
    const GermanNumbers german;
    EXPECT_EQ(write(), lines);
    const GpsRecord read = ReadKestGpsText(lines).data.waypoints.at(0);
    EXPECT_EQ(read.position, kCamp.position);
    EXPECT_NEAR(read.elevationMetres.value_or(0), 1000, 0.05);
}

TEST_F(GpsTextTest, DocumentSurvivesEveryCoordinateFormUnitAndTimeZone) {
    const ScopedEnvironment zone("TZ", "PST8PDT");
    tzset();
    // Eight turns pair each coordinate display from 0 to 3 with both elevation formats: turn 5
    // gives display 2 and format 1.
    for (int form = 0; form < 8; ++form) {
        SCOPED_TRACE(form);
        prefs.CoordDisplay = form / 2;
        prefs.ElevationFormat = form % 2;
        doc.DeleteContents();
        AddSampleObjects(doc);
        const QString text = GpsTextFormat::FromPreferences({}, form % 3, form % 2)
                                 .Write(CollectFromDocument(ExportScope::Everything));
        doc.DeleteContents();
        AddToDocument(ReadKestGpsText(text).data, {});
        ExpectSampleObjects(doc, prefs.CoordDisplay == 3 ? 8 : 2);
    }
}

// Latitude 88 lies beyond 84 N, where the UTM zones end and a polar grid takes over. The tolerance
// of 1e-5 degree is about 1.1 m of latitude.
TEST_F(GpsTextTest, UtmTextReachesBothHemispheresAndThePoles) {
    for (const auto& [longitude, latitude] : {std::pair(151.2, -33.9), {172.5, 52.9}, {10., 88.}}) {
        const GpsData data{{{"A", CGeoPoint::FromDegrees(longitude, latitude)}}, {}, {}};
        const auto read =
            ReadKestGpsText(GpsTextFormat{.coordinates = TextCoordinates::Utm}.Write(data));
        ASSERT_TRUE(read.Ok()) << read.error.toStdString();
        EXPECT_NEAR(read.data.waypoints[0].position.GetStandardLongitude(), longitude, 1e-5);
        EXPECT_NEAR(read.data.waypoints[0].position.GetLatitude(), latitude, 1e-5);
    }
}

TEST(FieldText, ReadsAnglesAsPeopleWriteThem) {
    // Degrees and minutes add up as 119 + 15/60 = 119.25, and W in either case, before or after
    // the number, makes the angle negative.
    for (const char* text : {"-119.25", "119.25W", "w 119 15", "119°15'00\" W", "-119:15:00.0"}) {
        EXPECT_EQ(ParseLongitudeField(text), -119.25) << text;
    }
    // The sign has to be kept apart from the degrees, because a whole number 0 cannot carry it;
    // otherwise this would be +0.5.
    EXPECT_EQ(ParseLatitudeField("-0 30"), -0.5);
    for (const char* text :
         {"", "N", "91", "37 60", "37 -5", "37E", "1 2 3 4", "nan", "Latitude"}) {
        EXPECT_FALSE(ParseLatitudeField(text)) << text;
    }
    EXPECT_EQ(ParseTimeField("1:05 pm"), QTime(13, 5));
    EXPECT_EQ(ParseDateField("2020-07-04"), QDate(2020, 7, 4));
}

TEST(DelimitedLine, SplitsAndDecodes) {
    // With a visible separator an empty field counts, a doubled quote inside quotes stands for
    // one, and a quote later in an unquoted field is plain text.
    EXPECT_EQ(SplitFields(u" a ;\"b;\"\"c\" ;;5\"", u';'), QStringList({"a", "b;\"c", "", "5\""}));
    // With a space as separator a run of spaces separates once, and the one at the end adds no
    // empty field.
    EXPECT_EQ(SplitFields(u" a   \"b c\" d ", u' '), QStringList({"a", "b c", "d"}));
    const QStringList written = {" padded ", "a,b", "say \"hi\"", "plain"};
    // JoinFields ends its line with two characters, which are cut off because SplitFields takes
    // the fields alone.
    EXPECT_EQ(SplitFields(JoinFields(written).chopped(2), u','), written);
    // A lone E9 byte is not valid UTF-8, so it must be read as a single-byte encoding; the byte
    // order mark must not become part of the text.
    for (const std::string_view file : {"Caf\xE9", "Café",
                                        "\xEF\xBB\xBF"
                                        "Café"}) {
        EXPECT_EQ(DecodeTextFile(AsBytes(file)), "Café");
    }
}

TEST_F(GpsTextTest, ATableIsReadByItsColumnsAndFilters) {
    using enum TextField;
    AddSampleObjects(doc);
    const QString table = GpsTextFormat{TextStyle::Table}.Write(CollectFromDocument({}));
    doc.DeleteContents();

    auto choices =
        WithColumns({Ignored, Name, Latitude, Longitude, ElevationFeet, Date, Time, Comment});
    // No filter is set yet, so the heading line is taken for data and its title fails as a
    // latitude. The filters below let only marked lines through.
    EXPECT_EQ(ReadDelimitedText(table, choices).error,
              "Line 1: \"Latitude (NAD83)\" is not a latitude.");
    choices.UseWaypointFilter = 1;
    EXPECT_TRUE(ReadDelimitedText(table, choices).data.routes.empty());
    choices.RouteFilterFlag = 1;
    choices.RouteBeginFilter = "Route";
    choices.RouteEndFilter = "End Route";
    choices.RouteNameCol = 2;
    AddToDocument(ReadDelimitedText(table, choices).data, {});
    ExpectSampleObjects(doc, 1);
}

TEST_F(GpsTextTest, PastedWaypointsJoinTheActiveRouteAndAPastedRouteBecomesActive) {
    AddSampleObjects(doc);
    CKestGpsRoute* loop = root.m_lstGpsRoutes[0];
    frame.SetActiveGpsRoute(loop);
    CGpsTransfer copy = CGpsTransfer::ForClipboard();
    // The first waypoint is in the document already and is reused; the line without a name adds
    // one, called 001. That makes 4 waypoints from 3, while the route gains both points.
    copy.m_strText = copy.FormatHeaderLine() + copy.FormatWaypointLine(*root.m_lstWaypoints[1]) +
                     "Waypoint,,37 1,-119 1\n";
    ASSERT_TRUE(copy.CopyToClipboard());
    ASSERT_TRUE(CGpsTransfer().PasteFromClipboard(2));
    EXPECT_EQ(NamesOf(loop->GetWaypoints()), "CAMP LAKE 001 PEAK CAMP");
    EXPECT_EQ(root.m_lstWaypoints.size(), 4u);

    // The header names the loop, but one point is not the loop's list of points, so a separate
    // route arises and the loop keeps its 5.
    copy.m_strText = copy.FormatHeaderLine() + copy.FormatRouteHeader(*loop, 1) +
                     copy.FormatWaypointLine(*root.m_lstWaypoints[2], true) + copy.FormatRouteEnd();
    copy.CopyToClipboard();
    ASSERT_TRUE(CGpsTransfer().PasteFromClipboard(1));
    EXPECT_EQ(loop->GetWaypointCount(), 5);
    EXPECT_EQ(NamesOf(frame.GetActiveGpsRoute()->GetWaypoints()), "PEAK");

    // A pasted route that the document has already is that one, which becomes active.
    copy.m_strText = copy.FormatHeaderLine() + copy.FormatRouteHeader(*loop, 1);
    for (const CKestWaypoint* each : loop->GetWaypoints())
        copy.m_strText += copy.FormatWaypointLine(*each, true);
    copy.m_strText += copy.FormatRouteEnd();
    copy.CopyToClipboard();
    ASSERT_TRUE(CGpsTransfer().PasteFromClipboard(0));
    EXPECT_EQ(root.m_lstGpsRoutes.size(), 2u);
    EXPECT_EQ(frame.GetActiveGpsRoute(), loop);
}

TEST_F(GpsTextTest, PastingOtherOrFaultyTextChangesNothing) {
    QGuiApplication::clipboard()->setText("shopping list");
    prompts.Expect("no KEST! GPS data");
    EXPECT_FALSE(CGpsTransfer().PasteFromClipboard(0));

    QGuiApplication::clipboard()->setText(GpsTextFormat().Write({{kCamp}}) + "Waypoint,B,37");
    prompts.Expect("Line 3: The longitude is missing.");
    EXPECT_FALSE(CGpsTransfer().PasteFromClipboard(0));
    EXPECT_TRUE(root.m_lstWaypoints.empty());
}

TEST_F(GpsTextTest, DamagedTextIsReadOrRefusedWithALine) {
    const GpsData data{{kCamp}, {{"R", {kCamp}}}, {}};
    const std::string good =
        GpsTextFormat{.coordinates = TextCoordinates::Utm}.Write(data).toStdString();
    ForEachDamage(AsBytes(good), [](const Bytes& damaged) {
        const GpsReadResult read = ReadKestGpsText(DecodeTextFile(damaged));
        EXPECT_TRUE(read.Ok() || (read.error.startsWith("Line ") && read.data.waypoints.empty()));
    });

    // A route's point whose route line is lost is a waypoint, not a point of no route.
    QStringList lines = GpsTextFormat().Write({{}, {{"R", {kCamp}}}, {}}).split(u'\n');
    // Exactly one line has to go, or the check below would not be about a lost route line.
    ASSERT_EQ(
        lines.removeIf([](const QString& line) { return line.startsWith("KEST! GPS Route"); }), 1);
    const GpsReadResult orphan = ReadKestGpsText(lines.join(u'\n'));
    ASSERT_TRUE(orphan.Ok()) << orphan.error.toStdString();
    EXPECT_TRUE(orphan.data.routes.empty());
    ASSERT_EQ(orphan.data.waypoints.size(), 1);
    EXPECT_EQ(orphan.data.waypoints[0].name, kCamp.name);
}

}  // namespace
}  // namespace kest
