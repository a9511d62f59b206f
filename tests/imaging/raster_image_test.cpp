/*
 * Checks the pixel container and the operations on it: allocation, copying, the working area,
 * resizing, colour reduction and tone. Expected values are worked out by hand or come from
 * MakePicture drawn at the wanted size. GreyRow and FirstRow turn a list of levels into a one-row
 * image and back, so that the arithmetic can be read as lists.
 */
#include "imaging/raster_image.h"

#include <gmock/gmock.h>
#include <sys/mman.h>

#include <cerrno>
#include <thread>

#include "imaging/color_reduction.h"
#include "imaging/resize.h"
#include "imaging/tone.h"
#include "support/pictures/pictures.h"

namespace kest::test {
namespace {

using testing::ElementsAre;

RasterImage GreyRow(std::initializer_list<uint8_t> levels) {
    RasterImage image = MakeFlat(static_cast<int>(levels.size()), 1, 8, 0);
    std::ranges::copy(levels, image.Row(0));
    return image;
}

std::vector<int> FirstRow(const RasterImage& image) {
    // The two addresses form a range that ends one past the last pixel. It yields a number per
    // byte, which suits 8-bit images only.
    return {image.Row(0), image.At(image.Width(), 0)};
}

TEST(RasterImage, RefusesImpossibleSizesAndStaysEmpty) {
    RasterImage image = MakePicture(4, 4);
    // The image holds 16 pixels before this, and a refused size must drop them.
    EXPECT_EQ(image.Allocate(0, 5, 24), ImageError::BadRange);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.Allocate(5, 5, 16), ImageError::BadDepth);
    // This asks for 14.4 billion bytes. A 32-bit product would wrap to about 1.5 billion and could
    // pass for a real size.
    EXPECT_EQ(image.Allocate(60000, 60000, 32), ImageError::OutOfMemory);
    EXPECT_EQ(image.Allocate(RasterImage::kMaxEdge + 1, 1, 8), ImageError::OutOfMemory);
}

/// Whether the page at `address` is still mapped into this process.
bool IsMapped(const uint8_t* address) {
    const auto page = reinterpret_cast<uintptr_t>(address) & ~uintptr_t{4095};
    // For a range that is not mapped msync fails with ENOMEM. It needs a page-aligned address,
    // hence the rounding above.
    return msync(reinterpret_cast<void*>(page), 4096, MS_ASYNC) == 0 || errno != ENOMEM;
}

// Pictures made on a worker and freed elsewhere must not stay in that worker's heap, which the
// allocator keeps once a freed map image has raised its thresholds.
TEST(RasterImage, PicturesMadeWithOwnMappingsGoBackToTheSystemWhenFreed) {
    {
        RasterImage mapSized;
        ASSERT_EQ(mapSized.Allocate(2048, 2048, 32), ImageError::None);
    }
    RasterImage picture;
    std::thread([&] {
        const ScopedOwnPixelMappings ownMappings;
        // These 419840 bytes are far below the 16 MiB just freed, so without ownMappings they
        // could come from the thread's heap.
        ASSERT_EQ(picture.Allocate(410, 256, 32), ImageError::None);
        // Taken again at the same size, the same memory stays.
        picture.Row(0)[0] = 7;
        ASSERT_EQ(picture.Allocate(410, 256, 32), ImageError::None);
    }).join();
    // The 7 is gone, so memory that is kept gets cleared again.
    EXPECT_EQ(picture.Row(0)[0], 0);
    EXPECT_EQ(picture.Row(255)[410 * 4 - 1], 0);
    const uint8_t* pixels = picture.Row(0);
    RasterImage moved = std::move(picture);
    ASSERT_TRUE(IsMapped(pixels));
    moved.Free();
    EXPECT_FALSE(IsMapped(pixels));
}

TEST(RasterImage, CopiesWithinItselfAsIfFromAnotherImage) {
    const RasterImage before = MakePicture(23, 17);
    // The shifts overlap the source from different sides, where a wrong order of copying would
    // read pixels already overwritten.
    for (const auto& [dx, dy] : {std::pair{3, 2}, {-3, 2}, {3, -2}, {-3, -2}, {4, 0}}) {
        RasterImage moved = MakePicture(23, 17);
        RasterImage expected = MakePicture(23, 17);
        ASSERT_EQ(moved.CopyArea(moved, moved.Bounds(), dx, dy), ImageError::None);
        expected.CopyArea(before, before.Bounds(), dx, dy);
        EXPECT_EQ(MeanDifference(moved, expected), 0) << dx << "," << dy;
        // Pins the direction of the shift, which the comparison cannot, as both of its sides would
        // be wrong alike.
        EXPECT_EQ(moved.GetColor(10 + dx, 8 + dy), before.GetColor(10, 8));
    }
}

TEST(RasterImage, OperationsKeepToTheWorkingArea) {
    RasterImage canvas = MakeFlat(8, 8, 32, 0xFF102080);
    {
        // Clipped to the image, this leaves x 0 to 2 and y 2 to 3. There 0x80 - 48 gives 0x50,
        // 0x10 and 0x20 stop at 0, and alpha stays.
        const ScopedArea area(canvas, {-5, 2, 3, 4});
        ASSERT_EQ(ChangeBrightness(canvas, -48), ImageError::None);
    }
    EXPECT_EQ(canvas.Area(), canvas.Bounds());
    EXPECT_EQ(canvas.GetPixel(2, 3), 0xFF000050);
    EXPECT_EQ(canvas.GetPixel(3, 3), 0xFF102080);

    canvas.SetArea({5, 5, 7, 7});
    canvas.Fill(200);
    EXPECT_EQ(canvas.GetPixel(6, 6), 0xFFC8C8C8);
    ASSERT_EQ(canvas.CopyArea(MakeFlat(9, 9, 24, 0x010203)), ImageError::None);
    EXPECT_EQ(canvas.GetPixel(6, 6), 0xFF010203);
    EXPECT_EQ(canvas.GetPixel(7, 6), 0xFF102080);
    EXPECT_EQ(canvas.CopyArea(canvas, canvas.Bounds(), 8, 0), ImageError::BadRange);
}

TEST(Resize, PicksInterpolatesAndAverages) {
    const auto resized = [](RasterImage image, int width, ResizeMode mode) {
        EXPECT_EQ(ResizeTo(image, width, 3, mode), ImageError::None);
        return FirstRow(image);
    };
    EXPECT_THAT(resized(GreyRow({0, 200}), 4, ResizeMode::Fast), ElementsAre(0, 0, 200, 200));
    // Samples sit at pixel centres: the second target pixel lies a quarter of the way between the
    // sources, giving 50.
    EXPECT_THAT(resized(GreyRow({0, 200}), 4, ResizeMode::Smooth), ElementsAre(0, 50, 150, 200));
    EXPECT_THAT(resized(GreyRow({0, 200, 0, 200, 0, 200}), 1, ResizeMode::Smooth),
                ElementsAre(100));
    // To the nearest level: 63.75, 191.25, 1.5 and 131.51, where weights a 16384th off give 131.
    EXPECT_THAT(resized(GreyRow({0, 255}), 4, ResizeMode::Smooth), ElementsAre(0, 64, 191, 255));
    EXPECT_THAT(resized(GreyRow({1, 2}), 1, ResizeMode::Smooth), ElementsAre(2));
    // Pixels near the middle weigh more: weights 9, 11, 13, 15, 15, 13, 11, 9 over 96 give 131.51,
    // where a plain mean is 122.875.
    EXPECT_THAT(resized(GreyRow({93, 195, 51, 208, 169, 216, 29, 22}), 1, ResizeMode::Smooth),
                ElementsAre(132));

    RasterImage picture = MakePicture(200, 120);
    ASSERT_EQ(ResizeTo(picture, 80, 170, ResizeMode::Smooth), ImageError::None);
    EXPECT_LT(MeanDifference(picture, MakePicture(80, 170)), 2);
}

TEST(ColorReduction, IsExactForFewColoursAndCloseForMany) {
    RasterImage reduced;
    // 256 pixels cannot hold more than 256 colours, so nothing may be lost.
    ASSERT_EQ(ReduceTo256Colors(MakePicture(16, 16), reduced), ImageError::None);
    EXPECT_EQ(MeanDifference(reduced, MakePicture(16, 16)), 0);
    ASSERT_EQ(ReduceTo256Colors(MakePicture(200, 200), reduced), ImageError::None);
    EXPECT_EQ(reduced.BitsPerPixel(), 8);
    EXPECT_LT(MeanDifference(reduced, MakePicture(200, 200)), 3.5);
}

TEST(ColorReduction, DiffusionKeepsTheToneThatAThresholdLoses) {
    const auto whites = [](Dither dither) {
        RasterImage image = MakeFlat(40, 40, 24, 0x404040);
        EXPECT_EQ(ConvertToBlackAndWhite(image, image, dither), ImageError::None);
        return std::count(image.Row(0), image.Row(40), 1);
    };
    EXPECT_EQ(whites(Dither::None), 0);
    // Level 64 is about a quarter of white, and a quarter of 1600 pixels is 400.
    EXPECT_NEAR(whites(Dither::Diffusion), 400, 30);
}

TEST(Tone, SpreadsAndBrightensGreys) {
    RasterImage image = GreyRow({100, 110, 150});
    SpreadHistogram(image);
    // (110 - 100) / (150 - 100) * 255 = 51.
    EXPECT_THAT(FirstRow(image), ElementsAre(0, 51, 255));
    ApplyGamma(image, 0.6);
    // 255 * (51 / 255) ^ 0.6 = 97, while both ends stay.
    EXPECT_THAT(FirstRow(image), ElementsAre(0, 97, 255));
}

}  // namespace
}  // namespace kest::test
