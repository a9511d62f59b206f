#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui/controls.h"

namespace kest {

class CKestAzimuthStyle;
class CKestRouteStyle;
class CKestSymbolStyle;
class CKestTextStyle;

/// A paper grey on which each of the style colours shows, whatever the desktop's theme.
constexpr QColor kPreviewGround{214, 212, 204};

/// A picture of a fixed size that a function paints.
class CPreview final : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;

    CPreview(QSize size, Painter paint);

private:
    void paintEvent(QPaintEvent* event) override;

    Painter m_paint;
};

/// A black border of one pixel just inside `rect`.
void DrawPreviewFrame(QPainter& painter, const QRect& rect);

// A framed sample of a style. `rect` begins at (0, 0).
void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestRouteStyle& style);
void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestAzimuthStyle& style);
void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestSymbolStyle& style);
void DrawStyleSample(QPainter& painter, const QRect& rect, const CKestTextStyle& style);

/// The control that shows the style which `getStyle` gives at the time of painting.
constexpr int kIdStylePreview = 1207;
template <typename GetStyle>
CPreview* MakeStylePreview(GetStyle getStyle) {
    constexpr QSize kSize{96, 80};
    return WithId(kIdStylePreview,
                  new CPreview(kSize, [getStyle](QPainter& painter, const QRect& rect) {
                      DrawStyleSample(painter, rect, getStyle());
                  }));
}

}  // namespace kest
