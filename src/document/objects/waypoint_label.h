#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QString>
#include <vector>

class QPainter;

namespace kest {

/// One line of a waypoint label as the map shows it: blue text with a white halo, or on a white
/// box. The text is shaped once per text and look, and every draw sends those same glyphs: four
/// times in white for the halo, then once in blue. A label so costs a few hundred bytes at any
/// scale, and a map of thousands draws them without laying out any text.
class CWaypointLabel {
public:
    /// A shaped text as plain data. Any thread may make one: glyphs themselves belong to the
    /// fonts of the thread that made them, and only the user-interface thread draws.
    struct Shaped {
        struct Run {
            /// The font, as the raw font of its glyphs describes it.
            QString family;
            QString style;
            double pixelSize = 0;
            QList<quint32> glyphs;
            QList<QPointF> positions;
            QGlyphRun::GlyphRunFlags flags;
        };
        QString text;
        bool boxed = false;
        QSize size;
        std::vector<Run> runs;
    };

    /// Line breaks in `text` show as spaces. Safe on any thread.
    static Shaped Shape(const QString& text, bool boxed);

    /// Whether the label already shows `text` with that look.
    bool Shows(const QString& text, bool boxed) const;
    /// Shapes `text` unless the label shows it already. For the user-interface thread.
    void SetText(const QString& text, bool boxed);
    /// Takes what Shape gave, on the user-interface thread.
    void Take(Shaped shaped);
    /// The text's box in pixels, without the halo or the box around it.
    QSize GetSize() const { return m_size; }

    /// Draws the label whose text box has its top-left corner at `topLeft`.
    void Draw(QPainter& painter, QPoint topLeft) const;

    /// Renders a label with a halo into a transparent picture of its own, at `pixelRatio` device
    /// pixels to one. Draw then composes that picture where TakesPictures, which looks the same
    /// where the label lies alone and differs by rounding where it crosses what was drawn before
    /// it; five runs of glyphs blended one by one into a large picture cost far more than one
    /// small picture, and many labels render so on many threads at once. Any thread may prepare
    /// labels that no other thread touches meanwhile. A boxed label, or one whose font this
    /// thread lacks, keeps no picture.
    void Prepare(double pixelRatio);
    /// Whether a picture prepared at the pixel ratio of `painter`'s image lands there on the
    /// whole pixels where its glyphs would: the painter only moves, by whole pixels of a whole
    /// ratio, and blends plainly. A printer, a scaled or turned painter draws glyphs.
    static bool TakesPictures(const QPainter& painter);
    /// Gives back the picture's memory.
    void Release() { m_picture = {}; }
    bool IsPrepared() const { return !m_picture.isNull(); }

private:
    /// For a font that this thread cannot find as another thread described it.
    void ShapeHere();
    void DrawGlyphs(QPainter& painter, QPointF origin) const;

    QString m_text;
    bool m_boxed = false;
    bool m_shaped = false;
    QSize m_size;
    QList<QGlyphRun> m_glyphs;
    /// The shaped text as plain data, sharing the glyphs' lists, for threads with fonts of
    /// their own.
    std::vector<Shaped::Run> m_runs;
    QImage m_picture;
    /// Where the picture's top-left corner lies from the text box's, in pixels.
    QPoint m_pictureCorner;
};

}  // namespace kest
