/*
 * Paints small framed samples of four kinds of style: a bent line, a line with an optional
 * arrowhead, a symbol and two letters. CPreview only hands its paint event to the function it was
 * given, so a style fetched in that function is read anew at each repaint, and update() is enough
 * to show a change. Each sample fills its ground first and draws the frame last, which keeps the
 * border visible over whatever the style paints.
 */
#include "document/ui/style_preview.h"

#include <span>
#include <utility>
#include <vector>

#include <QPainter>

#include "document/objects/screen_path.h"
#include "document/styles/kest_symbol_style.h"
#include "document/styles/kest_text_style.h"
#include "document/styles/line_styles.h"

namespace kest {
namespace {

/// The corners are given in hundredths of the width and the height.
void DrawLineSample(QPainter& painter, const QRect& rect, const CKestLineStyle& style,
                    const std::vector<QPoint>& corners) {
    const auto toPixel = [&](QPoint corner) {
        // The division rounds down: at a width of 96, a corner at 33 lands on 3168 / 100 = 31.
        return QPoint(corner.x() * rect.width() / 100, corner.y() * rect.height() / 100);
    };
    CScreenPath path;
    // There must be at least one corner, as both front() and subspan(1) rely on it.
    path.BeginPiece(toPixel(corners.front()));
    for (const QPoint corner : std::span(corners).subspan(1)) path.LineTo(toPixel(corner));
    painter.fillRect(rect, kPreviewGround);
    path.Draw(painter, {}, style, 1);
    DrawPreviewFrame(painter, rect);
}

}  // namespace

CPreview::CPreview(QSize size, Painter paint) : m_paint(std::move(paint)) {
    setFixedSize(size);
    setAccessibleName("Preview");
}

void CPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_paint(painter, rect());
}

void DrawPreviewFrame(QPainter& painter, const QRect& rect) {
    // Subtracting the inner rectangle leaves a ring one pixel wide, so the sample inside is not
    // painted over.
    for (const QRect& edge : QRegion(rect) - rect.adjusted(1, 1, -1, -1))
        painter.fillRect(edge, Qt::black);
}

void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestRouteStyle& style) {
    DrawLineSample(painter, rect, style, {{10, 80}, {40, 50}, {60, 70}, {80, 10}});
}

void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestAzimuthStyle& style) {
    constexpr QPoint kTip{68, 20};
    std::vector<QPoint> corners{{33, 80}, kTip};
    // The head continues the same piece: from the tip out to one barb, back to the tip, out to the
    // other barb and back again.
    if (style.m_nLineFlags & CKestLineStyle::kArrowheads)
        corners.insert(corners.end(), {{51, 25}, kTip, {73, 37}, kTip});
    DrawLineSample(painter, rect, style, corners);
}

void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestSymbolStyle& style) {
    painter.fillRect(rect, kPreviewGround);
    style.Draw(painter, rect.width() / 2, rect.height() / 2);
    DrawPreviewFrame(painter, rect);
}

void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestTextStyle& style) {
    painter.fillRect(rect, style.m_nFlags & CKestTextStyle::kBackdrop ? Qt::white : kPreviewGround);
    QFont font = style.GetFont();
    // The fallback goes into the local font only; the style keeps its empty face.
    if (style.m_strFace.isEmpty()) font.setFamily("Times New Roman");
    painter.setFont(font);
    painter.setPen(ColorFromRef(style.m_crColor));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, "Aa");
    DrawPreviewFrame(painter, rect);
}

}  // namespace kest
