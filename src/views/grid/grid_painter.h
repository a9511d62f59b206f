#pragma once

#include <QFontMetrics>
#include <QPen>
#include <optional>

#include "views/grid/coordinate_grid.h"

namespace kest {

enum class MapEdge { kLeft, kTop, kRight, kBottom };

/// The spaces after the large digits of a UTM label.
constexpr QStringView kUtmTrailingRoom = u"       ";

struct GridLabel {
    QString text;
    /// Of a UTM label: its two words go before and after the digits of `text`.
    QString smallText;
    QString prefix;
};

/// Draws the lines of a grid over a rectangle, and its ticks and labels around it, in the pens and
/// fonts that the preferences and the device call for. Restores the painter when it goes.
class CGridPainter {
public:
    CGridPainter(QPainter& painter, const PixelRect& rect, const GridOptions& options);
    ~CGridPainter();
    CGridPainter(const CGridPainter&) = delete;
    CGridPainter& operator=(const CGridPainter&) = delete;

    /// Draws what lies within the rectangle, if lines were asked for.
    void DrawLine(PixelPoint from, PixelPoint to);
    /// `position` is an x on the top and bottom edges and a y on the others.
    void DrawTick(MapEdge edge, int position);
    /// Draws a label with its tick, centred on `position` as far as the corners allow. Does
    /// nothing, and returns false, when labels were not asked for, when the position is off the
    /// edge, or when the label would crowd the one before it on that edge.
    bool DrawLabel(MapEdge edge, int position, const GridLabel& label);

private:
    struct Span {
        int start = 0;
        int end = 0;
    };

    void DrawSmallDigits(const GridLabel& label, const QFontMetrics& large);
    bool Place(MapEdge edge, int position, int length, Span& place);
    void MoveToMargin(MapEdge edge, Span place, int textHeight);

    QPainter& m_painter;
    const PixelRect m_rect;
    const GridOptions m_options;
    /// Device pixels for each of the design's.
    const double m_scale;
    const int m_tick;
    QPen m_linePen;
    QPen m_tickPen;
    QFont m_font;
    QFont m_smallFont;
    std::optional<Span> m_lastLabel[4];
};

}  // namespace kest
