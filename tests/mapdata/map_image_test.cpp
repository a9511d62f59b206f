/*
 * Exercises the map image from loading through shading to export, clipboard and printing, together
 * with the elevation tile that supplies heights and relief. Pictures are generated in memory, sent
 * through one operation and compared pixel by pixel or by mean difference. Exported files are also
 * read back by an outside tool, so a fault shared by the program's own reader and writer would
 * still show. Failures are checked by the scripted message and by what is left on disk.
 */
#include "mapdata/map_image.h"

#include <gmock/gmock.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include "mapdata/elevation_tile.h"
#include "mapdata/qimage_bridge.h"
#include "mapdata/quad_reader.h"
#include "mapdata/quad_writer.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/failing_write.h"
#include "support/pictures/pictures.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using testing::HasSubstr;

CMapImage MapOf(RasterImage image) {
    CMapImage map;
    map.image = std::move(image);
    map.bounds = CGeoRect::FromDegrees(-96, 38, -95, 37);
    return map;
}

/// Two by two posts over the same degree, given row by row.
CElevationTile TileOf(std::array<int, 4> posts) {
    // A post is a 16-bit number split over two 8-bit images. It holds metres plus 32768, and zero
    // means no data, so 33768 is 1000 m. Relief starts at 0, the darkest shade.
    CElevationTile tile{2,
                        2,
                        CGeoRect::FromDegrees(-96, 38, -95, 37),
                        MakeFlat(2, 2, 8, 0),
                        MakeFlat(2, 2, 8, 0),
                        MakeFlat(2, 2, 8, 0)};
    for (int i = 0; i < 4; ++i) {
        tile.highBytes.SetPixel(i % 2, i / 2, posts[i] >> 8);
        tile.lowBytes.SetPixel(i % 2, i / 2, posts[i] & 0xFF);
    }
    return tile;
}

TEST(ElevationTile, InterpolatesBetweenThePostsThatHaveData) {
    // The point lies a quarter of the way across and halfway down. Posts of 0 m in the west and
    // 400 m in the east therefore give 100 m, or 328 feet. Posts without data are left out rather
    // than counted as zero height, so a single post of 1 m still gives 3 feet.
    const CGeoPoint point = CGeoPoint::FromDegrees(-95.75, 37.5);
    const std::pair<std::array<int, 4>, int> kCases[] = {
        {{33768, 33768, 33768, 33768}, 3281},
        {{32768, 33168, 32768, 33168}, 328},
        {{32768, 32768, 32968, 32968}, 328},
        {{0, 0, 0, 32769}, 3},
        {{32767, 0, 0, 0}, -3},  // -1 m, to the nearest foot below sea level too
        {{0, 0, 0, 0}, kNoElevation},
    };
    for (const auto& [posts, feet] : kCases) EXPECT_EQ(TileOf(posts).GetElevationAt(point), feet);

    CElevationTile tile = TileOf(kCases[0].first);
    EXPECT_EQ(tile.GetElevationAt(CGeoPoint::FromDegrees(-94.9, 37.5)), kNoElevation);
    // The width no longer agrees with the two-column images, and the tile must answer with no
    // elevation rather than read past them.
    tile.width = 3;
    EXPECT_EQ(tile.GetElevationAt(point), kNoElevation);
    // A point lies between two posts across and two down, so a narrower grid holds none.
    const CElevationTile narrow{1,
                                2,
                                tile.bounds,
                                MakeFlat(1, 2, 8, 0x80),
                                MakeFlat(1, 2, 8, 0x80),
                                MakeFlat(1, 2, 8, 0x80)};
    EXPECT_EQ(narrow.GetElevationAt(point), kNoElevation);
}

class MapImage : public testing::Test {
protected:
    // Takes the type as a plain number so that the tests can run through a table and also try a
    // type that cannot be written.
    bool Export(int type, const ImageExportOptions& options = {}) {
        return MapOf(MakePicture(90, 60))
            .Export(FromPath(file), static_cast<ImageFileType>(type), options);
    }

    CKestPrefs prefs;
    ScriptedPrompts prompts;
    TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    Path file = folder / "map";
};

