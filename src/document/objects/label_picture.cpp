/*
 * Shows one line of blue text over white copies of itself or on a backdrop. SetText measures the
 * text and drops the old picture, and Draw has m_pixels call Paint within bounds that leave room
 * around the text. Whatever Paint puts outside the text's box must therefore fit the bounds worked
 * out in Draw.
 */
#include "document/objects/label_picture.h"

#include <QFontMetrics>
#include <QTextLayout>

#include "document/objects/painter_state.h"

namespace kest {
namespace {

/// Nine points on a screen.
constexpr int kPixelSize = 12;
/// Room for glyphs that reach beyond their advance, and for the halo.
constexpr int kOverhang = 3;
constexpr int kBoxIndent = 4;
constexpr QPoint kHalo[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

/// Normal weight on a box, bold with a halo; made once, for they are wanted thousands of times.
const QFont& LabelFont(bool boxed) {
    static const auto make = [](bool bold) {
        QFont font("Times New Roman");
        font.setPixelSize(kPixelSize);
        font.setBold(bold);
        return font;
    };
    static const QFont normal = make(false);
    static const QFont bold = make(true);
    return boxed ? normal : bold;
}

}  // namespace

void CLabelPicture::SetText(const QString& text, bool boxed) {
    // The size is empty before the first call, so that call measures even if text and look equal
    // the defaults.
    if (boxed == m_boxed && text == m_text && !m_size.isEmpty()) return;
    m_text = QString(text).replace(u'\n', u' ').replace(u'\r', u' ');
    m_boxed = boxed;
    m_size = QFontMetrics(LabelFont(boxed)).size(Qt::TextSingleLine, m_text);
    m_pixels.Forget();
}

void CLabelPicture::Draw(QPainter& painter, QPoint topLeft) {
    if (m_text.isEmpty()) return;
    QRect bounds = QRect(QPoint(), m_size).adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang);
    // Paint moves boxed text 4 pixels right and extends the backdrop 4 beyond it, so a text 100
    // wide needs 108, all added on the right.
    if (m_boxed) bounds.adjust(0, 0, 2 * kBoxIndent, 0);
    m_pixels.Draw(painter, topLeft, bounds, [this](QPainter& target) { Paint(target); });
}

void CLabelPicture::Paint(QPainter& painter) const {
    QTextLayout layout(m_text, LabelFont(m_boxed), painter.device());
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPoint topLeft;
    if (m_boxed) {
        topLeft.rx() += kBoxIndent;
        DrawBackdrop(painter, QRect(topLeft, m_size).adjusted(-kBoxIndent, -1, kBoxIndent, 1));
    } else {
        painter.setPen(Qt::white);
        // The four diagonal copies go first, so that the blue text covers their middle and leaves
        // only a rim.
        for (const QPoint halo : kHalo) line.draw(&painter, topLeft + halo);
    }
    painter.setPen(Qt::blue);
    line.draw(&painter, topLeft);
}

}  // namespace kest
