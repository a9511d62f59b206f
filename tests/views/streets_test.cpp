/*
 * Checks how street tiles are found, decoded, drawn and asked for names. Tiles are built in memory
 * and stored either as separate files in a temporary download folder or as a payload inside a quad
 * file; the overlay manager then loads them, and the tests count pixels by colour or ask for the
 * name at a place. Order matters: a name is found only after its street has been drawn, and a tile
 * already loaded is not read again until SetArea has dropped it.
 */
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "document/color_ref.h"
#include "mapdata/download_folder.h"
#include "mapdata/quad_reader.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "sampledata/street_writer.h"
#include "support/damage.h"
#include "support/hex.h"
#include "support/temp_folder.h"
#include "support/views/painted_quad.h"
#include "views/streets/street_overlay_manager.h"

namespace kest {
namespace {

using namespace std::chrono_literals;
using sample::StreetTileWriter;
using testing::ElementsAre;

constexpr StreetVariants kDetail{1, 1, 1};
constexpr int kEdge = 1024;  // Pixels, which makes the detailed variant 0.4 times its design size.

class StreetsTest : public testing::Test {
protected:
    // Ends in a slash, like the "./" that WriteSeparate passes as the root of the same folder
    // tree.
    StreetsTest() { prefs.Sheetmart.DownloadPath = FromPath(folder.Root()) + '/'; }

    // Turns a pixel of the unzoomed drawing into a map position. The sheet is 1048576 units wide,
    // so a pixel is 1024 units. Multiplying first keeps the precision, and 1048576 * 1000 still
    // fits into 32 bits.
    CGeoPoint At(int x, int y) const {
        return {sheet.left + sheet.Width() * x / kEdge, sheet.top + sheet.Height() * y / kEdge};
    }

    /// One street, due north along x = 100.
    Bytes TileWith(const std::string& name) const {
        StreetTileWriter tile(sheet);
        tile.AddLine(1, 41, name, {At(100, 900), At(100, 50)});
        return tile.Build();
    }

    // Puts the tile where the loader looks for a download of this sheet. A second call with the
    // same name replaces the file, which the damage tests use to try one variation after another.
    Path WriteSeparate(ByteSpan tile, const char* name = "n37095a4.ksl") const {
        return folder.Write(ToPath(MakeMyMapsFolder("./", sheet.CenterPoint(), name) + name), tile);
    }

    // Writes a quad of one map tile, adds the street payload to its bytes and opens the result.
    // The pointer returned is the fixture's own reader, so a later call changes what an earlier
    // pointer refers to.
    const CQuadReader* WriteQuad(const char* kind, ByteSpan payload) {
        const Path path = folder / "N37095A4.ksq";
        test::PaintedQuad{.bounds = sheet, .columns = 1, .rows = 1}.Write(path);
        Bytes bytes = test::ReadFile(path);
        sample::AttachStreets(bytes, kind, payload);
        test::WriteFile(path, bytes);
        EXPECT_TRUE(quad.Open(FromPath(path)));
        return &quad;
    }

    // The image keeps its size whatever the zoom: at zoom 3 it shows the north-western third of
    // the sheet in each direction. Green marks the pixels that no street or label has touched.
    QImage Draw(int zoom = 1) {
        QImage image(kEdge, kEdge, QImage::Format_RGB32);
        image.fill(Qt::green);
        QPainter painter(&image);
        streets.Draw(sheet, {0, 0, zoom * kEdge, zoom * kEdge}, painter, 1);
        return image;
    }

    // Drops what is loaded, loads anew, draws and then asks two pixels east of the street that
    // TileWith lays along x = 100. Without the first step a tile from an earlier call would
    // answer.
    QString NameShown(const CQuadReader* source) {
        streets.SetArea({});
        streets.LoadTiles(sheet, source, kDetail);
        Draw();
        return streets.GetStreetNameAt(At(102, 500));
    }

    // QRect's right() and bottom() are the last pixels inside, hence <=: a part one wide and 20
    // high counts at most 20.
    static int Count(const QImage& image, const QRect& part, QColor color) {
        int count = 0;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x)
                count += image.pixelColor(x, y) == color;
        }
        return count;
    }

