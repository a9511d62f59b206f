/*
 * Paints a profile in layers, with all positions and texts taken from a ProfileLayout. The plot is
 * filled with horizontal bands, then a polygon in the background color covers whatever lies above
 * the terrain, so what remains of the bands forms the ground. Waypoints, axes, range edges,
 * crosshair and selected dot follow, each over the layers before. A layout that has a complaint
 * gets that text instead of a plot.
 */
#include "views/profile/profile_painter.h"

#include <QPainter>
#include <algorithm>
#include <limits>

namespace kest {
namespace {

struct Colors {
    QColor plot;
    QColor band;
    QColor text;
    QColor markRing;  ///< Also the names of waypoints, except in grey.
    QColor markCenter;
    QColor cursor;
};

constexpr QColor kSilver(192, 192, 192);
constexpr QColor kGrey(128, 128, 128);
constexpr QColor kBlack(0, 0, 0);
constexpr QColor kNavy(0, 0, 128);
constexpr QColor kBlue(0, 0, 255);
constexpr QColor kRed(255, 0, 0);
constexpr QColor kYellow(255, 255, 0);

// The values follow the order of the fields in Colors: plot, band, text, mark ring, mark center,
// cursor.
constexpr Colors kScreenColors{{64, 128, 128}, {0, 64, 128}, kNavy, kBlue, kRed, kYellow};
constexpr Colors kPrintColors{{172, 203, 185}, {127, 168, 204}, kNavy, kBlue, kRed, kYellow};
constexpr Colors kGreyColors{kSilver, kGrey, kBlack, kGrey, kBlack, kBlack};

constexpr int kLeft = ProfileLayout::kPlotLeft;
constexpr int kTick = 3;

// Greyscale takes precedence over hiRes. The result refers to a constant, so a painter may hold on
// to it.
const Colors& ColorsOf(const ProfileStyle& style) {
    return style.greyscale ? kGreyColors : style.hiRes ? kPrintColors : kScreenColors;
}

QColor GroundOf(const ProfileStyle& style) { return style.onPaper ? Qt::white : kSilver; }

// Sets the font as well as the background, so it must run before any text is measured or drawn.
void Prepare(QPainter& painter, QSize size, const ProfileStyle& style) {
    QFont font("Times New Roman");
    font.setPixelSize(style.hiRes ? 14 : 12);  // 7 points on paper, 9 on the screen.
    painter.setFont(font);
    painter.fillRect(QRect({}, size), GroundOf(style));
}

class ProfilePainter {
public:
    // Holds references only, so it must not outlive the call that made it. PlotBottom() is asked
    // here already, which is why the layout has to be free of complaints.
    ProfilePainter(QPainter& painter, const ProfileLayout& layout, const ProfileStyle& style)
        : m_painter(painter),
          m_layout(layout),
          m_style(style),
          m_colors(ColorsOf(style)),
          m_width(layout.size.width()),
          m_bottom(layout.PlotBottom()) {}

    // The order is the stacking order. DrawSky must directly cover the bands, and waypoints drawn
    // before it would vanish beneath it. Labels can go first because the bands stay inside the
    // plot. The figures describe the selected sample even when it lies outside a magnified range,
    // but its dot is then left out.
    void Draw(const ProfileMarkers& markers) {
        DrawElevationLabels();
        DrawDistanceLabels();
        DrawFigures(markers.selected);
        if (!m_style.onPaper) DrawCornerButton(markers.magnified.has_value());
        DrawBands();
        DrawSky();
        DrawWaypoints();
        Line({kLeft, 0}, {kLeft, m_bottom});
        Line({kLeft, m_bottom}, {m_width, m_bottom});
        if (markers.magnified) DrawRangeEdges(*markers.magnified);
        if (markers.cursor > 0) DrawCursor(markers.cursor);
        if (IsShown(markers.selected)) Dot(At(markers.selected), 3, m_colors.cursor, kBlack);
    }

private:
    void DrawElevationLabels() {
        // Ends only because elevStep is above 0, which holds for a layout without a complaint.
        for (int value = m_layout.elevAxisMin; value <= m_layout.elevAxisMax;
             value += m_layout.elevStep) {
            const int y = m_layout.GridElevToY(value);
            Line({kLeft - kTick, y}, {kLeft, y});
            Text({kLeft - 6, y - 7}, Qt::AlignRight, m_layout.GridElevationText(value));
        }
        Text({kLeft - 10, m_bottom + 8}, Qt::AlignRight, m_layout.ExaggerationText());
    }

