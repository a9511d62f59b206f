/*
 * Draws the topographic sheets of levels 3 to 5. The constructor fills the overlay with section
 * lines, streams, roads and places, and PaintGround hands woodland, contours and lake to
 * PaintTopoGround when a part is painted. Streams have to be added before roads, because AddStream
 * collects the river beds that AddRoads lays over them. Names of places come before those of
 * roads, and contour numbers come last, since lettering gives way to what is already there.
 */
#include <QLineF>

#include "geo/units.h"
#include "sampledata/sheet/inks.h"
#include "sampledata/sheet/topo_ground.h"
#include "sampledata/world/hill_country.h"
#include "sampledata/world/noise.h"
#include "sampledata/world/places.h"
#include "sampledata/world/roads.h"

namespace kest::sample {
namespace {

/// How much a level shows, and how boldly.
struct Detail {
    // Points of a stream that drain less than this are not drawn.
    int smallestCatchment;
    int lowestRank;  ///< Of the summits and streams that are named.
    double weight;   ///< Scales the widths of lines.
    int textSize;
};
// For levels 3, 4 and 5 in turn. The constructor subtracts 3 to find its entry, so other levels
// would read outside the table.
constexpr Detail kDetails[] = {{40, 2, 0.5, 11}, {4, 0, 0.72, 12}, {2, 0, 1, 14}};

class TopoSheet : public Sheet {
public:
    TopoSheet(const PixelGrid& grid, int level)
        : Sheet(grid), m_level(level), m_detail(kDetails[level - 3]) {
        if (level > 3) AddSectionLines();
        for (const Stream& stream : Streams()) AddStream(stream);
        AddRoads();
        for (const Place& place : Places()) AddPlace(place);
        for (const Road& road : Roads()) NameRoad(road);
        if (level > 3) NumberContours();
    }

private:
    void PaintGround(RasterImage& image, QPoint origin) const override {
        PaintTopoGround(image, origin, m_grid, m_level);
    }

    QPointF ToPixel(Vec point) const { return m_grid.ToPixel(ToSpot(point)); }
    double FeetAt(QPointF pixel) const {
        return GroundAt(m_grid.ToSpot(pixel)).elevation * kFeetPerMeter;
    }

    /// The land survey's squares: each mile at level 5, every sixth at level 4.
    void AddSectionLines() {
        const double spacing = MilesToKilometers(m_level == 5 ? 1 : 6);
        const LineStyle style{0x58D8322B, 1};
        const QRectF extent = m_grid.Extent();
        for (int i = -12; i <= 12; ++i) {
            const QPointF at =
                QPointF(ToPixel(Vec{i + 0.3, i + 0.4} * spacing).toPoint()) + QPointF(0.5, 0.5);
            m_overlay.AddLine({{at.x(), 0}, {at.x(), extent.bottom()}}, style);
            m_overlay.AddLine({{0, at.y()}, {extent.right(), at.y()}}, style);
        }
    }

    /// In steps, so that a stream is a few long lines and not a thousand short ones.
    double StreamWidth(int catchment) const {
        constexpr int kRiver = 2000;
        const double width = catchment >= kRiver ? 7
                             : catchment >= 150  ? 2.6
                             : catchment >= 14   ? 1.8
                                                 : 1.15;
        // Rivers are scaled twice, so they shrink faster than brooks: 7 pixels at level 5, 3.6 at
        // level 4 and 1.75 at level 3. The floor of 0.9 keeps the smallest streams visible.
        return std::max(0.9, width * m_detail.weight * (catchment >= kRiver ? m_detail.weight : 1));
    }

    void AddStream(const Stream& stream) {
        std::vector<QPointF> points;
        double width = 0;
        const auto finish = [&] {
            m_overlay.AddLine(points, {kWaterInk, width});
            // Only a river at level 4 or 5 is wide enough for a bed, which is 2 pixels narrower
            // and so leaves a pixel of ink on each bank.
            if (width > 3) m_riverBeds.emplace_back(points, width - 2);
            points.clear();
        };
        for (const auto& [position, catchment] : stream) {
            if (catchment < m_detail.smallestCatchment) continue;
            const bool inLake =
                (position - LakeCentre()).Length() < 5 && HillCountryAt(position).lakeDepth > 0;
            // Ends a line where its width changes or where it enters the lake. The current point
            // closes the old line and also starts the next, so the two meet. The first point
            // always differs from width 0, but a line of one point draws nothing.
            if ((inLake && points.size() > 1) || StreamWidth(catchment) != width) {
                points.push_back(ToPixel(position));
                finish();
            }
            width = StreamWidth(catchment);
            // Within the lake each point replaces the one before it, so the stream starts again
            // from the last point in the water.
            if (inLake) points.clear();
            points.push_back(ToPixel(position));
        }
        finish();
    }

