/*
 * Checks a binary map file format from both sides. RawQuad lays bytes down by offset without the
 * writer, so the reader is tested against a layout stated independently, and the writer's output
 * is compared with bytes built the same way. Tests on QuadFile save such bytes and open them with
 * CQuadReader, damaged variants included. ExportedQuad goes the whole way round: CQuadWriter
 * writes two levels of tiles, then CExportedQuadReader opens the file and reads header and index
 * in that order. The last test covers the record length of a MapLevel.
 */
#include <gmock/gmock.h>

#include <QBuffer>
#include <QFile>
#include <limits>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "mapdata/exported_quad_reader.h"
#include "mapdata/map_level.h"
#include "mapdata/quad_reader.h"
#include "mapdata/quad_writer.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/services/qt_text.h"
#include "support/damage.h"
#include "support/failing_write.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A file put together by offset, without the writer.
struct RawQuad {
    // Writes the values one after another from `offset`. The argument type decides the width: an
    // int takes 4 bytes and a double 8, so Put(0, 1, -96.0, 38.0) fills offsets 0, 4 and 12.
    // Writing 1 for 1.0 would move all that follows.
    template <typename... T>
    RawQuad& Put(size_t offset, T... values) {
        ByteWriter writer;
        (writer.Write(values), ...);
        return PutText(offset, AsText(writer.Data()));
    }
    RawQuad& PutText(size_t offset, std::string_view text) {
        // Only ever grows the buffer, so a later Put can overwrite a field without cutting off
        // what lies behind it. Gaps are filled with zeros.
        bytes.resize(std::max(bytes.size(), offset + text.size()));
        std::ranges::copy(text, bytes.begin() + offset);
        return *this;
    }

    Bytes bytes;
};

/// Two map tiles "A" and "BB", one elevation cell "h" and "l", and its relief "r".
RawQuad DisplayQuad() {
    RawQuad quad;
    quad.Put(0, 1, -96.0, 38.0, -95.0, 37.0).PutText(72, "geo83");
    quad.PutText(112, "KSL_GRID").Put(120, 777).PutText(128, "RECTLIST").Put(136, 1054, 20);
    // The name is stored in Latin-1, where the single byte F1 is the ñ that the reader has to turn
    // into "Cañon".
    quad.PutText(256, "Ca\xF1on").Put(476, 24000);
    // From 484 on: 24, then 2 columns at 492, 1 row at 496, and the size of the whole picture,
    // 1000 by 999. The tile size is derived from these: 1000 / 2 = 500 wide and 999 / 1 = 999
    // high.
    quad.PutText(480, ".jpg").Put(484, 24, 1, 2, 1, 1000, 999).PutText(508, "\5\2\1");
    quad.PutText(600, ".png").Put(604, 8, 2, 1, 1, 33, 33).Put(664, 8, 1, 1, 1, 33, 33);
    // Five images need six offsets, as an image ends where the next one starts: "BB" runs from
    // 1049 to 1051. The index takes 1024 to 1048, so the first image follows it directly.
    quad.Put(1024, 1048, 1049, 1051, 1052, 1053, 1054).PutText(1048, "ABBhlr");
    return quad.Put(1054, -10, -20, 30, 40, 0);
}

class QuadFile : public testing::Test {
protected:
    // Uses the same name for each call, so a test that saves again replaces its earlier file. The
    // name also supplies the title that the reader reports.
    QString Save(ByteSpan bytes) { return FromPath(m_folder.Write("n37095a1.ksq", bytes)); }

    // Declared before the reader, so that the reader is destroyed first, while the folder of its
    // file still exists.
    test::TempFolder m_folder;
    CQuadReader m_reader;
};

