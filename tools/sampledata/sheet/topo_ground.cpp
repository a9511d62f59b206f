// The terrain is sampled every few pixels. In between, a value divided by its slope is the distance
// in pixels to where it crosses zero, which gives smooth edges and lines of even width.

#include "sampledata/sheet/topo_ground.h"

#include <cmath>

#include "geo/units.h"
#include "sampledata/sheet/inks.h"
#include "sampledata/world/terrain.h"

namespace kest::sample {
namespace {

// Woodland and lake depth are above zero inside and below it outside, so their edges are where
// they cross zero.
struct Sample {
    float contour;  ///< The elevation in contour intervals.
    float woodland;
    float lakeDepth;
};

/// One quantity within a square of four samples.
class Patch {
public:
    Patch(const Sample* upper, const Sample* lower, float Sample::*field, int step)
        : m_start(upper[0].*field),
          m_across(upper[1].*field - m_start),
          m_down(lower[0].*field - m_start),
          m_twist(lower[1].*field - m_start - m_across - m_down) {
        // The slope at the middle of the square stands for all of it. With a step of 4, a value
        // that rises by 0.5 across and not at all down has 8 pixels to a unit, so 0.25 lies 2
        // pixels inside. The small term avoids a division by zero on level samples.
        const float across = m_across + m_twist / 2;
        const float down = m_down + m_twist / 2;
        pixelsPerUnit = step / (std::sqrt(across * across + down * down) + 1e-4f);
    }

    float At(float u, float v) const { return m_start + m_across * u + (m_down + m_twist * u) * v; }
    float PixelsInside(float u, float v) const { return At(u, v) * pixelsPerUnit; }

private:
    // Declared in the order in which the constructor needs them, as each is worked out from those
    // before it.
    float m_start, m_across, m_down, m_twist;

public:
    float pixelsPerUnit;
};

Rgba Print(const Patch& contour, const Patch& woodland, const Patch& lake, float u, float v) {
    constexpr float kThin = 0.42f, kHeavy = 0.85f;  // half widths
    const float inLake = lake.PixelsInside(u, v);
    // The added half centres the soft edge on the boundary, where the tint covers half of the
    // pixel.
    Rgba color = Blend(kPaper, kWoodlandTint, woodland.PixelsInside(u, v) + 0.5f);

    const float height = contour.At(u, v);
    const int nearest = static_cast<int>(std::lround(height));
    const bool isIndex = nearest % kIndexContourEvery == 0;
    // Half the line's width plus a half, less the distance to it in pixels. A thin line is at full
    // strength at its middle, down to 0.5 at 0.42 pixels and gone at 0.92.
    const float ink =
        (isIndex ? kHeavy : kThin) + 0.5f - std::abs(height - nearest) * contour.pixelsPerUnit;
    if (ink > 0) color = Blend(color, kContourInk, isIndex ? ink : 0.82f * ink);

    if (inLake < -1) return color;
    // The water goes over the contours and hides them. The shore ink is strongest where the depth
    // is zero and fades out within a pixel on both sides.
    return Blend(Blend(color, kWaterTint, inLake + 0.5f), kWaterInk, 1 - std::abs(inLake));
}

}  // namespace

int ContourInterval(int level) { return level == 5 ? 40 : level == 4 ? 100 : level == 3 ? 400 : 0; }

void PaintTopoGround(RasterImage& image, QPoint origin, const PixelGrid& grid, int level) {
    const int step = level == 3 ? 2 : 4;
    // The level must be 3, 4 or 5, as others have no interval to divide by. At level 5, 100 metres
    // are 328 feet or 8.2 intervals.
    const double intervalsPerMetre = kFeetPerMeter / ContourInterval(level);
    // Samples lie on multiples of the step in the whole sheet, not in the image, so neighbouring
    // images use the same ones and match at their edges.
    const int left = origin.x() / step * step;
    const auto sampleRow = [&](int y) {
        std::vector<Sample> samples;
        // Runs past the right edge, because the last square needs samples on its far side.
        for (int x = left; x < origin.x() + image.Width() + step; x += step) {
            const Spot spot = grid.ToSpot(QPointF(x, y));
            const Ground ground = GroundAt(spot);
            samples.push_back({static_cast<float>(ground.elevation * intervalsPerMetre),
                               static_cast<float>(WoodlandAt(spot, ground.elevation)),
                               static_cast<float>(ground.lakeDepth)});
        }
        return samples;
    };

    int top = origin.y() / step * step;
    // The lower row of one strip becomes the upper row of the next, so no row is sampled twice.
    for (std::vector<Sample> upper = sampleRow(top), lower; top < origin.y() + image.Height();
         top += step, upper.swap(lower)) {
        lower = sampleRow(top + step);
        for (int i = 0; i + 1 < std::ssize(upper); ++i) {
            const Patch contour(&upper[i], &lower[i], &Sample::contour, step);
            const Patch woodland(&upper[i], &lower[i], &Sample::woodland, step);
            const Patch lake(&upper[i], &lower[i], &Sample::lakeDepth, step);
            const QPoint corner = QPoint(left + i * step, top) - origin;
            // The first squares can start before the image and the last ones end beyond it.
            const ImageArea square = image.Bounds().Intersected(
                {corner.x(), corner.y(), corner.x() + step, corner.y() + step});
            for (int y = square.top; y < square.bottom; ++y) {
                auto* row = reinterpret_cast<Rgba*>(image.Row(y));
                for (int x = square.left; x < square.right; ++x) {
                    // Taken at the middle of the pixel, as a fraction of the square.
                    row[x] = Print(contour, woodland, lake, (x - corner.x() + 0.5f) / step,
                                   (y - corner.y() + 0.5f) / step);
                }
            }
        }
    }
}

}  // namespace kest::sample