    void AddRoadsOfKind(RoadKind kind, LineStyle style) {
        // The style is a copy, so the caller's is left alone. Only the width is scaled, not the
        // dashes.
        style.width *= m_detail.weight;
        for (const Road& road : Roads()) {
            if (road.kind == kind) m_overlay.AddLine(m_grid.ToPixels(road.line), style);
        }
    }

    void AddRoads() {
        // Laid down after all the streams, so that the ink of a tributary does not cross the river
        // it joins. The points are moved out, so this can run only once.
        for (auto& [points, width] : m_riverBeds)
            m_overlay.AddLine(std::move(points), {kWaterTint, width});
        if (m_level > 3) AddRoadsOfKind(RoadKind::Trail, {kBlackInk, 1.4, {6, 3.5}});
        if (m_level == 5) {
            // The black lines of both kinds go first and the lighter middles after them. Done kind
            // by kind, a black edge would cut across each junction. The difference in width leaves
            // 0.8 pixels of edge beside a street and 0.9 beside a road.
            AddRoadsOfKind(RoadKind::Street, {kBlackInk, 3.8});
            AddRoadsOfKind(RoadKind::Road, {kBlackInk, 5});
            AddRoadsOfKind(RoadKind::Street, {kPaper, 2.2});
            AddRoadsOfKind(RoadKind::Road, {0xFFFFE9A8, 3.2});
            for (const Road& road : Roads()) AddHouses(road);
        } else {
            if (m_level == 4) AddRoadsOfKind(RoadKind::Street, {kBlackInk, 1.2});
            AddRoadsOfKind(RoadKind::Road, {0xFF505050, 2.3});
        }
        // Highways come last and so pass over every other road.
        AddRoadsOfKind(RoadKind::Highway, {kBlackInk, 6});
        AddRoadsOfKind(RoadKind::Highway, {kHighwayInk, 4.4});
    }

    /// Rows of houses along the streets, and a farm here and there along the roads.
    void AddHouses(const Road& road) {
        if (road.kind == RoadKind::Trail) return;
        const std::vector<QPointF> points = m_grid.ToPixels(road.line);
        const double chance = road.kind == RoadKind::Street ? 0.42 : 0.004;
        for (size_t i = 1; i < points.size(); ++i) {
            const QLineF stretch(points[i - 1], points[i]);
            // Two equal points have no direction, and their length of zero would be divided by
            // below.
            if (stretch.isNull() || !m_grid.Extent().contains(points[i])) continue;
            // Two pixels along the road, with its perpendicular next. Each house is thus a square
            // of 4 pixels.
            const QPointF along = (stretch.p2() - stretch.p1()) / stretch.length() * 2;
            const QPointF aside(along.y(), -along.x());
            for (int lot = 0; lot < 4; ++lot) {
                if (Random(qRound(points[i].x()), qRound(points[i].y()), lot) > chance) continue;
                // Lots 0 and 1 lie at 0.36 of the stretch and 2 and 3 at 0.64. Odd and even ones
                // take opposite sides, 6 pixels from the middle of the road.
                const QPointF at =
                    stretch.pointAt(lot < 2 ? 0.36 : 0.64) + aside * (lot % 2 ? 3 : -3);
                m_overlay.AddArea({{at + along + aside, at + along - aside, at - along - aside,
                                    at - along + aside}},
                                  kBlackInk);
            }
        }
    }