    /// The label at the end of the axis is kept inside the view, and one that would run into it
    /// or into the label before is left out. Its tick stays.
    void DrawDistanceLabels() {
        constexpr int kLeastGap = 3;
        const int last = m_layout.distStepCount;
        // Known in advance so that earlier labels can make way for the last one. Since every label
        // drawn before it ends at least kLeastGap short of this, the last label passes its own
        // test and is drawn.
        const int lastLeft = DistanceLabelAt(last).left();
        // Far enough to the left that the first label has nothing before it to run into.
        int drawnRight = std::numeric_limits<int>::min() / 2;
        for (int step = 0; step <= last; ++step) {
            const int x = m_layout.GridDistToX(step);
            Line({x, m_bottom}, {x, m_bottom + kTick});
            const QRect label = DistanceLabelAt(step);
            // With the last label starting at 440, one whose right edge is 437 is drawn and one at
            // 438 is dropped.
            if (label.left() < drawnRight + kLeastGap ||
                (step < last && label.right() + kLeastGap > lastLeft)) {
                continue;
            }
            Text(label.topLeft(), Qt::AlignLeft, m_layout.GridDistanceText(step));
            drawnRight = label.right();
        }
    }

    /// Centred on its gridline, unless that is too close to the right edge.
    QRect DistanceLabelAt(int step) const {
        const int width = Width(m_layout.GridDistanceText(step));
        // In a view 500 wide, a label of 60 is centred at 469 at most and so covers 439 to 498.
        const int center = std::min(m_layout.GridDistToX(step), m_width - width / 2 - 1);
        // The height is a dummy; callers use only the horizontal extent and the top left corner.
        return {center - width / 2, m_bottom + 3, width, 1};
    }

    void DrawFigures(int selected) {
        const int top = m_bottom + 18;
        const QString point = ':' + m_layout.SampleText(selected);
        const QString gain = m_layout.GainText();
        Dot({kLeft + 5, m_bottom + 25}, 3, m_colors.cursor, kBlack);
        Text({kLeft + 10, top}, Qt::AlignLeft, point);
        // The gain normally ends 22 pixels from the right edge, clear of the corner button. In a
        // narrow view it starts after the point text instead and may run out of sight.
        Text({std::max(m_width - 22 - Width(gain), kLeft + 20 + Width(point)), top}, Qt::AlignLeft,
             gain);
    }

    /// A magnifying glass with a plus or a minus.
    void DrawCornerButton(bool closes) {
        const QPointF center(m_width - 12.5, m_layout.size.height() - 10.5);
        m_painter.save();
        // The same 20 by 18 pixels that CProfileView treats as the button; change both together.
        m_painter.fillRect(m_width - 20, m_layout.size.height() - 18, 20, 18, kSilver);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setPen(QPen(kNavy, 2.5, Qt::SolidLine, Qt::RoundCap));
        m_painter.drawLine(center + QPointF(4, 4), center + QPointF(8, 8));
        m_painter.setPen(QPen(kNavy, 1.2));
        m_painter.setBrush(Qt::white);
        m_painter.drawEllipse(center, 5.5, 5.5);
        m_painter.drawLine(center - QPointF(2.5, 0), center + QPointF(2.5, 0));
        // The second stroke turns the minus into a plus.
        if (!closes) m_painter.drawLine(center - QPointF(0, 2.5), center + QPointF(0, 2.5));
        m_painter.restore();
    }

    void DrawBands() {
        const auto fill = [&](int top, int bottom, QColor color) {
            m_painter.fillRect(kLeft + 1, top, m_width - kLeft - 1, bottom - top, color);
        };
        fill(0, m_bottom, m_colors.plot);
        const int step = m_layout.elevStep;
        // Paints every second row, starting with the lowest, until a row would begin at or above
        // the top edge. Both edges come from GridElevToY, so bands meet the ticks exactly.
        for (int value = m_layout.elevAxisMin; m_layout.GridElevToY(value) > 0; value += 2 * step) {
            fill(m_layout.GridElevToY(value + step), m_layout.GridElevToY(value), m_colors.band);
        }
    }

    /// Covers the bands above the terrain. Its outline is the terrain line.
    void DrawSky() {
        // Pushes the top and right sides of the outline out of view, so that only the terrain line
        // shows.
        constexpr int kOutside = 2;
        QPolygon sky{{kLeft, -kOutside}};
        for (int sample = m_layout.range.first; sample <= m_layout.range.last; ++sample)
            sky << At(sample);
        // From the last sample the outline drops to the axis and goes around the right side, which
        // also blanks the bands beyond the end of the range.
        sky << QPoint(sky.back().x(), m_bottom) << QPoint(m_width + kOutside, m_bottom)
            << QPoint(m_width + kOutside, -kOutside);
        m_painter.setPen(kBlack);
        m_painter.setBrush(GroundOf(m_style));
        m_painter.drawPolygon(sky, Qt::WindingFill);
    }

