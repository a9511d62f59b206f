#pragma once

#include <QColor>
#include <QLineF>
#include <QString>

#include "geo/pixel.h"

class QPainter;

// The small things that map views draw over their maps. Each leaves the painter as it found it.

namespace kest {

constexpr QColor kNavy{0, 0, 128};
constexpr QColor kSilver{192, 192, 192};
constexpr QColor kOutsideRegionGrey{128, 128, 128};

/// A border of `width` pixels just inside `rect`.
void DrawFrame(QPainter& painter, const PixelRect& rect, QColor color, int width);

/// A filled circle seven pixels across.
void DrawDot(QPainter& painter, PixelPoint center, QColor outline, QColor fill);

/// Lines across `bounds` and a yellow dot.
void DrawCrosshair(QPainter& painter, PixelPoint point, const PixelRect& bounds);

/// A red frame around `area` with both diagonals, of which only what lies near `bounds` is drawn.
void DrawSheetArea(QPainter& painter, const PixelRect& area, const PixelRect& bounds);

/// The pin of the compass tool, and the pixels that it covers.
void DrawAnchor(QPainter& painter, PixelPoint point);
PixelRect GetAnchorRect(PixelPoint point);

/// A boxed label to the right of `point`, or to the left where it would pass `clientWidth`.
void DrawHoverLabel(QPainter& painter, const QString& text, PixelPoint point, int clientWidth);

/// One centred line on silver, shortened with "..." where it is wider than an overview.
void DrawCaption(QPainter& painter, const PixelRect& strip, const QString& text,
                 QColor color = kNavy);

/// The part of `line` within `bounds`; a null line if there is none.
QLineF ClipLine(const QLineF& line, const PixelRect& bounds);

}  // namespace kest
