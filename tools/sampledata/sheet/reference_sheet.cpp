/*
 * Draws the atlas sheets of levels 0 to 2: tinted and shaded ground under borders, rivers,
 * highways, sea and names. The constructor fills the overlay once, in painting order, and what is
 * added depends on the level. PaintGround then works out the relief for each requested part on a
 * coarser grid and enlarges it, before the base class paints the overlay on top. Names are added
 * last and in order of importance, as each gives way to those before it.
 */
#include "imaging/resize.h"
#include "sampledata/output.h"
#include "sampledata/sheet/inks.h"
#include "sampledata/sheet/sheet.h"
#include "sampledata/world/hill_country.h"
#include "sampledata/world/outlines.h"
#include "sampledata/world/places.h"
#include "sampledata/world/roads.h"

namespace kest::sample {
namespace {

/// Green lowlands, tan plains, brown mountains and pale peaks.
Rgba HeightTint(double metres) {
    constexpr std::pair<double, Rgba> kTints[] = {
        {0, 0xFFBFDDAE},    {300, 0xFFD9E8BC},  {700, 0xFFF1EDC6}, {1400, 0xFFF0DDB0},
        {2300, 0xFFDDBF98}, {3200, 0xFFD8C8BA}, {4200, 0xFFFAF8F6}};
    // Finds the first tint at or above the height, but stops at the last. 1000 metres lies between
    // 700 and 1400, a share of 0.43. Heights beyond either end give a share outside 0 to 1, which
    // Blend clamps to the end tint.
    size_t upper = 1;
    while (upper + 1 < std::size(kTints) && kTints[upper].first < metres) ++upper;
    const auto [low, lowTint] = kTints[upper - 1];
    const auto [high, highTint] = kTints[upper];
    return Blend(lowTint, highTint, static_cast<float>((metres - low) / (high - low)));
}

class ReferenceSheet : public Sheet {
public:
    // The order of the calls is the order of painting. Rivers, highways and state borders come
    // before the sea, which hides whatever part of them runs out over the water; national borders
    // come after it and stay visible there.
    ReferenceSheet(const PixelGrid& grid, int level) : Sheet(grid), m_level(level) {
        for (const Line& land : ForeignLands())
            m_overlay.AddArea({grid.ToPixels(land)}, 0xB4EFEBE2);
        if (level > 0) AddLines(GreatRivers(), {0xFF5B9FD4, 0.7 + 0.7 * level});
        if (level > 0) AddLines(GreatHighways(), {0xB0D8322B, 0.5 + 0.6 * level});
        if (level == 2) AddHillCountry();
        AddLines(StateBorders(), level == 0
                                     ? LineStyle{0x607A5C86, 0.5}
                                     : LineStyle{kBorderInk, 0.6 + 0.6 * level, {9, 3, 2, 3}});
        AddSea();
        AddLines(NationalBorders(), {kBorderInk, 0.8 + level});
        if (level == 0) return;
        AddGraticule();
        AddNames();
    }

private:
    void AddLines(const std::vector<Line>& lines, const LineStyle& style) {
        for (const Line& line : lines) m_overlay.AddLine(m_grid.ToPixels(line), style);
    }

    void AddSea() {
        // One ring around the whole sheet, with the shores as further rings. Open water lies
        // inside one ring and is filled; land inside a shore lies within two and stays clear.
        const QRectF all = m_grid.Extent().adjusted(-9, -9, 9, 9);
        std::vector<std::vector<QPointF>> rings{
            {all.topLeft(), all.topRight(), all.bottomRight(), all.bottomLeft()}};
        for (const Line& shore : Shores()) rings.push_back(m_grid.ToPixels(shore));
        m_overlay.AddArea(std::move(rings), kWaterTint);
        AddLines(Shores(), {kWaterInk, 0.4 + 0.45 * m_level});
    }