TEST_F(MapImage, ReliefShadesOnlyTheOverlapByThePreferredIntensity) {
    CElevationTile tile = TileOf({});
    // The tile starts half a degree east of the map's western edge, so of ten columns 0 to 4 lie
    // outside it and 5 to 9 inside.
    tile.bounds = CGeoRect::FromDegrees(-95.5, 38, -94.5, 37);
    for (const auto& [intensity, shaded] : {std::pair{0, 150}, {1, 125}, {2, 100}}) {
        prefs.ShadeIntensity = intensity;
        CMapImage map = MapOf(MakeFlat(10, 10, 24, 0xC8C8C8));
        map.ApplyRelief(nullptr);
        map.ApplyRelief(&tile);
        EXPECT_EQ(BlueOf(map.image.GetColor(4, 5)), 200);
        EXPECT_EQ(BlueOf(map.image.GetColor(5, 5)), shaded);
    }
    // The image ends halfway from the dark western posts to the unshaded eastern ones.
    for (const int row : {0, 1}) tile.relief.SetPixel(1, row, 255);
    CMapImage map = MapOf(MakeFlat(100, 4, 32, 0xFFC8C8C8));
    map.ApplyRelief(&tile);
    EXPECT_NEAR(RedOf(map.image.GetColor(99, 2)), 150, 1);
}

TEST_F(MapImage, LoadsFilesAtTheRequestedSize) {
    const QString path = FromPath(
        folder.Write("picture.GIF", Encoded(MakePicture(16, 12), {.format = ImageFormat::Gif})));
    CMapImage map;
    ASSERT_TRUE(map.LoadFile(path));
    EXPECT_EQ(MeanDifference(map.image, MakePicture(16, 12)), 0);
    // A negative width is a magnification, so -3 turns 16 by 12 into 48 by 36.
    ASSERT_TRUE(map.LoadFile(path, {-3, 0}, 8));
    EXPECT_EQ(map.GetSize(), PixelSize(48, 36));
    // The rectangle is left, top, right and bottom with the last two excluded, which leaves 4 by 2
    // pixels starting at 5, 6.
    ASSERT_TRUE(map.LoadFile(path, {16, 12}, 24, PixelRect{5, 6, 9, 8}));
    EXPECT_EQ(map.GetSize(), PixelSize(4, 2));
    EXPECT_EQ(map.image.GetColor(0, 0), MakePicture(16, 12).GetColor(5, 6));

    EXPECT_FALSE(map.LoadFile(path + "x"));
    EXPECT_EQ(map.GetState(), CMapImage::State::Failed);
    map.Free();
    EXPECT_EQ(map.GetState(), CMapImage::State::Empty);
}

TEST_F(MapImage, ReadsBareGreyTilesFromTheBottomUp) {
    QFile quad(FromPath(file));
    ASSERT_TRUE(quad.open(QIODevice::ReadWrite));
    CQuadWriter writer(quad);
    writer.SetDefaults();
    writer.header.levelCount = 1;
    writer.header.levels[0] = {-96, 38, -95, 37, {".gr1", 8, 1, 2, 1, 3, 2}};
    // Tile data starts behind the room kept for the header and an index of two tiles. Both are
    // written last, once the tiles are in place.
    writer.nextDataOffset = QuadHeader::DataOffsetFor(2);
    writer.WriteTile(Bytes{1, 2, 3, 4, 5, 6});
    // One byte short of 3 by 2, so loading this tile must fail.
    writer.WriteTile(Bytes{1, 2, 3, 4, 5});
    writer.WriteHeader();
    writer.WriteTileIndex();
    quad.close();

    CQuadReader reader;
    ASSERT_TRUE(reader.Open(FromPath(file)));
    CMapImage map;
    ASSERT_TRUE(map.LoadTileFromQuad(reader, 0, 0, 3, 2));
    // The first three bytes are the bottom row, so the top row is 4, 5, 6 and its middle pixel is
    // 5, repeated in all three colours.
    EXPECT_EQ(map.image.GetPixel(1, 0), 0x050505u);
    EXPECT_FALSE(map.LoadTileFromQuad(reader, 1, 0, 3, 2));
}

