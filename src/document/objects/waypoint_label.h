#pragma once

#include <QGlyphRun>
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

private:
    /// For a font that this thread cannot find as another thread described it.
    void ShapeHere();
    void DrawGlyphs(QPainter& painter, QPointF origin) const;

    QString m_text;
    bool m_boxed = false;
    bool m_shaped = false;
    QSize m_size;
    QList<QGlyphRun> m_glyphs;
};

}  // namespace kest
