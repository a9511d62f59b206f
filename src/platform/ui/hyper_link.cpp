#include "platform/ui/hyper_link.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextDocument>

#include "platform/services/opener.h"
#include "platform/services/prompts.h"
#include "platform/ui/flat_look.h"

namespace kest {
namespace {

constexpr int kDarkGround = 128;
constexpr int kLighterOnDarkPercent = 55;

QString FailureText(OpenResult result) {
    switch (result) {
    case OpenResult::FileNotFound:
        return "The specified file was not found.";
    case OpenResult::PathNotFound:
        return "The specified path was not found.";
    case OpenResult::AccessDenied:
        return "The operating system denied\naccess to the specified file.";
    case OpenResult::NoApplication:
        return "There is no application associated\nwith the given filename extension.";
    default:
        return QString("Unknown Error (%1) occurred.").arg(static_cast<int>(result));
    }
}

}  // namespace

CHyperLink::CHyperLink(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text.isEmpty() ? url : text, parent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    SetAutoSize(true);
    SetURL(url);
}

void CHyperLink::SetURL(const QString& url) {
    m_url = url;
    // Tool tips interpret markup, and a target may come from a foreign document.
    const QString tip = GetURL();
    setToolTip(Qt::mightBeRichText(tip) ? "<qt>" + tip.toHtmlEscaped() + "</qt>" : tip);
}

void CHyperLink::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    setSizePolicy(autoSize ? QSizePolicy::Fixed : QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void CHyperLink::SetVisited(bool visited) {
    m_visited = visited;
    update();
}

void CHyperLink::SetUnderline(Underline underline) {
    m_underline = underline;
    update();
}

void CHyperLink::SetColours(const QColor& link, const QColor& visited,
                            std::optional<QColor> hover) {
    m_linkColour = link;
    m_visitedColour = visited;
    m_hoverColour = hover.value_or(palette().color(QPalette::Highlight));
    update();
}

void CHyperLink::Activate() { SetVisited(OnClicked()); }

bool CHyperLink::OnClicked() {
    const OpenResult result = GotoURL(GetURL());
    if (result == OpenResult::Opened) return true;
    QApplication::beep();
    ShowMessage("Unable to open hyperlink:\n\n" + FailureText(result), kDefaultCaption,
                Icon::Warning);
    return false;
}

OpenResult CHyperLink::GotoURL(const QString& url) { return OpenTarget(url); }

QColor CHyperLink::TextColour() const {
    if (!isEnabled()) return palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor colour = underMouse() ? m_hoverColour : m_visited ? m_visitedColour : m_linkColour;
    const bool onDark = palette().color(QPalette::Window).lightness() < kDarkGround;
    return onDark ? TransformColour(colour, kLighterOnDarkPercent, 0) : colour;
}

void CHyperLink::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QFont face = font();
    face.setUnderline(m_underline == Underline::Always ||
                      (m_underline == Underline::OnHover && underMouse()));
    painter.setFont(face);
    painter.setPen(TextColour());
    const bool fits = fontMetrics().horizontalAdvance(text()) <= width();
    painter.drawText(rect(), static_cast<int>(alignment()),
                     fits ? text() : fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) Activate();
}

void CHyperLink::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        Activate();
    else
        QLabel::keyPressEvent(event);
}

}  // namespace kest
