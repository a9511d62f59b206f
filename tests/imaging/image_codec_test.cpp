/*
 * Checks image files against a second reader: pictures made in memory are encoded, then read back
 * by our decoder and by a judge program, so that an error shared by our writer and reader still
 * shows. Files for the judge go into a TempFolder that each test needing one makes for itself. The
 * tests of damage and of BMP runs work without the judge and cut or build the bytes directly.
 */
#include "imaging/image_codec.h"

#include <gmock/gmock.h>

#include "imaging/color_reduction.h"
#include "platform/base/byte_order.h"
#include "support/damage.h"
#include "support/pictures/pictures.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using enum ImageFormat;
using testing::HasSubstr;

// Converts in place, with source and target the same image. Failures are an EXPECT because ASSERT
// needs a function that returns void.
RasterImage PictureOfDepth(int bits) {
    RasterImage image = MakePicture(301, 21);
    const ImageError error = bits == 1 ? ConvertToBlackAndWhite(image, image, Dither::Diffusion)
                                       : ConvertDepth(image, image, bits);
    EXPECT_EQ(error, ImageError::None);
    return image;
}

TEST(ImageCodec, WritesTheWorkingAreaAsAnotherReaderAndOursSeeIt) {
    // The last value is the mean difference allowed. JPEG is lossy and GIF holds at most 256
    // colours; the others must match exactly at each depth.
    const std::tuple<const char*, EncodeOptions, double> kCases[] = {
        {"a.png", {.format = Png}, 0},
        {"a.jpg", {.format = Jpeg, .quality = 95}, 3},
        {"a.gif", {.format = Gif}, 3},
        {"a.bmp", {.format = Bmp}, 0},
        {"rle.bmp", {.format = Bmp, .compression = Compression::RunLength}, 0},
        {"a.pcx", {.format = Pcx}, 0},
        {"packed.tif", {.format = Tiff, .compression = Compression::RunLength}, 0},
        {"lzw.tif", {.format = Tiff, .compression = Compression::Lzw}, 0},
    };
    const TempFolder folder;
    for (const int bits : {1, 8, 24, 32}) {
        RasterImage image = PictureOfDepth(bits);
        // Right and bottom are exclusive, so the area is 297 by 19. That width leaves uneven row
        // ends: packed at 1 bit, the last byte holds one pixel, and at 8 bits a BMP row needs 3
        // bytes of padding.
        image.SetArea({2, 1, 299, 20});
        RasterImage expected;
        ASSERT_EQ(image.ExtractArea(expected), ImageError::None);
        for (const auto& [name, options, tolerance] : kCases) {
            SCOPED_TRACE(testing::Message() << name << " from " << bits << " bits");
            ASSERT_EQ(SaveImageFile(folder / name, image, options), ImageError::None);
            EXPECT_LE(MeanDifference(ReadWithJudge(folder / name), expected), tolerance);
            if (options.format == Pcx) continue;
            EXPECT_LE(MeanDifference(Decoded(ReadFile(folder / name)), expected), tolerance);
        }
    }
}

TEST(ImageCodec, ReadsVariantsThatOnlyOthersWrite) {
    const TempFolder folder;
    const Path source = folder.Write("source.png", Encoded(MakePicture(37, 19)));
    for (const std::string arguments :
         {"-interlace PNG PNG48:", "-colors 3 -strip PNG:", "-colorspace gray -depth 4 PNG:",
          "-interlace GIF GIF:", "-interlace JPEG JPEG:", "-colors 16 BMP3:", "-colors 99 BMP2:",
          "-alpha on BMP:", "-define tiff:tile-geometry=16x16 TIFF:"}) {
        // The name has no extension: the judge takes the format from the prefix that ends each
        // argument string, and our decoder sees only the bytes.
        const Path path = folder / "variant";
        RunJudge("convert '" + source.string() + "' " + arguments + "'" + path.string() + "'");
        EXPECT_LT(MeanDifference(Decoded(ReadFile(path)), ReadWithJudge(path)), 0.5) << arguments;
    }
}

TEST(ImageCodec, PngKeepsRawLevelsAndAlpha) {
    const TempFolder folder;
    const std::string grey = folder.Write("grey.png", Encoded(MakeFlat(3, 3, 8, 77)));
    // The file now states a gamma of 0.8. Applying it would move the level, so reading 77 shows
    // that stored levels pass through.
    RunJudge("convert '" + grey + "' -set gamma 0.8 -define png:color-type=0 '" + grey + "'");
    const RasterImage levels = Decoded(ReadFile(grey));
    EXPECT_TRUE(levels.IsGrey());
    EXPECT_EQ(levels.GetPixel(1, 1), 77u);
    // Alpha must not scale the colours: multiplied by 0x80, the 0x32 would come back as 0x19.
    EXPECT_EQ(Decoded(Encoded(MakeFlat(2, 2, 32, 0x803264C8))).GetPixel(1, 1), 0x803264C8);
}

TEST(ImageCodec, GdalPlacesAGeoTiff) {
    const TempFolder folder;
    const auto describe = [&folder](const GeoReference& place) {
        const Path path = folder.Write(
            "map.tif", Encoded(MakePicture(40, 20), {.format = Tiff, .geoReference = place}));
        return RunJudge("gdalinfo '" + path.string() + "'");
    };
    // 40 columns of 0.01 lead from -95.5 to -95.1, and 20 rows of 0.005 go down from 37.25 to
    // 37.15.
    const std::string degrees = describe({4269, false, -95.5, 37.25, 0.01, 0.005});
    EXPECT_THAT(degrees, HasSubstr("GEOGCRS[\"NAD83\""));
    EXPECT_THAT(degrees, testing::ContainsRegex("Lower Right +\\( *-95.10*, *37.150*\\)"));
    const std::string metres = describe({26715, true, 280000, 4100000, 5, 5});
    EXPECT_THAT(metres, HasSubstr("NAD27 / UTM zone 15N"));
    EXPECT_THAT(metres, testing::ContainsRegex("Lower Right +\\( *280200.0*, *4099900.0*\\)"));
}

