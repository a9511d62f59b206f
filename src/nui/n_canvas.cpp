/*
 * Draws text, rectangles, images and paths through a QPainter that the caller lends or that the
 * canvas opens on an image's surface. Begin saves the painter's state and applies the canvas's
 * font and colour; the destructor undoes the pushes still open and then that first save. Text with
 * a halo goes through DrawWithHalo, which repeats one drawing step at several offsets. Clip and
 * scale are also recorded in the canvas, even while there is no painter.
 */
#include "nui/n_canvas.h"

#include <cmath>
#include <utility>

#include "nui/n_image.h"
#include "nui/n_path.h"
#include "nui/x_rect_qt.h"

namespace kest {
namespace {

constexpr int kDefaultFontSize = 9;
constexpr int kMaximumDepth = 255;
constexpr int kTextDrop = 4;

constexpr QPoint kHaloAround[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1},
                                  {1, 0}, {-1, 0},  {0, -1}, {0, 1}};
constexpr QPoint kHaloCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// `value` as a continued fraction of at most three terms, each rounded to the nearest integer.
double NearbyRatio(double value) {
    // For 1.33 the first term is 1, giving 1 / 1, which is 0.33 off. The rest becomes 1 / 0.33 =
    // 3.03, its term is 3, and p / q = 4 / 3 is close enough.
    constexpr int kMaximumTerms = 3;
    constexpr double kCloseEnough = 0.01;
    constexpr double kLargestPart = 1000;

    double p = 1, q = 0, previousP = 0, previousQ = 1;
    double rest = value;
    for (int terms = 1;; ++terms) {
        const double term = std::copysign(std::ceil(std::abs(rest) - 0.5), rest);
        previousP = std::exchange(p, term * p + previousP);
        previousQ = std::exchange(q, term * q + previousQ);
        const bool close = std::abs(value - p / q) < kCloseEnough;
        if (close || std::abs(p) > kLargestPart || std::abs(q) > kLargestPart ||
            terms == kMaximumTerms)
            return p / q;
        // This cannot divide by zero: had `rest` been equal to `term`, p / q would have matched
        // `value` and the loop would have returned.
        rest = 1 / (rest - term);
    }
}

}  // namespace

NCanvas::NCanvas(QPainter* painter, int width, int height)
    : m_painter(painter),
      m_clip{0, 0, width, height},
      m_font(NFont::kDefaultFace, kDefaultFontSize) {
    Begin();
}

NCanvas::NCanvas(NImage& image) : NCanvas(nullptr, image.GetWidth(), image.GetHeight()) {
    m_surface = image.GetSurface();
    if (!m_surface.isNull() && m_ownPainter.begin(&m_surface)) m_painter = &m_ownPainter;
    // The delegated constructor ran Begin with no painter, which did nothing, so it has to run
    // again now that there may be one.
    Begin();
}

void NCanvas::Begin() {
    if (!m_painter) return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setFont(m_font.GetFont());
    SetColor(m_color);
}

NCanvas::~NCanvas() {
    while (m_depth > 0) PopState();
    // Matches the save in Begin, so it must come after the pushed states are gone.
    if (m_painter) m_painter->restore();
}

NColor NCanvas::SetColor(NColor color) {
    if (m_painter) {
        m_painter->setPen(color.ToQColor());
        m_painter->setBrush(color.ToQColor());
    }
    return std::exchange(m_color, color);
}

const NFont& NCanvas::SetFont(const NFont& font) {
    // Through a copy, because `font` may be the previous one that an earlier call returned.
    NFont next;
    next.CopyFrom(&font);
    // The current font has to be kept before it is replaced. The caller gets a reference to this
    // member, so the next call changes what that reference shows.
    m_previousFont.CopyFrom(&m_font);
    m_font.CopyFrom(&next);
    if (m_painter) m_painter->setFont(m_font.GetFont());
    return m_previousFont;
}