    void AddGraticule() {
        const int step = m_grid.pixelsPerDegreeY > 100 ? 1 : 5;
        const LineStyle style{0x382A5F94, 1};
        const QRectF extent = m_grid.Extent();
        // Each number serves as a western longitude and as a northern latitude. Lines that miss
        // the sheet are dropped by the overlay.
        for (int degrees = 0; degrees < 200; degrees += step) {
            // Whole pixels plus a half put a line one pixel wide exactly over a row or column, so
            // that it is not smeared across two.
            const QPointF at = QPointF(m_grid.ToPixel({-1.0 * degrees, 1.0 * degrees}).toPoint()) +
                               QPointF(0.5, 0.5);
            m_overlay.AddLine({{at.x(), 0}, {at.x(), extent.bottom()}}, style);
            m_overlay.AddLine({{0, at.y()}, {extent.right(), at.y()}}, style);
        }
    }

    void AddHillCountry() {
        for (const Stream& stream : Streams()) {
            std::vector<QPointF> points;
            for (const auto& [position, catchment] : stream) {
                // Leaves out the headwaters, which would crowd the page. A stream with no point
                // left adds nothing.
                if (catchment > 90) points.push_back(m_grid.ToPixel(ToSpot(position)));
            }
            m_overlay.AddLine(points, {0xFF5B9FD4, stream.back().catchment > 2000 ? 1.7 : 0.9});
        }
        const LineStyle highway{0xFFD9665A, 1.7};
        for (const Road& road : Roads()) {
            if (road.kind == RoadKind::Highway)
                m_overlay.AddLine(m_grid.ToPixels(road.line), highway);
        }

        // Its rivers and highways do not just stop: they go on to those of the country.
        for (int river = 0; river < kRiverCount; ++river) {
            // Relies on the rivers being the first kRiverCount streams and on their last points
            // being the lower ends.
            Connect(ToSpot(Streams()[river].back().position), 25, GreatRivers(), {0xFF5B9FD4, 1.7});
        }
        // Picks the towns in the middle of the four sides, given that the towns come first in
        // Places(), row by row, in odd numbers. With five rows of five the central one is 12, and
        // the offsets 2 and 10 lead to 10, 14, 2 and 22.
        const int central = kTownColumns * kTownRows / 2;
        for (const int offset : {kTownColumns / 2, kTownRows / 2 * kTownColumns}) {
            Connect(Places()[central - offset].spot, 80, GreatHighways(), highway);
            Connect(Places()[central + offset].spot, 80, GreatHighways(), highway);
        }
    }

    /// Draws a line from `start` to where `network` is nearest to a point `reach` kilometres
    /// further out.
    void Connect(Spot start, double reach, const std::vector<Line>& network,
                 const LineStyle& style) {
        const Vec from = ToPlane(start);
        // Further out means away from the origin of the plane: from (30, 40), which is 50 away, a
        // reach of 25 leads to (45, 60). The start must not be the origin itself, where there is
        // no direction.
        const Vec aim = from + from * (reach / from.Length());
        const auto distance = [aim](Spot spot) { return (ToPlane(spot) - aim).Length(); };
        Line candidates;
        // Takes the nearest point of each line, and below the nearest of those. Neither the
        // network nor a line in it may be empty.
        for (const Line& line : network) candidates.push_back(std::ranges::min(line, {}, distance));
        m_overlay.AddLine(
            m_grid.ToPixels(Roughened({start, std::ranges::min(candidates, {}, distance)})), style);
    }

    void AddTown(const QString& name, Spot spot, int size) {
        const QPointF at = m_grid.ToPixel(spot);
        const double radius = size / 4.0;
        // The name is tried first, so a town whose name finds no room gets no dot either.
        if (!m_overlay.AddTextBeside(name, at, radius + 3,
                                     {kBlackInk, size, TextStyle::Sans, 0, 0xA0FFFFFF}))
            return;
        m_overlay.AddDot(at, radius, kBlackInk);
        // A smaller dot over the black one leaves a rim of 1.1 pixels.
        m_overlay.AddDot(at, radius - 1.1, 0xFFFFE066);
    }