    const CGeoRect sheet = CGeoRect::FromDegrees(-95.5, 37.125, -95.375, 37);
    // Members are destroyed from last to first, so the overlay and the reader are gone before the
    // folder they read from.
    test::TempFolder folder;
    CKestPrefs prefs;
    CQuadReader quad;
    CStreetOverlayManager streets;
};

TEST(StreetRecords, LinesWrittenOutByHand) {
    // Only the second record yields a line. The first is skipped without losing the place of the
    // next one, and the last two are dropped. In the surviving line x goes from 32767 to 32766 and
    // then down to 1, so both a small step and a large jump are covered.
    const std::vector<StreetLine> lines = DecodeStreetLines(
        test::Hex("0100 0000 29 0100 04000000  0A001400"  // One point only.
                  "0300 0500 14 0400 0D000000  FF7F1400 FF02 7F 0100FEFF 7E80"
                  "0100 0000 29 0300 06000000  00000000 0101"     // A point short.
                  "0100 0000 29 0200 FF000000  00000000 0101"));  // Longer than the section.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nameOffset, 5);
    EXPECT_THAT(lines[0].points, ElementsAre(QPoint(32767, 20), QPoint(32766, 22), QPoint(1, -2),
                                             QPoint(127, -130)));
}

TEST_F(StreetsTest, ATileWrittenOutByHand) {
    const Bytes tile = test::Hex(
        "6B736C5F66696C65 00010100 00000000  000040D0 000070ED 000050D0 000080ED"
        "08000000 02000000 40000000 10000000 03000000 80000000 0000000000000000"
        "00000000 00000000 00000000 9A010000" +
        std::string(96, '0') +
        "00000301 00000000 00000000 00000000"
        "00000001 00000000 B0000000 07000000"
        "00000101 00000000 B7000000 14000000"
        "410A 436166E90A"
        "1111 0200 29 0200 09000000 4006 0038 7F 4006 0003");
    WriteSeparate(tile);
    EXPECT_EQ(NameShown(nullptr), "Café");

    for (const auto& [offset, value] :
         {std::pair{9, 2}, {32, 7}, {36, 3}, {40, 0}, {44, 8}, {48, 1}, {52, 0}}) {
        // Starts from the good tile each time, so exactly one byte differs and the refusal can be
        // laid to it.
        Bytes refused = tile;
        refused[offset] = value;
        WriteSeparate(refused);
        // LoadTiles also returns 0 for a tile it already holds. The good tile loaded above has to
        // go first, or a wrongly accepted file would pass unnoticed.
        streets.SetArea({});
        EXPECT_EQ(streets.LoadTiles(sheet, nullptr, kDetail), 0) << offset;
    }
}

TEST_F(StreetsTest, ASeparateFileWinsOverAPayloadOnlyWhenNewer) {
    // Four cells over a quarter of a degree, with streets in just one of them, so the payload must
    // be found among empty cells.
    const Bytes grid = sample::BuildStreetGrid(CGeoRect::FromDegrees(-95.5, 37.25, -95.25, 37), 2,
                                               {{}, TileWith("Embedded"), {}, {}});
    for (const auto& [kind, payload] :
         {std::pair{"KSL_FILE", TileWith("Embedded")}, {"KSL_GRID", grid}}) {
        const CQuadReader* source = WriteQuad(kind, payload);
        const auto quadTime = last_write_time(folder / "N37095A4.ksq");
        const Path separate = WriteSeparate(TileWith("Separate"));
        // Equal times are not newer, so the quad's own streets win; two seconds later the separate
        // file does.
        last_write_time(separate, quadTime);
        EXPECT_EQ(NameShown(source), "Embedded");
        last_write_time(separate, quadTime + 2s);
        EXPECT_EQ(NameShown(source), "Separate");
        // Choosing between the two sources happens once: while the tile is held, nothing is loaded
        // again.
        EXPECT_EQ(streets.LoadTiles(sheet, source, kDetail), 0);

        // A quad whose time cannot be read keeps its own streets.
        last_write_time(folder / "N37095A4.ksq", std::filesystem::file_time_type::clock::from_sys(
                                                     std::chrono::sys_seconds{}));
        // Opened again so that the reader reports the changed time, which the next line confirms
        // as 0. The separate file is still there but no longer wins.
        ASSERT_TRUE(quad.Open(FromPath(folder / "N37095A4.ksq")));
        ASSERT_EQ(quad.GetFile().GetWriteTime(), 0);
        EXPECT_EQ(NameShown(source), "Embedded") << kind;
    }
}