TEST_F(QuadFile, ReaderFindsEveryFieldAndImage) {
    ASSERT_TRUE(m_reader.Open(Save(DisplayQuad().bytes)));
    ASSERT_TRUE(m_reader.ReadHeader());

    EXPECT_EQ(m_reader.GetFile().GetFileTitle(), "n37095a1");
    EXPECT_EQ(m_reader.GetBounds(), CGeoRect::FromDegrees(-96, 38, -95, 37));
    EXPECT_TRUE(m_reader.IsNad83() && m_reader.IsShaded());
    EXPECT_EQ(m_reader.GetHeader().mapName, "Cañon");
    EXPECT_EQ(m_reader.GetHeader().payloadKind, "KSL_GRID");
    EXPECT_EQ(m_reader.GetHeader().payloadOffset, 777U);
    EXPECT_EQ(m_reader.GetMapLayer().tileWidth, 500);
    EXPECT_EQ(m_reader.GetMapLayer().tileHeight, 999);
    EXPECT_THAT(m_reader.GetRectList(), ElementsAre(CGeoRect(-10, -20, 30, 40)));

    EXPECT_EQ(m_reader.ReadMapTile(1, 0), ToBytes("BB"));
    // There are only columns 0 and 1. A tile outside the grid, like the elevation image of kind -1
    // below, gives empty bytes instead of a neighbour's data.
    EXPECT_EQ(m_reader.ReadMapTile(2, 0), Bytes());
    EXPECT_EQ(m_reader.ReadElevationImage(0, 0, 0), ToBytes("h"));
    EXPECT_EQ(m_reader.ReadElevationImage(0, 0, 1), ToBytes("l"));
    EXPECT_EQ(m_reader.ReadElevationImage(0, 0, -1), Bytes());
    EXPECT_EQ(m_reader.ReadReliefImage(0, 0), ToBytes("r"));
}

