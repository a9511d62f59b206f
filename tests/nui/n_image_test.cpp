/*
 * Tests images from file to screen: loading, saving, editing within an area, blending, and the
 * view, file dialog and GL host that use them. An NImage is either plain RGB or has an alpha
 * channel with premultiplied colours, and several operations answer differently for the two kinds.
 * Calls that report a status give 0 for success and -1 for failure. Most editing works on the area
 * set beforehand, so the order of SetArea and the operation matters.
 */
#include "nui/n_image.h"

#include <gmock/gmock.h>

#include "nui/image_gl_host.h"
#include "nui/n_file_dialog.h"
#include "nui/n_image_view.h"
#include "platform/services/qt_text.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

using testing::ElementsAre;

// Three different channels, so that swapped red and blue would show.
constexpr NColor kBrick(200, 100, 50);

// Written as it is held, premultiplied, every half-transparent pixel of a PNG would darken with
// each load and save.
TEST(NImage, AnRgbaPngIsPremultipliedAndSavingDoesNotDarkenIt) {
    const test::TempFolder folder;
    QImage picture(1, 2, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(0, 0, qRgba(50, 100, 200, 128));
    ASSERT_TRUE(picture.save(FromPath(folder / "a.png")));

    NImage image;
    // Goes through the same file three times, so that even a small loss per round would add up and
    // be seen.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(image.Load(folder / "a.png"), 0);
        // Held premultiplied: 50 * 128 / 255 = 25, and likewise 100 becomes 50 and 200 becomes
        // 100.
        EXPECT_EQ(image.GetPixel(0, 0), NColor(25, 50, 100, 128));
        ASSERT_EQ(image.Save(folder / "a.png"), 0);
    }
    // An image with alpha is refused as BMP, and SaveToMemory gives no valid result for it even as
    // PNG.
    EXPECT_EQ(image.Save(folder / "a.bmp"), -1);
    EXPECT_FALSE(image.SaveToMemory(ImageFormat::Png).IsValid());

    image.Tint(ncolor::kRed);
    int format = 0;
    const uint8_t* rgba = image.GetRGBBuffer(format);
    EXPECT_EQ(format, NImage::kFormatRgba);
    // The tint keeps the alpha, so full red becomes 128 at alpha 128, and the transparent pixel
    // stays all zero.
    EXPECT_THAT(Bytes(rgba, rgba + 8), ElementsAre(128, 0, 0, 128, 0, 0, 0, 0));
}