TEST_F(StreetsTest, ADamagedSeparateTileLeavesTheQuadsOwnAndIsTriedAgainAtTheNextLoad) {
    const CQuadReader* source = WriteQuad("KSL_FILE", TileWith("Embedded"));
    // Makes the quad an hour older, so the separate file written next is newer and is tried first.
    // Only its damage can then bring the embedded streets forward.
    last_write_time(folder / "N37095A4.ksq", last_write_time(folder.Root()) - 1h);
    ASSERT_TRUE(quad.Open(FromPath(folder / "N37095A4.ksq")));
    const Bytes separate = TileWith("Separate");
    // Mends a damaged download that would hide the streets the quad carries.
    WriteSeparate(ByteSpan(separate).first(40));
    EXPECT_EQ(NameShown(source), "Embedded");

    streets.SetArea({});
    WriteSeparate(separate);
    // No quad is passed here, so the one tile loaded can only come from the repaired separate
    // file.
    EXPECT_EQ(streets.LoadTiles(sheet, nullptr, kDetail), 1);
    Draw();
    EXPECT_EQ(streets.GetStreetNameAt(At(102, 500)), "Separate");
}

TEST_F(StreetsTest, AFileThatAppearsAfterAMissIsFoundInAnySpelling) {
    const QString name = "n37095a4.ksl";
    // The whole relative path is lowered, folders included, so the search has to ignore case at
    // each level and not just in the file name.
    const Path lowerCase =
        ToPath((MakeMyMapsFolder("./", sheet.CenterPoint(), name) + name).toLower());
    EXPECT_EQ(streets.LoadTiles(sheet, nullptr, kDetail), 0);
    create_directories(folder / lowerCase.parent_path());
    // The first miss has no folder to look in, the second an empty one. Neither may leave behind
    // anything that hides the file once it arrives.
    EXPECT_EQ(streets.LoadTiles(sheet, nullptr, kDetail), 0);
    folder.Write(lowerCase, TileWith("Late"));
    EXPECT_EQ(NameShown(nullptr), "Late");
}

TEST_F(StreetsTest, EachCellOfAGridLoadsOnce) {
    // The second grid lies at sea, where no sheet names its cells.
    for (const double west : {-95.5, -40.0}) {
        const CGeoRect bounds = CGeoRect::FromDegrees(west, 37.375, west + 0.25, 37);
        const Bytes tile = TileWith("A");
        const CQuadReader* source = WriteQuad(
            "KSL_GRID", sample::BuildStreetGrid(bounds, 2, {tile, tile, {}, tile, tile, tile}));
        // Six cells, one of them empty, make five tiles. The second call finds all five already
        // held.
        EXPECT_EQ(streets.LoadTiles(bounds, source, kDetail), 5);
        EXPECT_EQ(streets.LoadTiles(bounds, source, kDetail), 0);
        // SetArea returns how many tiles it dropped. All five were written with the bounds of
        // `sheet`, so that area keeps them and its eastern neighbour drops them, even when the
        // grid itself lies at sea.
        EXPECT_EQ(streets.SetArea(sheet), 0);
        EXPECT_EQ(streets.SetArea(CGeoRect::FromDegrees(-95.375, 37.125, -95.25, 37)), 5);
    }
}