TEST_F(QuadFile, AnEmptyDatumIsNad27AndShiftsOnlyTheBounds) {
    m_folder.Write("AK_SHFT.KSP", Bytes(162'578));
    m_folder.Write("HI_SHFT.KSP", Bytes(112'962));
    m_folder.Write("USA_SHFT.KSP", Bytes(3'240));
    CDatumShifter shifter(FromPath(m_folder / ""));
    ASSERT_TRUE(shifter.LoadGrids());
    const GeoContext context(shifter, GetMagDeclination());

    // Four zero bytes replace "geo8". The "3" left behind at offset 76 does not count, because the
    // text ends at its first zero.
    ASSERT_TRUE(m_reader.Open(Save(DisplayQuad().Put(72, 0).bytes)));
    EXPECT_TRUE(m_reader.IsNad27());
    const CGeoRect stored = CGeoRect::FromDegrees(-96, 38, -95, 37);
    CGeoRect shifted = stored;
    shifted.ShiftDatum(DatumShift::kToNad83);
    // Without this, the comparison below would also pass if the shift did nothing.
    EXPECT_NE(shifted, stored);
    EXPECT_EQ(m_reader.GetBounds(), shifted);
    EXPECT_THAT(m_reader.GetRectList(), ElementsAre(CGeoRect(-10, -20, 30, 40)));
}

TEST_F(QuadFile, ReaderRefusesUnusableHeaders) {
    // Without a rectangle list, so that only the header's own length can refuse it.
    RawQuad cutHeader = DisplayQuad().PutText(128, "NOLIST  ");
    cutHeader.bytes.resize(QuadHeader::kSize - 1);
    // Each case spoils one thing in a file that otherwise opens: the version at 0, the datum at
    // 72, the columns at 492, the rows at 496, the length of the rectangle list at 140, or a bound
    // at 4, 12 or 20.
    const std::pair<const char*, RawQuad> cases[] = {
        {"header cut short", cutHeader},
        {"version", DisplayQuad().Put(0, 2)},
        {"datum", DisplayQuad().PutText(72, "WGS84")},
        {"no columns", DisplayQuad().Put(492, 0)},
        {"negative rows", DisplayQuad().Put(496, -1)},
        {"rectangle list past the end", DisplayQuad().Put(140, -16)},
        // Placed at 0, 0 before, and stretched over the world.
        {"west not a number", DisplayQuad().Put(4, std::numeric_limits<double>::quiet_NaN())},
        {"north infinite", DisplayQuad().Put(12, std::numeric_limits<double>::infinity())},
        {"east beyond the earth", DisplayQuad().Put(20, 1e300)},
    };
    for (const auto& [what, quad] : cases) EXPECT_FALSE(m_reader.Open(Save(quad.bytes))) << what;
}

TEST_F(QuadFile, TheLayoutCheckFindsImagesThatTheFileDoesNotHold) {
    // The rectangle list lies behind the images, from 1054 to 1074. Cutting the file would cut the
    // list too and make Open refuse it, so the list is disabled to let CheckLayout do the finding.
    RawQuad cutIndex = DisplayQuad().PutText(128, "NOLIST  ");
    // Leaves 16 bytes of index, which is four of the six offsets.
    cutIndex.bytes.resize(1040);
    RawQuad cutImage = DisplayQuad().PutText(128, "NOLIST  ");
    cutImage.bytes.resize(1053);
    // Open accepts all of these, since the faults lie in the index, the images or the payload
    // offset. Offset 1028 holds the end of the first image, so 1047 there gives it a length of
    // 1047 - 1048 = -1. Offset 1044 holds the last entry, the end of all images.
    const std::pair<const char*, RawQuad> cases[] = {
        {"index cut short", cutIndex},
        {"last image cut short", cutImage},
        {"an image that ends before it starts", DisplayQuad().Put(1028, 1047)},
        {"the first image inside the index", DisplayQuad().Put(1024, 1044)},
        {"the end past the file", DisplayQuad().Put(1044, 5000)},
        {"streets past the file", DisplayQuad().Put(120, 5000)},
    };
    ASSERT_TRUE(m_reader.Open(Save(DisplayQuad().bytes)));
    EXPECT_TRUE(m_reader.CheckLayout());
    for (const auto& [what, quad] : cases) {
        ASSERT_TRUE(m_reader.Open(Save(quad.bytes))) << what;
        EXPECT_FALSE(m_reader.CheckLayout()) << what;
    }
}

TEST_F(QuadFile, DamageNeverGivesMoreThanTheFileHolds) {
    test::ForEachDamage(DisplayQuad().bytes, [&](const Bytes& damaged) {
        if (m_reader.Open(Save(damaged))) {
            EXPECT_LE(m_reader.ReadMapTile(1, 0).size(), damaged.size());
            EXPECT_LE(m_reader.ReadReliefImage(0, 0).size(), damaged.size());
        }
        CExportedQuadReader exported;
        if (exported.Open(Save(damaged)) && exported.ReadHeader()) exported.ReadIndex();
        // Called even if opening or reading failed, so the size and the description have to work
        // on a reader in whatever state the damage left it.
        EXPECT_LE(exported.GetTileSize(0, 1, 0), std::ssize(damaged));
        EXPECT_THAT(exported.Describe().toStdString(), HasSubstr("# index values: "));
    });
}

TEST(QuadWriter, PutsFieldsAndTilesAtTheirOffsetsFromWhereItStarted) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Five bytes ahead of the writer: its offsets count from the position where it was
    // constructed, not from the start of the device.
    buffer.write("front");
    CQuadWriter writer(buffer);
    writer.SetDefaults();
    writer.header.creationTime = 99;
    // Longer than its field. Only 32 characters fit between offset 36 and the next field at 68.
    writer.header.creator = QString(40, 'c');
    writer.header.latitudeShift = 0.25;
    writer.header.levelCount = 2;
    writer.header.levels[1] = {1, 2, 3, 4, {".gr1", 8, 1, 5, 6, 7, 8}, 4, 1};
    // Lies past the level count of 2, which covers levels 0 and 1, so the expected bytes hold
    // nothing for it.
    writer.header.levels[2] = writer.header.levels[1];
    // Three tiles need four index entries of 4 bytes, so the data may start at 1024 + 16 = 1040.
    // Sizes 10, 20 and 40 then give the offsets 1040, 1050, 1070 and 1110.
    writer.nextDataOffset = 1040;
    for (const int size : {10, 20, 40}) EXPECT_EQ(writer.WriteTile(Bytes(size, 'x')), "");
    EXPECT_EQ(writer.WriteHeader() + writer.WriteTileIndex(), "");

    RawQuad expected;
    expected.Put(0, 1)
        .PutText(36, std::string(32, 'c'))
        .Put(68, 99)
        .PutText(72, "GEO83")
        .Put(80, 0.25);
    expected.PutText(256, "n/a").PutText(456, "n/a").PutText(510, "\2");
    expected.Put(580, 32768, 3.2808333333333333).PutText(600, ".png").Put(604, 8, 2);
    expected.Put(640, 315.0, 22.5, 2).PutText(660, ".png").Put(664, 8, 1);
    expected.Put(688, 1.0, 2.0, 3.0, 4.0)
        .PutText(720, ".gr1")
        .Put(724, 8, 1, 5, 6, 7, 8)
        .PutText(748, "\4\1");
    expected.Put(1024, 1040, 1050, 1070, 1110).PutText(1040, std::string(70, 'x'));
    EXPECT_EQ(buffer.data(), "front" + ToByteArray(expected.bytes));
}

TEST(QuadWriter, RemembersFailuresAndNeverOverwritesATileWithTheIndex) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CQuadWriter writer(buffer, "trip.ksq");
    // Leaves room for three index entries, but three tiles need four. The fourth would land on the
    // first tile at 1036, so WriteTileIndex has to refuse and leave the tiles as they are.
    writer.nextDataOffset = 1036;
    for (int i = 0; i < 3; ++i) writer.WriteTile(ToBytes("tile"));
    EXPECT_FALSE(writer.HasFailed());
    EXPECT_EQ(writer.WriteTileIndex(), "Error writing header to trip.ksq\n");
    EXPECT_EQ(buffer.data().mid(1036), "tiletiletile");

    writer.SetDefaults();
    {
        const test::FailingWrite fullDisk;
        EXPECT_EQ(writer.WriteTile(ToBytes("tile")), "Error writing to trip.ksq\n");
    }
    EXPECT_EQ(writer.WriteHeader(), "");
    // A header written successfully afterwards does not clear the failure of the tile.
    EXPECT_TRUE(writer.HasFailed());
}

class ExportedQuad : public testing::Test {
protected:
    // Tile n holds n + 1 bytes of value n, so a wrong tile shows by its size as well as its
    // content.
    static Bytes Tile(int number) { return Bytes(number + 1, static_cast<uint8_t>(number)); }

    void SetUp() override {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        CQuadWriter writer(file);
        writer.SetDefaults();
        writer.header.levelCount = 2;
        writer.header.levels[0] = {-96, 38, -95, 37, {".jpg", 24, 1, 2, 1, 2000, 256}};
        writer.header.levels[1] = {-100, 40, -92, 36, {".jpg", 24, 1, 8, 4, 200, 200}};
        // Level 0 has 2 * 1 tiles and level 1 has 8 * 4, together 34. The start of the data must
        // be set before the first WriteTile and leave room for the whole index.
        writer.nextDataOffset = QuadHeader::DataOffsetFor(34);
        for (int i = 0; i < 34; ++i) writer.WriteTile(Tile(i));
        ASSERT_EQ(writer.WriteHeader() + writer.WriteTileIndex(), "");
        ASSERT_TRUE(Read());
    }
    bool Read() { return m_reader.Open(m_path) && m_reader.ReadHeader() && m_reader.ReadIndex(); }

    test::TempFolder m_folder;
    QString m_path = FromPath(m_folder / "export.ksq");
    CExportedQuadReader m_reader;
};

TEST_F(ExportedQuad, ReadsBackEveryTileOfEveryLevel) {
    CQuadReader display;
    EXPECT_TRUE(display.Open(m_path) && display.CheckLayout());
    // This reader gives the stored width as the width of one tile and does not divide it by the
    // columns.
    EXPECT_EQ(m_reader.GetLevels()[0].tiles.tileWidth, 2000);
    // Tiles run row by row, and the two of level 0 come first. For i = 31 that is column 7, row 3
    // and tile 33.
    for (int i = 0; i < 32; ++i) {
        Bytes tile(m_reader.GetTileSize(1, i % 8, i / 8));
        ASSERT_TRUE(m_reader.ReadTile(1, i % 8, i / 8, tile));
        EXPECT_EQ(tile, Tile(2 + i));
    }
    EXPECT_EQ(m_reader.GetTileSize(0, 2, 0), 0);
    EXPECT_EQ(m_reader.GetTileSize(2, 0, 0), 0);
    EXPECT_THAT(m_reader.Describe().toStdString(),
                HasSubstr("# Images: 34\r\n\r\nLevel 0:\r\n"
                          "\tBounds: -96.000000, 38.000000, -95.000000, 37.000000\r\n"));
}

TEST_F(ExportedQuad, AShortFileFailsTheRead) {
    Bytes tile(100);
    // The index already read still promises 34 bytes for the last tile, but only 33 remain.
    QFile::resize(m_path, QFile(m_path).size() - 1);
    EXPECT_FALSE(m_reader.ReadTile(1, 7, 3, tile));
    // Cuts into the index itself: 76 bytes hold 19 of its 35 entries.
    QFile::resize(m_path, 1100);
    EXPECT_FALSE(Read());
}

// Offsets out of order would make a tile of negative size.
TEST_F(ExportedQuad, AnIndexOutOfOrderFailsTheRead) {
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype fifth = QuadHeader::kSize + 5 * QuadHeader::kIndexEntrySize;
    // Swaps entries 5 and 6. Tiles 0 to 4 take 15 bytes and tile 5 takes 6, so tile 5 would now
    // run from 21 back to 15, a size of -6.
    std::swap_ranges(bytes.begin() + fifth, bytes.begin() + fifth + 4, bytes.begin() + fifth + 4);
    ASSERT_TRUE(file.seek(0) && file.write(bytes) == bytes.size());
    file.close();
    EXPECT_FALSE(Read());
}

TEST_F(ExportedQuad, FindTileKeepsTheWindowUntilThePointNearsItsEdge) {
    const auto find = [&](double longitude, double latitude, int column, int row) {
        // Column and row go in as the window's first tile and are changed by the call. It stands
        // in a statement of its own because the order in which the tuple's arguments are evaluated
        // is not fixed.
        const bool kept = m_reader.FindTile(1, longitude, latitude, column, row);
        return std::tuple(kept, column, row);
    };
    // Level 1 has one tile of 200 pixels per degree, starting at -100, 40. This point lies 3.5
    // tiles across and 2 down. A window that does not fit is replaced by one starting a tile
    // before the point: 2, 1. In a window that is kept, the answer is the pixel position: (3.5 -
    // 2) * 200 = 300 and (2 - 1) * 200 = 200.
    EXPECT_EQ(find(-96.5, 38, -1, -1), std::tuple(false, 2, 1));
    EXPECT_EQ(find(-96.5, 38, 2, 1), std::tuple(true, 300, 200));
    EXPECT_EQ(find(-95.6, 38, 2, 1), std::tuple(false, 3, 1));
    // Only 20 pixels from the edge, yet kept, because the window already starts at the corner of
    // the map.
    EXPECT_EQ(find(-99.9, 39.9, 0, 0), std::tuple(true, 20, 20));
    EXPECT_EQ(find(-101, 38, 2, 1), std::tuple(false, -1, -1));
}

TEST(MapLevel, StepsOverExactlyOneRecord) {
    // Strings carry their length in front. The first record is 4 + 4 + 2 + 30 = 40 bytes long, and
    // the 3 bytes of "\2Lo" begin a second one that breaks off after its name.
    const Bytes bytes =
        ToBytes("\3Top" + std::string(4, 'n') + "\1x" + std::string(30, 'v') + "\2Lo");
    ByteReader reader(bytes);
    MapLevel level;
    EXPECT_TRUE(level.Serialize(reader));
    EXPECT_EQ(level.levelName, "Top");
    EXPECT_EQ(reader.Remaining(), 3U);
    EXPECT_FALSE(level.Serialize(reader));
}

}  // namespace
}  // namespace kest