    void AddPlace(const Place& place) {
        const QString name = QString::fromStdString(place.name);
        const QPointF at = m_grid.ToPixel(place.spot);
        const int size = m_detail.textSize;
        switch (place.kind) {
        case PlaceKind::Town: {
            if (m_level == 3) m_overlay.AddDot(at, 2.6 + place.rank, kBlackInk);
            if (m_level == 3) m_overlay.AddDot(at, 1.6 + place.rank, 0xFFFFE066);
            // Keeps the name clear of the streets by a distance on the ground, turned into pixels:
            // a town of rank 1 gets 450 metres, or 45 pixels at 10 metres each.
            const double radius = 150 * (2 + place.rank) / m_grid.MetresPerPixel();
            const TextStyle style{kBlackInk, size + (m_level - 2) * (1 + place.rank),
                                  TextStyle::SerifBold, 0.4};
            m_overlay.AddTextBeside(name, at, radius + 4, style);
            break;
        }
        case PlaceKind::Lake:
            m_overlay.AddText(
                name, at,
                {kWaterInk, size + 2 * (m_level - 3), TextStyle::SerifItalic, 0.6, 0xB0E4F3FB}, 76);
            break;
        case PlaceKind::Summit:
            if (place.rank >= m_detail.lowestRank) AddSummit(name, at);
            break;
        case PlaceKind::Stream:
            // Place::stream is an index into Streams(), so it must be valid for each place of this
            // kind.
            if (place.rank >= m_detail.lowestRank) NameStream(name, Streams()[place.stream]);
            break;
        }
    }

    void AddSummit(const QString& name, QPointF at) {
        const int size = m_detail.textSize;
        m_overlay.AddArea({{at + QPointF(0, -5), at + QPointF(4.5, 3), at + QPointF(-4.5, 3)}},
                          kBlackInk);
        m_overlay.AddText(name, at - QPointF(0, size + 2),
                          {kBlackInk, size, TextStyle::Serif, 0.3});
        // The height is read from the terrain at the summit. It is placed after the name and so
        // yields to it.
        m_overlay.AddTextBeside(QString::number(qRound(FeetAt(at))), at + QPointF(0, 4), 7,
                                {kBlackInk, size - 3});
    }

    /// Writes `name` beside the line, about every `spacing` pixels, where it runs fairly straight.
    void NameLine(const QString& name, const std::vector<QPointF>& points, const TextStyle& style,
                  double spacing) {
        // An estimate of half the text size for each letter; AddText measures the real width.
        const double length = 0.5 * style.size * name.size();
        std::vector<double> way{0};
        for (size_t i = 1; i < points.size(); ++i)
            way.push_back(way.back() + QLineF(points[i - 1], points[i]).length());

        // The first name is due half a spacing along, or sooner on a short line: with 1000 pixels
        // of line and 100 of name, at 360 instead of 550.
        double due = std::min(spacing / 2, (way.back() - length) * 0.4);
        for (size_t first = 0, last = 0; first < points.size(); ++first) {
            while (last < points.size() && way[last] < way[first] + length) ++last;
            // What is left of the line is shorter than the name, and so it is from every later
            // point.
            if (last == points.size()) break;
            const QLineF chord(points[first], points[last]);
            // A stretch is straight enough if the direct way between its ends is at least 86% of
            // the way along the line.
            if (way[first] < due || chord.length() < 0.86 * (way[last] - way[first])) continue;
            if (GroundAt(m_grid.ToSpot(chord.center())).lakeDepth > 0) continue;
            // Points to the left of the line's direction, which is up the sheet for a line that
            // runs to the right.
            const QPointF normal = QPointF(chord.dy(), -chord.dx()) / chord.length();
            // How far the line bends towards the name. Adding it keeps the letters off the curve.
            double bulge = 0;
            for (size_t i = first; i < last; ++i)
                bulge = std::max(bulge, QPointF::dotProduct(points[i] - points[first], normal));
            // QLineF counts angles anticlockwise and AddText clockwise, hence the minus sign.
            if (m_overlay.AddText(name, chord.center() + normal * (bulge + 0.75 * style.size),
                                  style, -chord.angle())) {
                // Moves on only when the name was placed. After a refusal the next point is tried
                // at once.
                due = way[first] + spacing;
            }
        }
    }

    void NameStream(const QString& name, const Stream& stream) {
        std::vector<QPointF> points;
        for (const auto& [position, catchment] : stream) {
            if (catchment > m_detail.smallestCatchment) points.push_back(ToPixel(position));
        }
        NameLine(name, points, {kWaterInk, m_detail.textSize + 1, TextStyle::SerifItalic, 0.5},
                 1100);
    }

