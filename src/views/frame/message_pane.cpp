#include "views/frame/message_pane.h"

#include <QPainter>

#include "views/map_view.h"

namespace kest {

CMessagePane::CMessagePane(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void CMessagePane::SetProgress(int position, int stepCount) {
    const int before = GetBandWidth();
    m_position = position;
    m_stepCount = stepCount;
    // Callers step once per item, and most steps of a long list change no pixel. The empty and
    // the full band always show, so that the user sees the work begin and end.
    if (GetBandWidth() == before) return;
    const bool edge = position == 0 || position == stepCount || before == 0;
    if (m_pace.IsDue() || edge) {
        const CMapView::ComposingOnly composing;
        repaint();
    } else {
        update();
    }
}

int CMessagePane::GetBandWidth() const {
    return m_stepCount > 0 ? static_cast<int>(int64_t{width() - 1} * m_position / m_stepCount) : 0;
}

void CMessagePane::paintEvent(QPaintEvent*) {
    constexpr int kIndent = 4;
    const QRect textArea = rect().adjusted(kIndent, 0, -kIndent, 0);
    const QString line = fontMetrics().elidedText(text(), Qt::ElideRight, textArea.width());
    constexpr int kFlags = Qt::AlignVCenter | int{Qt::TextSingleLine};

    QPainter painter(this);
    painter.drawText(textArea, kFlags, line);

    const QRect band(0, 0, GetBandWidth(), height() - 1);
    if (band.isEmpty()) return;
    painter.setClipRect(band);
    painter.fillRect(band, palette().brush(QPalette::Active, QPalette::Highlight));
    painter.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    painter.drawText(textArea, kFlags, line);
}

}  // namespace kest