TEST(ImageCodec, EpsHoldsItsSizeAndPixels) {
    RasterImage image = MakeFlat(2, 2, 24, 0x112233);
    // One odd pixel makes the hex rows show the order of channels, columns and rows.
    image.SetPixel(1, 0, 0xAABBCC);
    const std::string file(AsText(Encoded(image, {.format = Eps})));
    EXPECT_THAT(file, testing::StartsWith("%!PS-Adobe-3.0 EPSF-3.0\n"));
    EXPECT_THAT(file, HasSubstr("%%BoundingBox: 0 0 2 2\n"));
    EXPECT_THAT(file, HasSubstr("image\n112233AABBCC\n112233112233\n>"));
}

TEST(ImageCodec, DamagedFilesGiveAnErrorOrAPicture) {
    RasterImage picture;
    ASSERT_EQ(ReduceTo256Colors(MakePicture(24, 18), picture), ImageError::None);
    for (const ImageFormat format : {Png, Jpeg, Bmp, Gif, Tiff}) {
        const Bytes good =
            Encoded(picture, {.format = format, .compression = Compression::RunLength});
        RasterImage image;
        const Bytes whole = Encoded(MakePicture(90, 60), {.format = format});
        EXPECT_TRUE(Failed(DecodeImage(ByteSpan(whole).first(whole.size() * 2 / 3), image)))
            << static_cast<int>(format);
        // One image takes the results in turn, so a failed decode must also drop the picture that
        // an earlier success left in it.
        ForEachDamage(good, [&image](const Bytes& damaged) {
            const bool failed = Failed(DecodeImage(damaged, image));
            EXPECT_EQ(failed, image.IsEmpty());
        });
    }

    // The bytes after a cut could complete the picture; none of them may be read. A PNG ends with
    // a chunk of 12 bytes that says only that it ends.
    const Bytes png = Encoded(MakePicture(12, 8), {.format = Png});
    RasterImage image;
    // The longest cut still lacks 13 bytes, one more than the closing chunk.
    for (size_t cut = 0; cut < png.size() - 12; ++cut)
        EXPECT_TRUE(Failed(DecodeImage(ByteSpan(png).first(cut), image))) << cut;

    // A picture of no pixels, or a header too short for its fields, is refused even when only
    // its size is asked for.
    const std::tuple<size_t, int32_t, ImageError> headers[] = {
        {18, 0, ImageError::BadRange},  // The width.
        {14, 20, ImageError::BadBmp},   // The size of the header.
    };
    for (const auto& [offset, value, error] : headers) {
        Bytes bmp = Encoded(picture, {.format = Bmp});
        // The common header gives its own size as 40 at offset 14, right after the 14 bytes of the
        // file header.
        StoreLittle<int32_t>(&bmp[offset], value);
        ImageInfo info;
        EXPECT_EQ(ReadImageInfo(bmp, info), error) << offset;
    }
}

// A run longer than its row would spill into the next row, and a row's position moved past its
// end by jumps, millions of them in a hostile file, must not come round to the row's start.
TEST(ImageCodec, ABmpRunEndsWithItsRow) {
    Bytes picture =
        Encoded(MakeFlat(4, 2, 8, 0), {.format = Bmp, .compression = Compression::RunLength});
    picture.resize(LoadLittle<uint32_t>(&picture[10]));  // Up to the pixels.
    // Four of colour 1 in the bottom row, six of colour 2 in the top one.
    const Bytes runs = {4, 1, 0, 0, 6, 2, 0, 1};
    // Three pixels given one by one, and the byte that pads them to a word.
    const Bytes literal = {0, 3, 5, 6, 7, 9};
    Bytes jumps;
    // 8421505 jumps of 255 add up to 2147483775, which is 128 past the largest int. At four bytes
    // each they take about 34 MB.
    constexpr size_t kPastTheLargestInt = size_t{INT32_MAX} / 255 + 1;
    for (size_t i = 0; i < kPastTheLargestInt; ++i) jumps.insert(jumps.end(), {0, 2, 255, 0});

    // BMP rows run from the bottom up, so the bytes put before the runs act on row 1. After three
    // literals only one of the four pixels of colour 1 fits, giving 5, 6, 7, 1; after the jumps
    // none fits and the row stays 0.
    const std::pair<const Bytes*, std::vector<uint32_t>> cases[] = {
        {nullptr, {1, 1, 1, 1}}, {&jumps, {0, 0, 0, 0}}, {&literal, {5, 6, 7, 1}}};
    for (const auto& [before, bottom] : cases) {
        Bytes bmp = picture;
        if (before) bmp.insert(bmp.end(), before->begin(), before->end());
        bmp.insert(bmp.end(), runs.begin(), runs.end());
        RasterImage image;
        ASSERT_EQ(DecodeImage(bmp, image), ImageError::None);
        for (int x = 0; x < 4; ++x) {
            // The end-of-line code puts the column back to 0, so the top row is filled in all
            // three cases, and two of its six pixels are dropped.
            EXPECT_EQ(image.GetPixel(x, 0), 2u) << x;
            EXPECT_EQ(image.GetPixel(x, 1), bottom[x]) << x;
        }
    }
}

}  // namespace
}  // namespace kest::test
