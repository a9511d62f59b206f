/*
 * Draws the markers of notes: a sheet, a snapshot or an arrow, or else a number in a circle.
 * DrawNoteImage sets the outline pen and passes control to one of three helpers, which draw around
 * (0, 0) and rely on that pen for their frame. DrawNoteNumber sizes its circle with
 * MeasureNoteNumber, so both must use the same font.
 */
#include "document/objects/note_marker.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainterPath>

#include "document/objects/painter_state.h"

namespace kest {
namespace {

const QColor kPaper(255, 244, 160);
const QColor kRuling(110, 100, 60);
const QColor kSky(150, 205, 245);
const QColor kHills(50, 130, 60);

QFont NumberFont() {
    QFont font("Tahoma");
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The three pictures are outlined with the painter's pen.

void DrawSheet(QPainter& painter) {
    painter.setBrush(kPaper);
    painter.drawPolygon(
        QPolygonF({{-6.5, -8.5}, {2.5, -8.5}, {6.5, -4.5}, {6.5, 8.5}, {-6.5, 8.5}}));
    // Replaces the outline pen only after the sheet's edge is drawn, so a selected note has a red
    // edge but keeps its brown ruling.
    painter.setPen(kRuling);
    painter.drawPolyline(QPolygonF({{2.5, -7.5}, {2.5, -4.5}, {5.5, -4.5}}));
    for (const qreal y : {-1.5, 1.5, 4.5}) painter.drawLine(QLineF(-3.5, y, 3.5, y));
}

void DrawSnapshot(QPainter& painter) {
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(-8.5, -7.5, 17, 15));
    // Lies inside the frame by 1.5 pixels, which leaves a white border like that of a printed
    // photo.
    painter.fillRect(QRectF(-7, -6, 14, 12), kSky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHills);
    painter.drawPolygon(QPolygonF({{-7, 6}, {-7, 3}, {-3, -3}, {1, 2}, {3, 0}, {7, 4}, {7, 6}}));
    painter.setBrush(Qt::yellow);
    painter.drawEllipse(QPointF(4, -3), 1.8, 1.8);
}

void DrawShortcut(QPainter& painter) {
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(-7.5, -7.5, 15, 15), 2, 2);
    // One closed shape: the upper curve of the shaft, the three corners of the head, then the
    // lower curve back to the start.
    QPainterPath arrow({-4, 5.5});
    arrow.quadTo(-6, -3, 0.5, -3);
    for (const QPointF corner : {QPointF(0.5, -5.5), QPointF(5.5, -1.5), QPointF(0.5, 2.5)}) {
        arrow.lineTo(corner);
    }
    arrow.lineTo(0.5, 0);
    arrow.quadTo(-3.5, 0, -4, 5.5);
    painter.fillPath(arrow, Qt::darkBlue);
}

QPen Outline(bool selected) { return selected ? QPen(Qt::red, 2) : QPen(Qt::black, 1); }

}  // namespace

void DrawNoteImage(QPainter& painter, NoteImage image) {
    const PainterAt saved(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // Relies on the order of NoteImage, in which the selected pictures come from SelectedShortcut
    // onwards.
    painter.setPen(Outline(image >= NoteImage::SelectedShortcut));
    switch (image) {
    case NoteImage::Shortcut:
    case NoteImage::SelectedShortcut:
        return DrawShortcut(painter);
    case NoteImage::Photo:
    case NoteImage::SelectedPhoto:
        return DrawSnapshot(painter);
    case NoteImage::Plain:
    case NoteImage::SelectedPlain:
        return DrawSheet(painter);
    }
}

void DrawNoteNumber(QPainter& painter, int number, bool selected) {
    // Half the measure, rounded up, plus 2 pixels of margin: 13 gives a radius of 9 and a circle
    // 18 across.
    const int radius = (MeasureNoteNumber(number) + 1) / 2 + 2;
    const QRect circle(-radius, -radius, 2 * radius, 2 * radius);
    const PainterAt saved(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Outline(selected));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    painter.setPen(Qt::black);
    painter.setFont(NumberFont());
    painter.drawText(circle, Qt::AlignCenter | Qt::TextDontClip, QString::number(number));
}

int MeasureNoteNumber(int number) {
    const QSize size = QFontMetrics(NumberFont()).size(Qt::TextSingleLine, QString::number(number));
    // A single digit is taller than it is wide, so the width alone would make the circle too
    // small.
    return std::max(size.width(), size.height());
}

}  // namespace kest