TEST_F(StreetsTest, DrawsEachKindOfLine) {
    StreetTileWriter tile(sheet);
    tile.AddLine(1, 20, "", {At(0, 10), At(100, 10)});
    tile.AddLine(1, 41, "", {At(20, 0), At(20, 100)});
    tile.AddLine(1, 55, "", {At(30, 50), At(100, 50)});
    tile.AddLine(0, 41, "", {At(30, 80), At(100, 80)});
    WriteSeparate(tile.Build());
    const QColor major = ColorFromRef(prefs.MajorStreetColor);
    const QColor minor = ColorFromRef(prefs.MinorStreetColor);

    streets.LoadTiles(sheet, nullptr, kDetail);
    // At both zooms the major line has one dark pixel on either side, so its total thickness is 4
    // and then 8. At the crossing its colour has to lie over the minor street.
    for (const auto& [zoom, width] : {std::pair{1, 2}, {8, 6}}) {
        const QImage image = Draw(zoom);
        const QRect across(50 * zoom, 0, 1, 20 * zoom);
        EXPECT_EQ(Count(image, across, major), width);
        EXPECT_EQ(Count(image, across, QColor(64, 64, 64)), 2);
        EXPECT_EQ(image.pixelColor(20 * zoom, 10 * zoom), major);
        EXPECT_EQ(Count(image, {0, 30 * zoom, kEdge, 1}, minor), width);
    }
    // A solid line two pixels wide would count 70 * 2 = 140 here, so the upper bound demands a
    // broken or thinner one.
    EXPECT_THAT(Count(Draw(), {30, 45, 70, 10}, minor),
                testing::AllOf(testing::Gt(50), testing::Lt(120)));
    EXPECT_EQ(Count(Draw(), {50, 70, 1, 20}, minor), 0);

    // There is no SetArea before this call, so the new variants have to take effect on a tile that
    // is already held. The line written with 0 now appears, and those written with 1 vanish.
    streets.LoadTiles(sheet, nullptr, {0, 0, StreetVariants::kUnused});
    EXPECT_GT(Count(Draw(), {50, 70, 1, 20}, minor), 0);
    EXPECT_EQ(Count(Draw(), {50, 0, 1, 20}, major), 0);
}

TEST_F(StreetsTest, LabelsTurnAndLieOverTheLines) {
    StreetTileWriter tile(sheet);
    tile.AddLine(1, 20, "", {At(0, 200), At(400, 200)});
    tile.AddLabel(1, "HHHHHH", At(50, 100), 90, 0x08);
    // The marker number sits above the lowest five bits of the last argument: marker 3 is passed
    // as 96.
    for (const int marker : {1, 2, 3}) tile.AddLabel(1, "7", At(100 * marker, 200), 0, marker << 5);
    WriteSeparate(tile.Build());
    streets.LoadTiles(sheet, nullptr, kDetail);
    EXPECT_EQ(Count(Draw(), {0, 0, 100, 190}, Qt::green), 100 * 190) << "too small to read";

    const QImage image = Draw(3);
    // At zoom 3 the label starts at (150, 300). Turned by 90 degrees it runs upwards into this
    // part; unturned it would run to the right, into `beside`.
    const QRect above(130, 240, 22, 60);
    const QRect beside(155, 280, 60, 25);
    EXPECT_LT(Count(image, above, Qt::green), 22 * 60 - 300);
    EXPECT_EQ(Count(image, beside, Qt::green), 60 * 25);
    // These pixels lie on the major street at y = 600, so their colours also prove that markers
    // are painted over lines.
    EXPECT_EQ(image.pixelColor(300 - 8, 600), Qt::white);
    EXPECT_EQ(image.pixelColor(600 - 8, 600), Qt::white);
    EXPECT_EQ(image.pixelColor(900 - 8, 600), QColor(0x1c48a0));
}

TEST_F(StreetsTest, ANameReachesIntoTheSheetDrawnBefore) {
    const CGeoRect east = CGeoRect::FromDegrees(-95.375, 37.125, -95.25, 37);
    StreetTileWriter tile(east);
    // Starts about ten pixels inside the eastern sheet and is turned by 180 degrees, so nearly all
    // of the name falls on the sheet to the west.
    tile.AddLabel(1, "HHHHHHHHHHHH", {east.left + east.Width() / 100, sheet.CenterPoint().y}, 180,
                  0x3F);
    const Path eastPath = folder / "N37095A3.ksq";
    test::PaintedQuad{.bounds = east, .columns = 1, .rows = 1}.Write(eastPath);
    Bytes bytes = test::ReadFile(eastPath);
    sample::AttachStreets(bytes, "KSL_FILE", tile.Build());
    test::WriteFile(eastPath, bytes);
    // A second reader is needed because both quads must be open at once and the fixture's own
    // holds the western one.
    CQuadReader eastQuad;
    ASSERT_TRUE(eastQuad.Open(FromPath(eastPath)));
    const CQuadReader* west = WriteQuad("", {});

    // The map is drawn quad by quad, each quad's streets right after its tiles: first while the
    // east tile is new, then once it has been loaded.
    QImage image(2 * kEdge, kEdge, QImage::Format_RGB32);
    QPainter painter(&image);
    std::vector<QImage> drawings;
    for (int round = 0; round < 2; ++round) {
        painter.fillRect(0, 0, kEdge, kEdge, Qt::green);
        streets.DrawStreets(painter, *west, sheet, {0, 0, kEdge, kEdge}, kDetail, 1);
        painter.fillRect(kEdge, 0, kEdge, kEdge, Qt::green);
        streets.DrawStreets(painter, eastQuad, east, {kEdge, 0, 2 * kEdge, kEdge}, kDetail, 1);
        // A deep copy, since the painter goes on drawing into `image` in the next round.
        drawings.push_back(image.copy());
    }
    const QRect westEdge(kEdge - 100, 0, 100, kEdge);
    EXPECT_LT(Count(drawings[0], westEdge, Qt::green), 100 * kEdge - 20);
    // The name must look the same whether its tile became known after the western sheet was drawn
    // or before: neither missing nor cut off.
    EXPECT_EQ(Count(drawings[0], westEdge, Qt::green), Count(drawings[1], westEdge, Qt::green));
}

