#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>

#include "nui/n_color.h"

class QPainter;

// A pen, brush or font serves one drawing pass: SelectInto puts it into a painter, and Restore, a
// change or destruction gives the painter its previous one back. The painter must live until then.

namespace kest {

class NPen {
public:
    explicit NPen(NColor color = {}, int width = 1, Qt::PenStyle style = Qt::SolidLine) {
        Set(color, width, style);
    }
    NPen(const NPen&) = delete;
    NPen& operator=(const NPen&) = delete;
    ~NPen() { Restore(); }

    /// The width is at least 1.
    void Set(NColor color, int width, Qt::PenStyle style);
    void SetColor(NColor color) { Set(color, m_pen.width(), m_pen.style()); }
    /// Returns the previous pen.
    QPen SelectInto(QPainter& painter);
    void Restore();

private:
    QPen m_pen;
    QPen m_previous;
    QPainter* m_painter = nullptr;
};

class NBrush {
public:
    explicit NBrush(NColor color = {}, Qt::BrushStyle style = Qt::SolidPattern) {
        Set(color, style);
    }
    NBrush(const NBrush&) = delete;
    NBrush& operator=(const NBrush&) = delete;
    ~NBrush() { Restore(); }

    void Set(NColor color, Qt::BrushStyle style);
    void SetColor(NColor color) { Set(color, m_brush.style()); }
    /// Returns the previous brush.
    QBrush SelectInto(QPainter& painter);
    void Restore();

private:
    QBrush m_brush;
    QBrush m_previous;
    QPainter* m_painter = nullptr;
};

class NFont {
public:
    enum Flags { kBold = 1, kItalic = 2 };
    static constexpr int kPointsPerInch = 72;
    static constexpr char kDefaultFace[] = "Times New Roman";

    /// The font is `size` * `resolution` / 72 points high, rounded. A face that is not installed
    /// falls back on one that is.
    explicit NFont(const QString& face = kDefaultFace, int size = 12, int flags = 0,
                   int resolution = kPointsPerInch);
    NFont(const NFont&) = delete;
    NFont& operator=(const NFont&) = delete;
    ~NFont() { Restore(); }

    /// Null stands for the default font. `angle` is in degrees, anticlockwise; NCanvas applies it.
    void CopyFrom(const NFont* other, double angle = 0);
    /// Becomes the bold form of `font`, in the same size.
    void MakeBold(const QFont& font);

    void SelectInto(QPainter& painter);
    void Restore();

    const QFont& GetFont() const { return m_font; }
    int GetSize() const { return m_size; }
    int GetFlags() const { return (m_font.bold() ? kBold : 0) | (m_font.italic() ? kItalic : 0); }
    int GetResolution() const { return m_resolution; }
    double GetAngle() const { return m_angle; }

private:
    QFont m_font;
    int m_size;
    int m_resolution;
    double m_angle = 0;
    QFont m_previous;
    QPainter* m_painter = nullptr;
};

}  // namespace kest