    void NameRoad(const Road& road) {
        const bool isHighway = road.kind == RoadKind::Highway;
        // Highways are named from level 4, roads and trails only at level 5 and streets not at
        // all.
        if (road.kind == RoadKind::Street || m_level < (isHighway ? 4 : 5)) return;
        const TextStyle style{isHighway ? kHighwayInk : kBlackInk, 10,
                              isHighway ? TextStyle::SansBold : TextStyle::Sans, 0.8};
        NameLine(QString::fromStdString(road.name).toUpper(), m_grid.ToPixels(road.line), style,
                 1500);
    }

    QPointF SlopeAt(QPointF pixel) const {
        const QPointF right(2, 0), down(0, 2);
        // Feet per pixel, pointing uphill, from heights 2 pixels to either side.
        return QPointF(FeetAt(pixel + right) - FeetAt(pixel - right),
                       FeetAt(pixel + down) - FeetAt(pixel - down)) /
               4;
    }

    /// Slides from `at` to the nearest index contour and writes its height, if it is straight
    /// there.
    bool NumberContourNear(QPointF at) {
        const int interval = kIndexContourEvery * ContourInterval(m_level);
        // The index contour nearest in height: at level 5 they are 200 feet apart, so 530 leads to
        // 600.
        const int feet = qRound(FeetAt(at) / interval) * interval;
        QPointF slope;
        for (int step = 0; step < 5; ++step) {
            slope = SlopeAt(at);
            const double steepness = QPointF::dotProduct(slope, slope);
            // The slope tells how far away the contour is, and more than 40 pixels is too far.
            // Level ground that is off the height also ends here.
            if (std::abs(FeetAt(at) - feet) > 40 * std::sqrt(steepness)) return false;
            // Moves along the slope by the distance at which the height should fit: 20 feet too
            // high on a slope of 2 feet per pixel means 10 pixels downhill. Repeated, as the slope
            // changes on the way.
            at -= slope * (FeetAt(at) - feet) / (steepness + 1e-9);
        }
        // The normal of the slope runs along the contour and keeps its length, the feet per pixel.
        // The test below therefore allows the ends and middle of the label to be 1.3 pixels off
        // the line.
        const QLineF contour = QLineF({}, slope).normalVector();
        const QPointF halfLabel = contour.unitVector().p2() * 14;
        for (const QPointF point : {at - halfLabel, at, at + halfLabel}) {
            if (std::abs(FeetAt(point) - feet) >= 1.3 * contour.length()) return false;
        }
        const Spot spot = m_grid.ToSpot(at);
        // The halo takes the colour of the ground, so the contour seems to break off around its
        // number.
        const Rgba ground = WoodlandAt(spot, feet / kFeetPerMeter) > 0 ? kWoodlandTint : kPaper;
        return m_overlay.AddText(QString::number(feet), at,
                                 {0xFF8E4F1C, m_level + 6, TextStyle::SansBold, 0.2, ground},
                                 -contour.angle());
    }

    void NumberContours() {
        constexpr int kCell = 210;
        constexpr int kTries = 8;
        for (int y = kCell / 2; y < m_grid.Extent().bottom(); y += kCell) {
            for (int x = kCell / 2; x < m_grid.Extent().right(); x += kCell) {
                // At most one number for each cell of 210 pixels. Every try starts from another
                // point around the middle, and the cell stays empty if all eight fail.
                for (int attempt = 0; attempt < kTries; ++attempt) {
                    const Vec offset = Jitter(x, y, attempt) * (0.7 * kCell);
                    if (NumberContourNear({x + offset.x, y + offset.y})) break;
                }
            }
        }
    }

    int m_level;
    Detail m_detail;
    /// The pale middles of the wide rivers, which go over the mouths of all streams.
    std::vector<std::pair<std::vector<QPointF>, double>> m_riverBeds;
};

}  // namespace

std::unique_ptr<Sheet> MakeTopoSheet(const PixelGrid& grid, int level) {
    return std::make_unique<TopoSheet>(grid, level);
}

}  // namespace kest::sample
