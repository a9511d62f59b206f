#include "document/objects/waypoint_label.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <utility>

#include "document/objects/painter_state.h"

namespace kest {
namespace {

/// Nine points on a screen.
constexpr int kPixelSize = 12;
constexpr int kBoxIndent = 4;
constexpr QPoint kHalo[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
/// How far a prepared picture reaches beyond its glyphs' boxes: the halo's pixel, and one for the
/// edge that a glyph's hinting and smoothing may add.
constexpr int kPictureMargin = 1;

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

/// This thread's font for a run shaped on another, or an invalid one when no font of the system
/// answers to its description. Each thread keeps its own, for a font belongs to the thread that
/// made it.
QRawFont RawFontFor(const CWaypointLabel::Shaped::Run& run) {
    using Key = std::tuple<QString, QString, double>;
    thread_local std::map<Key, QRawFont> fonts;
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

/// The glyphs of `run` in this thread's font; without a font when this thread has none for it.
QGlyphRun GlyphsHere(const CWaypointLabel::Shaped::Run& run) {
    QGlyphRun glyphs;
    glyphs.setRawFont(RawFontFor(run));
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    glyphs.setFlags(run.flags);
    return glyphs;
}

void DrawGlyphRuns(QPainter& painter, const QList<QGlyphRun>& runs, QPointF origin) {
    for (const QGlyphRun& run : runs) painter.drawGlyphRun(origin, run);
}

/// Four times white around once blue.
void DrawHaloed(QPainter& painter, const QList<QGlyphRun>& runs) {
    painter.setPen(Qt::white);
    for (const QPoint halo : kHalo) DrawGlyphRuns(painter, runs, halo);
    painter.setPen(Qt::blue);
    DrawGlyphRuns(painter, runs, {});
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
    m_picture = {};
    m_glyphs.clear();
    m_runs = std::move(shaped.runs);
    for (const Shaped::Run& each : m_runs) {
        QGlyphRun run = GlyphsHere(each);
        if (!run.rawFont().isValid()) return ShapeHere();
        m_glyphs.push_back(std::move(run));
    }
}

void CWaypointLabel::ShapeHere() {
    QTextLayout layout(m_text, LabelFont(m_boxed));
    m_glyphs = LayOut(layout).glyphRuns();
    // Other threads could not find its font either.
    m_runs.clear();
}

void CWaypointLabel::Draw(QPainter& painter, QPoint topLeft) const {
    if (m_text.isEmpty()) return;
    if (!m_picture.isNull() && TakesPictures(painter) &&
        painter.device()->devicePixelRatio() == m_picture.devicePixelRatio())
        return painter.drawImage(topLeft + m_pictureCorner, m_picture);
    const PainterAt at(painter, topLeft);
    if (m_boxed) {
        DrawBackdrop(painter, QRect(QPoint(), m_size).adjusted(0, -1, 2 * kBoxIndent, 1));
        painter.setPen(Qt::blue);
        return DrawGlyphs(painter, {kBoxIndent, 0});
    }
    DrawHaloed(painter, m_glyphs);
}

void CWaypointLabel::Prepare(double pixelRatio) {
    m_picture = {};
    if (m_boxed || m_text.isEmpty() || m_runs.empty()) return;
    QList<QGlyphRun> runs;
    QRectF glyphBox;
    for (const Shaped::Run& each : m_runs) {
        QGlyphRun run = GlyphsHere(each);
        if (!run.rawFont().isValid()) return;
        glyphBox |= run.boundingRect();
        runs.push_back(std::move(run));
    }
    const QRect area = glyphBox.toAlignedRect().adjusted(-kPictureMargin, -kPictureMargin,
                                                         kPictureMargin, kPictureMargin);
    QImage picture(qCeil(area.width() * pixelRatio), qCeil(area.height() * pixelRatio),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.translate(-area.topLeft());
    DrawHaloed(painter, runs);
    painter.end();
    m_picture = std::move(picture);
    m_pictureCorner = area.topLeft();
}

bool CWaypointLabel::TakesPictures(const QPainter& painter) {
    const QTransform& world = painter.worldTransform();
    const double ratio = painter.device()->devicePixelRatio();
    return painter.device()->devType() == QInternal::Image &&
           world.type() <= QTransform::TxTranslate && world.dx() == std::round(world.dx()) &&
           world.dy() == std::round(world.dy()) && ratio == std::round(ratio) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1 && painter.testRenderHint(QPainter::TextAntialiasing);
}

void CWaypointLabel::DrawGlyphs(QPainter& painter, QPointF origin) const {
    DrawGlyphRuns(painter, m_glyphs, origin);
}

}  // namespace kest