    void DrawWaypoints() {
        m_painter.save();
        // Bold has to be set before Width() is called, as it measures with the painter's current
        // font.
        QFont bold = m_painter.font();
        bold.setBold(true);
        m_painter.setFont(bold);
        for (const ProfileMark& mark : m_layout.data.marks) {
            if (!IsShown(mark.sample)) continue;
            const QPoint at = At(mark.sample);
            Dot(at, 4, m_colors.markRing, m_style.hiRes ? m_colors.markRing : Qt::white);
            Dot(at, 2, m_colors.markCenter, m_colors.markCenter);
            // Centred over the mark, but moved left to stay inside the right edge. The limit at
            // the axis is applied last, so a name wider than the plot keeps its beginning.
            const int left = std::min(at.x() - Width(mark.name) / 2, m_width - Width(mark.name));
            Text({std::max(kLeft + 2, left), 0}, Qt::AlignLeft, mark.name,
                 m_style.greyscale ? kBlack : kBlue);
        }
        m_painter.restore();
    }

    void DrawRangeEdges(std::pair<int, int> dragged) {
        const ProfileRange& range = m_layout.range;
        // The magnified view marks its own range. The primary marks the edges being dragged, which
        // run ahead of that range until the button is released.
        const auto [first, last] = range.isMagnified ? std::pair(range.first, range.last) : dragged;
        for (const int sample : {first, last})
            m_painter.fillRect(m_layout.SampleToX(sample), 0, 2, m_bottom, kRed);
    }

    void DrawCursor(int sample) {
        const QPoint at = At(sample);
        Line({at.x(), 0}, {at.x(), m_bottom}, m_colors.cursor);
        Line({kLeft + 1, at.y()}, {m_width, at.y()}, m_colors.cursor);
    }

    // Needed because SampleToX would place a sample beyond the range on its right end, and one
    // before it left of the axis.
    bool IsShown(int sample) const {
        return sample >= m_layout.range.first && sample <= m_layout.range.last;
    }
    QPoint At(int sample) const {
        return {m_layout.SampleToX(sample), m_layout.ElevToY(m_layout.data.Sample(sample).feet)};
    }
    int Width(const QString& text) const { return m_painter.fontMetrics().horizontalAdvance(text); }

    void Line(QPoint from, QPoint to, QColor color = kBlack) {
        m_painter.setPen(color);
        m_painter.drawLine(from, to);
    }

    void Dot(QPoint center, int radius, QColor fill, QColor outline) {
        // Pen and brush are left changed, so each drawing step sets its own.
        m_painter.setPen(outline);
        m_painter.setBrush(fill);
        m_painter.drawEllipse(center, radius, radius);
    }

    /// `anchor` lies on the top edge of the text.
    void Text(QPoint anchor, Qt::Alignment alignment, const QString& text, QColor color = {}) {
        m_painter.setPen(color.isValid() ? color : m_colors.text);
        // The empty rectangle makes the anchor a point: right-aligned text ends there,
        // left-aligned text starts there. Without TextDontClip nothing would be visible.
        m_painter.drawText(QRect(anchor, QSize(0, 0)), alignment | Qt::AlignTop | Qt::TextDontClip,
                           text);
    }

    QPainter& m_painter;
    const ProfileLayout& m_layout;
    const ProfileStyle& m_style;
    const Colors& m_colors;
    const int m_width;
    const int m_bottom;
};

}  // namespace

void DrawProfile(QPainter& painter, const ProfileLayout& layout, const ProfileMarkers& markers,
                 const ProfileStyle& style) {
    // Must come before the painter is built: with an elevStep of 0 the loop over the elevation
    // labels would never end.
    if (layout.Complaint())
        return DrawProfileMessage(painter, layout.size, layout.Complaint(), style);
    Prepare(painter, layout.size, style);
    ProfilePainter(painter, layout, style).Draw(markers);
}

void DrawProfileMessage(QPainter& painter, QSize size, const QString& message,
                        const ProfileStyle& style) {
    Prepare(painter, size, style);
    painter.setPen(ColorsOf(style).text);
    painter.drawText(QRect({}, size), Qt::AlignCenter | Qt::TextWordWrap, message);
}

}  // namespace kest
