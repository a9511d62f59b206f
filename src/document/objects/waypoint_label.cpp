#include "document/objects/waypoint_label.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <map>
#include <utility>

#include "document/objects/painter_state.h"

namespace kest {
namespace {

/// Nine points on a screen.
constexpr int kPixelSize = 12;
constexpr int kBoxIndent = 4;
constexpr QPoint kHalo[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

QFont MakeLabelFont(bool boxed) {
    QFont font("Times New Roman");
    font.setPixelSize(kPixelSize);
    font.setBold(!boxed);
    return font;
}

/// Normal weight on a box, bold with a halo; made once for each thread, for they are wanted
/// thousands of times and a font caches what it resolves to for the thread that uses it.
const QFont& LabelFont(bool boxed) {
    thread_local const QFont normal = MakeLabelFont(true);
    thread_local const QFont bold = MakeLabelFont(false);
    return boxed ? normal : bold;
}

/// The single line of `layout`.
QTextLine LayOut(QTextLayout& layout) {
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

/// The user-interface thread's font for a run shaped elsewhere, or an invalid one when no font
/// of the system answers to its description. Only that thread calls it.
QRawFont RawFontFor(const CWaypointLabel::Shaped::Run& run) {
    using Key = std::tuple<QString, QString, double>;
    static std::map<Key, QRawFont> fonts;
    const Key key{run.family, run.style, run.pixelSize};
    const auto known = fonts.find(key);
    if (known != fonts.end()) return known->second;
    QFont font(run.family);
    font.setStyleName(run.style);
    font.setPixelSize(qRound(run.pixelSize));
    QRawFont raw = QRawFont::fromFont(font);
    if (raw.familyName() != run.family || raw.styleName() != run.style ||
        raw.pixelSize() != run.pixelSize)
        raw = QRawFont();
    return fonts.emplace(key, raw).first->second;
}

}  // namespace

CWaypointLabel::Shaped CWaypointLabel::Shape(const QString& text, bool boxed) {
    Shaped shaped{QString(text).replace(u'\n', u' ').replace(u'\r', u' '), boxed};
    QTextLayout layout(shaped.text, LabelFont(boxed));
    const QTextLine line = LayOut(layout);
    // What the font's metrics give for the single line, without measuring it again.
    shaped.size = QSize(qCeil(line.naturalTextWidth()), qRound(line.height()));
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        shaped.runs.push_back({font.familyName(), font.styleName(), font.pixelSize(),
                               run.glyphIndexes(), run.positions(), run.flags()});
    }
    return shaped;
}

bool CWaypointLabel::Shows(const QString& text, bool boxed) const {
    return m_shaped && boxed == m_boxed && text == m_text;
}

void CWaypointLabel::SetText(const QString& text, bool boxed) {
    if (!Shows(text, boxed)) Take(Shape(text, boxed));
}

void CWaypointLabel::Take(Shaped shaped) {
    m_text = std::move(shaped.text);
    m_boxed = shaped.boxed;
    m_size = shaped.size;
    m_shaped = true;
    m_glyphs.clear();
    for (Shaped::Run& each : shaped.runs) {
        QGlyphRun run;
        run.setRawFont(RawFontFor(each));
        if (!run.rawFont().isValid()) return ShapeHere();
        run.setGlyphIndexes(std::move(each.glyphs));
        run.setPositions(std::move(each.positions));
        run.setFlags(each.flags);
        m_glyphs.push_back(std::move(run));
    }
}

void CWaypointLabel::ShapeHere() {
    QTextLayout layout(m_text, LabelFont(m_boxed));
    m_glyphs = LayOut(layout).glyphRuns();
}

void CWaypointLabel::Draw(QPainter& painter, QPoint topLeft) const {
    if (m_text.isEmpty()) return;
    const PainterAt at(painter, topLeft);
    if (m_boxed) {
        DrawBackdrop(painter, QRect(QPoint(), m_size).adjusted(0, -1, 2 * kBoxIndent, 1));
        painter.setPen(Qt::blue);
        return DrawGlyphs(painter, {kBoxIndent, 0});
    }
    painter.setPen(Qt::white);
    for (const QPoint halo : kHalo) DrawGlyphs(painter, halo);
    painter.setPen(Qt::blue);
    DrawGlyphs(painter, {});
}

void CWaypointLabel::DrawGlyphs(QPainter& painter, QPointF origin) const {
    for (const QGlyphRun& run : m_glyphs) painter.drawGlyphRun(origin, run);
}

}  // namespace kest