TEST_F(MapImage, ExportsEachTypeAsAnotherReaderExpects) {
    const std::pair<int, std::string> kCases[] = {
        {1, "BMP3 None TrueColor"},    {2, "BMP3 RLE Palette"},       {4, "GIF LZW Palette"},
        {5, "GIF LZW Palette"},        {6, "JPEG JPEG TrueColor 95"}, {7, "JPEG JPEG TrueColor 66"},
        {8, "JPEG JPEG TrueColor 33"}, {9, "PCX Undefined Palette"},  {10, "TIFF None TrueColor"},
        {11, "TIFF RLE Palette"},      {13, "TIFF None TrueColor"},   {14, "TIFF LZW Palette"},
    };
    const auto identify = [this](const std::string& format) {
        return RunJudge("identify -format '" + format + "' '" + file.string() + "'");
    };
    for (const auto& [type, description] : kCases) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Export(type));
        // Only the start is compared, because the tool prints a quality for the other formats too.
        EXPECT_THAT(identify("%m %C %[type] %Q"), testing::StartsWith(description));
        // Palettes and JPEG compression change colours a little, hence a tolerance instead of
        // equality.
        EXPECT_LT(MeanDifference(ReadWithJudge(file), MakePicture(90, 60)), 6);
    }
    ASSERT_TRUE(Export(3));
    EXPECT_LT(MeanDifference(ReadWithJudge(file), MakePicture(90, 60)), 6);
    ASSERT_TRUE(Export(5));
    EXPECT_TRUE(ReadText(file).starts_with("GIF89a"));
    EXPECT_THAT(identify("%c"), HasSubstr("Created from KEST! by Vellora Maps ["));
    ASSERT_TRUE(Export(3, {.greyscale = true}));
    EXPECT_THAT(ReadText(file), HasSubstr("/DeviceGray"));

    // The preference changes type 13 from uncompressed, as in the table above, to RLE.
    prefs.PrintSettings.ProExportComp = 1;
    ASSERT_TRUE(Export(13, {.greyscale = true, .dotsPerInch = ExportResolution(24000, 15375)}));
    EXPECT_EQ(identify("%C %[type] %x"), "RLE Grayscale 112");
}

TEST_F(MapImage, ExportSaysWhyItFailedAndLeavesNoFile) {
    prompts.Expect("Could not create file");
    EXPECT_FALSE(Export(12));
    {
        // Lives only inside this block, so the next failure comes from the missing folder and not
        // from the full disk.
        const FailingWrite fullDisk;
        prompts.Expect("Disk is full");
        EXPECT_FALSE(Export(1));
    }
    file = folder / "missing/map";
    prompts.Expect("Could not create file");
    EXPECT_FALSE(Export(1));
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(MapImage, TheClipboardOutlivesTheImage) {
    // An empty path sends the picture to the clipboard. The map is a temporary that is gone after
    // this statement, so the paste below depends on the clipboard having its own pixels.
    ASSERT_TRUE(MapOf(MakePicture(31, 20)).Export({}, ImageFileType::Bmp));
    CMapImage pasted;
    ASSERT_TRUE(pasted.LoadPicture(QGuiApplication::clipboard()->image()));
    EXPECT_EQ(MeanDifference(pasted.image, MakePicture(31, 20)), 0);
}

TEST_F(MapImage, PrintsBandsThatJoinUpOrNothingWhereItDoesNotFit) {
    CMapImage map = MapOf(MakePicture(700, 560));
    RasterImage page = MakeFlat(651, 531, 32, 0xFFFFFFFF);
    // The painter draws into the page's own pixels, so page can be compared without copying
    // anything back.
    QImage shared = ShareAsQImage(page);
    QPainter painter(&shared);
    painter.scale(1 / 16.0, 1 / 16.0);
    // Source and page are both 651 by 531 pixels, and the factor 16 cancels the painter's scale.
    // Pixels map one to one, and a gap or overlap between bands would show as a difference.
    ImagePrintJob job{.source = {20, 10, 671, 541},
                      .destination = {0, 0, 651 * 16, 531 * 16},
                      .printableSize = {10500, 8500}};
    ASSERT_TRUE(map.Print(painter, job));
    map.image.SetArea(ToImageArea(job.source));
    RasterImage expected;
    ASSERT_EQ(map.image.ExtractArea(expected), ImageError::None);
    EXPECT_EQ(MeanDifference(page, expected), 0);

    // Too large a picture is left out without a word, and the job goes on.
    page.Fill(0xFF);
    // The height is 531 * 16 = 8496, so 5 more makes 8501, one over the printable 8500.
    job.extra = {0, 5};
    EXPECT_TRUE(map.Print(painter, job));
    EXPECT_EQ(MeanDifference(page, MakeFlat(651, 531, 32, 0xFFFFFFFF)), 0);

    job.extra = {};
    // An empty source is an error, unlike a picture that does not fit: the user is told and the
    // job stops.
    job.source = {};
    prompts.Expect("An error occurred while sending image to printer.");
    EXPECT_FALSE(map.Print(painter, job));
}

}  // namespace
}  // namespace kest::test
