/*
 * Paints the atlas at its coarsest level, 0, once for each listed area and writes the results as
 * JPEG files of one fixed size. The corners of an area and that size give the pixel grid, and a
 * sheet made for the grid paints the whole picture from its origin. One of the areas is painted a
 * second time for a GIF.
 */
#include "sampledata/output.h"
#include "sampledata/sheet/sheet.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

constexpr int kWidth = 140;
constexpr int kHeight = 166;

struct Overview {
    const char* path;
    Spot northWest;
    Spot southEast;
};

constexpr Overview kOverviews[] = {
    {"USMAPS/US1_OVER/US1_VLOC.JPG", {-170, 100}, {-19, -30}},
    {"USMAPS/US1_OVER/US1_VRGN.JPG", {-125, 63.975}, {-66, 10.025}},
    {"USMAPS/AK1_OVER/AK1_VLOC.JPG", {-199.9, 90}, {-30, -40}},
    {"USMAPS/AK1_OVER/AK1_VRGN.JPG", {-188, 77.943396}, {-128, 45.056604}},
    {"USMAPS/HI1_OVER/HI1_VLOC.JPG", {-165.846, 51.462}, {-90.461, -12.384}},
    {"USMAPS/HI1_OVER/HI1_VRGN.JPG", {-161, 24.415094}, {-154, 16.584906}},
};

RasterImage Paint(const Overview& overview) {
    const auto [path, northWest, southEast] = overview;
    // The two scales differ because each area is stretched to fill the picture: the first has 140
    // / 151 = 0.93 pixels to a degree of longitude and 166 / 130 = 1.28 to one of latitude.
    const PixelGrid grid{northWest, southEast, kWidth / (southEast.longitude - northWest.longitude),
                         kHeight / (northWest.latitude - southEast.latitude)};
    RasterImage image;
    Check(image.Allocate(kWidth, kHeight, 32));
    MakeReferenceSheet(grid, 0)->Paint(image, {});
    return image;
}

}  // namespace

void WriteOverviewPictures(const Path& folder) {
    for (const Overview& overview : kOverviews) {
        WriteFile(folder / overview.path,
                  Encode(Paint(overview), {.format = ImageFormat::Jpeg, .quality = 95}));
    }
    // Chosen by its position, so a new entry ahead of it in the table would change this picture.
    WriteFile(folder / "KSO_CPAL.GIF", Encode(Paint(kOverviews[1]), {.format = ImageFormat::Gif}));
}

}  // namespace kest::sample