QSize NCanvas::GetTextExtent(const QString& text) const {
    const QFontMetrics metrics =
        m_painter ? m_painter->fontMetrics() : QFontMetrics(m_font.GetFont());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

template <typename DrawAt>
void NCanvas::DrawWithHalo(Halo halo, std::span<const QPoint> offsets, DrawAt drawAt) {
    if (halo) {
        NPen pen(*halo);
        pen.SelectInto(*m_painter);
        for (const QPoint offset : offsets) drawAt(offset);
    }
    // The text itself comes last, at no offset, so that it covers the middle of the halo copies.
    drawAt(QPoint());
}

void NCanvas::DrawText(int x, int y, const QString& text, Halo halo) {
    DrawRotatedText(x, y, text, 0, halo);
}

void NCanvas::DrawRotatedText(int x, int y, const QString& text, double angle, Halo halo) {
    if (!m_painter) return;
    const QFontMetrics metrics = m_painter->fontMetrics();
    // With a font 15 pixels high and y = 100, the top is at 100 - 15 + 4 = 89 and the bottom at
    // 104.
    const QPoint topLeft(x, y - metrics.height() + kTextDrop);
    DrawWithHalo(halo, kHaloAround, [&](QPoint offset) {
        // Each copy starts from the same transform; otherwise the shifts and turns would add up
        // over the halo.
        m_painter->save();
        m_painter->translate(topLeft + offset);
        // QPainter turns clockwise for positive angles, hence the sign.
        m_painter->rotate(-angle);
        m_painter->drawText(0, metrics.ascent(), text);
        m_painter->restore();
    });
}

void NCanvas::DrawTextInRect(const XRect& rect, const QString& text, int flags, Halo halo) {
    if (!m_painter) return;
    const Qt::Alignment alignment = flags & kAlignCenter  ? Qt::AlignHCenter
                                    : flags & kAlignRight ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    DrawWithHalo(halo, kHaloCorners, [&](QPoint offset) {
        m_painter->drawText(ToQRect(rect).translated(offset), alignment, text);
    });
}

void NCanvas::DrawRect(const XRect& rect) {
    if (!m_painter) return;
    // SetColor also sets a brush, with which drawRect would fill the inside.
    NBrush hollow({}, Qt::NoBrush);
    hollow.SelectInto(*m_painter);
    m_painter->drawRect(ToQRect(rect));
}

void NCanvas::FillRect(const XRect& rect) {
    if (m_painter) m_painter->fillRect(ToQRect(rect), m_color.ToQColor());
}

void NCanvas::DrawImage(int x, int y, const NImage& image) {
    if (m_painter) image.Draw(*m_painter, x, y, NImage::Mode::Blend);
}

void NCanvas::DrawPath(const NPath& path) {
    if (m_painter) path.Draw(*m_painter);
}

void NCanvas::FillPath(const NPath& path) {
    if (m_painter) path.Fill(*m_painter);
}

void NCanvas::SetClip(const XRect& clip) {
    m_clip = clip;
    if (!m_painter) return;
    const QTransform transform = m_painter->transform();
    // Qt reads a clip rectangle through the current transform, so that is taken away for the call
    // and put back afterwards.
    m_painter->setTransform({});
    m_painter->setClipRect(ToQRect(clip));
    m_painter->setTransform(transform);
}

void NCanvas::PushState() {
    if (!m_painter || m_depth == kMaximumDepth) return;
    m_painter->save();
    ++m_depth;
}

void NCanvas::PopState() {
    // Without this check, a PopState too many would undo the save made in Begin.
    if (m_depth == 0) return;
    m_painter->restore();
    --m_depth;
}

void NCanvas::Translate(float x, float y) {
    if (!m_painter) return;
    // The shift is multiplied in last, so it applies after the scale and is scaled here by hand:
    // at scale 1.5, moving by 3.5 gives 5.25, cut to 5.
    m_painter->setTransform(
        m_painter->transform() *
        QTransform::fromTranslate(std::trunc(x * m_scaleX), std::trunc(y * m_scaleY)));
}

void NCanvas::Scale(float xFactor, float yFactor) {
    m_scaleX *= xFactor;
    m_scaleY *= yFactor;
    if (!m_painter) return;
    const QTransform before = m_painter->transform();
    // The ratio comes from the running product, so its rounding does not build up over calls. The
    // new matrix keeps only the offset of the old one.
    m_painter->setTransform(
        {NearbyRatio(m_scaleX), 0, 0, NearbyRatio(m_scaleY), before.dx(), before.dy()});
}

}  // namespace kest