TEST(NImage, SavesAndLoadsAllFormatsByFileAndInMemory) {
    const test::TempFolder folder;
    NImage image, loaded;
    image.CreateFilled(5, 3, kBrick);
    // Saving must ignore the area: the files hold all 5 columns, and the area is unchanged at the
    // end.
    image.SetArea({1, 1, 2, 2});
    const auto expectBrick = [&] {
        EXPECT_EQ(loaded.GetWidth(), 5);
        // Checks the last pixel, with a tolerance because JPEG does not keep colours exactly.
        EXPECT_NEAR(loaded.GetPixel(4, 2).GetRed(), 200, 2);
        EXPECT_NEAR(loaded.GetPixel(4, 2).GetBlue(), 50, 2);
    };
    using enum ImageFormat;
    // The extension chooses the format whatever its case, and a name without one is saved as JPEG.
    for (const auto& [name, format] : {std::pair{"a.PNG", Png},
                                       {"a.Jpeg", Jpeg},
                                       {"a", Jpeg},
                                       {"a.bmp", Bmp},
                                       {"a.gif", Gif},
                                       {"a.tif", Tiff}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(image.Save(folder / name), 0);
        ASSERT_EQ(loaded.Load(folder / name, format), 0);
        expectBrick();
        ASSERT_EQ(loaded.LoadFromMemory(loaded.SaveToMemory(format)), 0);
        expectBrick();
    }
    EXPECT_EQ(image.GetArea(), (ImageArea{1, 1, 2, 2}));
}

// A load that brings no image answers -1, so that a caller who trusts the answer does not take a
// missing or unreadable file for a picture.
TEST(NImage, ALoadThatBringsNoImageIsNoSuccess) {
    const test::TempFolder folder;
    NImage gif, loaded;
    gif.CreateFilled(2, 2, kBrick);
    ASSERT_EQ(gif.Save(folder / "a.gif"), 0);
    // The given format is binding: a good GIF is not accepted as a BMP.
    EXPECT_EQ(loaded.Load(folder / "a.gif", ImageFormat::Bmp), -1);
    EXPECT_EQ(loaded.Load(folder / "missing"), -1);
    EXPECT_EQ(loaded.Load(folder.Write("text", "no picture")), -1);
    EXPECT_EQ(loaded.LoadFromMemory({}), -1);
    EXPECT_FALSE(loaded.IsValid());
}

TEST(NImage, ABorrowedImageGivesUnpaddedRowsAndSurvivesDestroy) {
    RasterImage raster;
    ASSERT_FALSE(Failed(raster.Allocate(1, 2, 24)));
    raster.SetPixel(0, 0, 0x010203);
    raster.SetPixel(0, 1, 0x040506);
    NImage image;
    // The image only borrows the raster, which therefore has to outlive it and keeps its pixels
    // after Destroy.
    image.AttachImage(&raster);
    int format = 0;
    const uint8_t* rgb = image.GetRGBBuffer(format);
    EXPECT_EQ(format, NImage::kFormatRgb);
    // Two rows of one pixel give six bytes in a row, red first, with nothing between the rows.
    EXPECT_THAT(Bytes(rgb, rgb + 6), ElementsAre(1, 2, 3, 4, 5, 6));
    image.Destroy();
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(raster.GetPixel(0, 1), 0x040506u);

    // Attaching nothing lets go of the picture that the image held.
    NImage held;
    ASSERT_EQ(held.CreateFilled(2, 2, kBrick), 0);
    held.AttachImage(nullptr);
    EXPECT_FALSE(held.IsValid());
}

TEST(NImage, PlainImagesAreGreyedCroppedResizedAndCopied) {
    NImage image, copy;
    image.CreateFilled(4, 4, kBrick);
    // Outside the image, so it has no effect.
    image.SetPixel(9, -1, ncolor::kRed);
    // Reaches past the image and is cut to its lower right quarter, so only the pixels from 2, 2
    // on turn grey.
    image.SetArea({2, 2, 9, 9});
    EXPECT_EQ(image.ToGray(), 0);
    image.SetArea({1, 1, 3, 3});
    // Keeps pixels 1 and 2 each way, which leaves 2 by 2 with grey only at 1, 1. Enlarged to 6 by
    // 4, each pixel becomes a block of 3 by 2, so in row 3 the grey starts at column 3.
    EXPECT_EQ(image.Crop(), 0);
    EXPECT_EQ(image.Resize(6, 4, ResizeMode::Fast), 0);
    EXPECT_EQ(copy.CopyImage(image), 0);
    EXPECT_EQ(copy.GetPixel(2, 3), kBrick);
    EXPECT_EQ(copy.GetPixel(3, 3), NColor(127, 127, 127));
    // A plain image does not take pixels from one with alpha.
    EXPECT_EQ(copy.CopyArea(NImage(1, 1, NImage::kAlpha), NImage::Mode::Copy), -1);
}

TEST(NImage, AlphaImagesCopyOrBlend) {
    NImage veil(NImage::kAlpha), target(NImage::kAlpha);
    veil.CreateFilled(2, 2, {128, 0, 0, 128});
    target.CreateFilled(4, 1, {0, 0, 255});
    // Only one pixel wide, so the 2 by 2 veil is cut to it and pixel 2 stays blue.
    target.SetArea({1, 0, 2, 1});
    target.CopyArea(veil, NImage::Mode::Blend);
    target.SetArea({3, 0, 4, 1});
    target.CopyArea(veil, NImage::Mode::Copy);
    // The veil is premultiplied, so it is added as it is, and the blue below keeps 255 * (1 - 128
    // / 255) = 127. Copying instead replaces the pixel together with its alpha.
    EXPECT_EQ(target.GetPixel(1, 0), NColor(128, 0, 127));
    EXPECT_EQ(target.GetPixel(2, 0), NColor(0, 0, 255));
    EXPECT_EQ(target.GetPixel(3, 0), NColor(128, 0, 0, 128));

    NImageView view;
    view.resize(6, 1);
    NPicture(&view).SetImage(&veil);
    const NImage invalid;
    // An invalid image is ignored, and the veil stays on view.
    NPicture(&view).SetImage(&invalid);
    const QImage shown = view.grab().toImage();
    // The veil is 2 wide and centred in 6, so it covers columns 2 and 3, and column 1 shows the
    // white ground.
    EXPECT_EQ(shown.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(2, 0), qRgb(255, 127, 127));
}

TEST(NFileDialog, BuildsItsFilterFromTheExtension) {
    test::ScriptedPrompts prompts;
    NFileDialog dialog;
    // Only the lower-case "txt" gets a descriptive name. Other extensions show just their pattern,
    // and an empty one admits all files.
    for (const auto& [extension, filter] : {std::pair{"txt", "Text Files (*.txt)|*.txt||"},
                                            {"TXT", "(*.TXT)|*.TXT||"},
                                            {"", "All files (*.*)|*.*||"}}) {
        prompts.ExpectFile("/maps/a");
        EXPECT_TRUE(dialog.OpenFile({}, {}, true, extension));
        EXPECT_EQ(prompts.FilePrompts().back().filter, filter);
        EXPECT_THAT(dialog.GetPaths(), ElementsAre("/maps/a"));
    }
    // An empty answer stands for a cancelled dialog.
    prompts.ExpectFile({});
    EXPECT_FALSE(dialog.SaveFile({}, "b", "kso"));
}

TEST(CImageGLHost, ListsFilesAndLoadsRgbPixels) {
    const test::TempFolder folder;
    NImage image;
    image.CreateFilled(1, 1, kBrick);
    image.Save(folder / "b.kgl.gif");
    for (const char* name : {"a.KGL", "other", "sub.kgl/c"}) folder.Write(name);

    CImageGLHost host;
    host.ListFiles(folder.Root().c_str());
    // Matches ".kgl" in either case and also inside a longer name, but leaves out the folder
    // "sub.kgl". An empty name marks the end of the list.
    for (const char* name : {"a.KGL", "b.kgl.gif", ""}) EXPECT_STREQ(host.GetNextFileName(), name);
    ASSERT_TRUE(host.LoadImage((folder / "b.kgl.gif").c_str()));
    EXPECT_THAT(Bytes(host.GetImagePixels(), host.GetImagePixels() + 3), ElementsAre(200, 100, 50));
    EXPECT_FALSE(host.LoadImage((folder / "other").c_str()));
    // A failed load also drops the pixels of the picture loaded before.
    EXPECT_EQ(host.GetImagePixels(), nullptr);
    EXPECT_THAT(host.GetResourceFolder().GetString(), testing::EndsWith("/bin/Resources/"));
}

}  // namespace
}  // namespace kest
