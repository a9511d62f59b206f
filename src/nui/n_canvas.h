#pragma once

#include <QImage>
#include <QPainter>
#include <optional>
#include <span>

#include "core/x_rect.h"
#include "nui/n_drawing_tools.h"

namespace kest {

class NImage;
class NPath;

/// Draws without antialiasing, in one colour for text, lines and fills. It lives for one pass and
/// leaves its painter as it found it. Without a painter it can only measure text.
class NCanvas {
public:
    enum TextFlags { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
    using Halo = std::optional<NColor>;

    NCanvas(QPainter* painter, int width, int height);
    explicit NCanvas(NImage& image);
    ~NCanvas();

    /// These return the previous value. A canvas starts with black and a 9-point serif font.
    NColor SetColor(NColor color);
    const NFont& SetFont(const NFont& font);

    QSize GetTextExtent(const QString& text) const;
    /// The text's bottom edge lies 4 pixels below `y`. A halo is one pixel wide.
    void DrawText(int x, int y, const QString& text, Halo halo = {});
    /// Turned anticlockwise about the text's top left corner, by `angle` degrees.
    void DrawRotatedText(int x, int y, const QString& text, double angle, Halo halo = {});
    void DrawTextInRect(const XRect& rect, const QString& text, int flags, Halo halo = {});

    /// The outline runs along all four edges, right and bottom included. The fill excludes those.
    void DrawRect(const XRect& rect);
    void FillRect(const XRect& rect);
    void DrawImage(int x, int y, const NImage& image);
    void DrawPath(const NPath& path);
    void FillPath(const NPath& path);

    /// In the pixels of the device, whatever Translate and Scale have done.
    void SetClip(const XRect& clip);
    const XRect& GetClip() const { return m_clip; }

    /// These save and restore the painter's state, at most 255 deep.
    void PushState();
    void PopState();

    /// Moves the origin by whole pixels of the device.
    void Translate(float x, float y);
    /// Multiplies the scale. What is applied is a nearby ratio of small integers, such as 4 / 3.
    void Scale(float xFactor, float yFactor);

private:
    void Begin();
    template <typename DrawAt>
    void DrawWithHalo(Halo halo, std::span<const QPoint> offsets, DrawAt drawAt);

    QImage m_surface;
    QPainter m_ownPainter;
    QPainter* m_painter;
    XRect m_clip;
    NColor m_color;
    NFont m_font;
    NFont m_previousFont;
    int m_depth = 0;
    float m_scaleX = 1;
    float m_scaleY = 1;
};

}  // namespace kest