    void AddNames() {
        for (const auto& [text, spot] : AtlasNames(NameKind::State)) {
            m_overlay.AddText(text, m_grid.ToPixel(spot),
                              {kBorderInk, 4 + 12 * m_level, TextStyle::SerifBold,
                               5.0 * m_level - 3, 0x60FFFFFF});
        }
        for (const auto& [text, spot] : AtlasNames(NameKind::Sea)) {
            m_overlay.AddText(text, m_grid.ToPixel(spot),
                              {kWaterInk, 22 * m_level, TextStyle::SerifItalic, 4.0 * m_level, 0});
        }
        AddTown(QString::fromStdString(CentralTown().name), CentralTown().spot, 10 + 3 * m_level);
        for (const auto& [text, spot] : AtlasNames(NameKind::City))
            AddTown(text, spot, 10 + 3 * m_level);
        for (const Place& place : Places()) {
            if (m_level == 2 && place.kind == PlaceKind::Town && place.rank > 0 &&
                &place != &CentralTown()) {
                // Only towns of some rank, and not the central one, which is already named above.
                // The test compares addresses, so CentralTown() must refer to an element of
                // Places().
                AddTown(QString::fromStdString(place.name), place.spot, 11);
            }
        }
    }

    /// Tints and shades a coarser picture, and enlarges it.
    void PaintGround(RasterImage& image, QPoint origin) const override {
        const int step = m_level == 2 ? 6 : m_level + 1;
        const double metresPerStep = m_grid.MetresPerPixel() * step;
        // One coarse pixel before the origin. With the extra size below, this leaves a border for
        // the smoothing to draw on at the edges.
        const QPoint first(origin.x() / step - 1, origin.y() / step - 1);
        RasterImage coarse;
        Check(coarse.Allocate(image.Width() / step + 4, image.Height() / step + 4, 32));
        const auto sampleRow = [&](int y) {
            std::vector<double> heights;
            // Starts one to the left of the picture, so entry x + 1 belongs to pixel x and entry x
            // to its left neighbour.
            for (int x = -1; x < coarse.Width(); ++x) {
                const Spot spot =
                    m_grid.ToSpot((QPointF(first) + QPointF(x + 0.5, y + 0.5)) * step);
                heights.push_back(GroundAt(spot, 1.4 * metresPerStep / 1000).elevation);
            }
            return heights;
        };

        std::vector<double> above = sampleRow(-1);
        for (int y = 0; y < coarse.Height(); ++y) {
            std::vector<double> heights = sampleRow(y);
            auto* row = reinterpret_cast<Rgba*>(coarse.Row(y));
            for (int x = 0; x < coarse.Width(); ++x) {
                // Land that rises towards the south-east faces the light.
                const double rise = (heights[x + 1] - above[x]) / (26 * std::sqrt(metresPerStep));
                // Flattens out towards two thirds, so steep slopes keep some of their tint: a rise
                // of 0.1 gives 0.15, and a rise of 1 gives 0.5.
                const auto light = static_cast<float>(2 * rise / (1 + 3 * std::abs(rise)));
                row[x] = Blend(HeightTint(heights[x + 1]), light > 0 ? 0xFFFFFFFF : 0xFF5A5048,
                               std::abs(light));
            }
            above = std::move(heights);
        }
        // Where the image starts within the coarse picture, fraction included, so neighbouring
        // images join. With a step of 6, an origin of 256 is 42.67 coarse pixels; the picture
        // starts at 41, which leaves 1.67.
        const QPointF corner = QPointF(origin) / step - first;
        Check(Resize(coarse,
                     {corner.x(), corner.y(), corner.x() + 1.0 * image.Width() / step,
                      corner.y() + 1.0 * image.Height() / step},
                     image, ResizeMode::Smooth));
    }

    int m_level;
};

}  // namespace

std::unique_ptr<Sheet> MakeReferenceSheet(const PixelGrid& grid, int level) {
    return std::make_unique<ReferenceSheet>(grid, level);
}

}  // namespace kest::sample