TEST_F(StreetsTest, AVertexIsPreferredToASegment) {
    StreetTileWriter tile(sheet);
    tile.AddLine(1, 41, "", {At(300, 300), At(500, 500)});
    tile.AddLine(1, 41, "Long Road", {At(0, 300), At(1000, 300)});
    tile.AddLine(1, 41, "Side Street", {At(300, 302), At(280, 600)});
    WriteSeparate(tile.Build());
    streets.LoadTiles(sheet, nullptr, kDetail);
    EXPECT_EQ(streets.GetStreetNameAt(At(300, 300)), "") << "not drawn yet";

    Draw();
    // Three streets compete here. The nameless one is passed over although its vertex is exact,
    // and the vertex of "Side Street" two pixels away beats the segment of "Long Road" that runs
    // right through the point.
    EXPECT_EQ(streets.GetStreetNameAt(At(300, 300)), "Side Street");
    // Mends streets due east or north that were named only at their vertices, so that a grid of
    // city streets showed no names between its crossings.
    EXPECT_EQ(streets.GetStreetNameAt(At(700, 303)), "Long Road");
    // Six pixels is too far, while three was near enough.
    EXPECT_EQ(streets.GetStreetNameAt(At(700, 306)), "");
    EXPECT_EQ(streets.GetStreetNameAt(At(400, 400)), "");
}

TEST_F(StreetsTest, ADamagedTileDisturbsNoOther) {
    const CQuadReader* source = WriteQuad("KSL_FILE", TileWith("Whole"));
    // Ages the quad so that a separate file would win if it were accepted; "Whole" therefore
    // proves that the cut file was refused.
    last_write_time(folder / "N37095A4.ksq", last_write_time(folder.Root()) - 1h);
    ASSERT_TRUE(quad.Open(FromPath(folder / "N37095A4.ksq")));
    StreetTileWriter tile(sheet);
    tile.AddLine(1, 55, "Other", {At(600, 10), At(602, 12), At(900, 900)});
    tile.AddLabel(1, "Other", At(700, 300), 30, 0x7F);

    // Mends a separate file cut short that still read, and so hid the quad's own streets.
    test::ForEachTruncation(tile.Build(), [&](const Bytes& cut) {
        WriteSeparate(cut, "c37095a1.ksl");
        EXPECT_EQ(NameShown(source), "Whole");
    });
    WriteSeparate(ByteSpan(tile.Build()).first(140), "c37095a1.ksl");
    EXPECT_EQ(NameShown(source), "Whole");
    // Changed bytes may make another tile of it, but one that holds no more than the file.
    test::ForEachCorruption(tile.Build(), [&](const Bytes& damaged) {
        WriteSeparate(damaged, "c37095a1.ksl");
        NameShown(source);
        // Asks on the first short segment of "Other", halfway between (600, 10) and (602, 12).
        // Either answer will do, but a damaged length must not yield a name longer than the file.
        EXPECT_LE(streets.GetStreetNameAt(At(601, 11)).size(), damaged.size());
    });

    // The quad around the payload stays sound and must still open. What is shown does not matter,
    // only that loading and drawing get through each damaged grid.
    test::ForEachDamage(
        sample::BuildStreetGrid(sheet, 1, {TileWith("Cell")}),
        [&](const Bytes& damaged) { NameShown(WriteQuad("KSL_GRID", damaged)); }, 120);
}

}  // namespace
}  // namespace kest
