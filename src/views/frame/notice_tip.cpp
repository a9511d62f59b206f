#include "views/frame/notice_tip.h"

#include <algorithm>
#include <utility>

#include <QScreen>
#include <QToolTip>

#include "platform/ui/layouts.h"

namespace kest {
namespace {

constexpr int kMaxTextLength = 80;
constexpr int kShortenedLength = 76;
constexpr int kTextWidth = 250;
constexpr int kIconSize = 16;

}  // namespace

CNoticeTip::CNoticeTip(QWidget* parent, std::function<void()> onClick)
    : QFrame(parent, Qt::ToolTip),
      m_icon(new QLabel),
      m_title(Label({})),
      m_text(Label({})),
      m_onClick(std::move(onClick)) {
    setFrameShape(QFrame::Box);
    setPalette(QToolTip::palette());
    setBackgroundRole(QPalette::ToolTipBase);
    setCursor(Qt::PointingHandCursor);

    QFont bold = font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text->setWordWrap(true);
    m_text->setFixedWidth(kTextWidth);
    SetLayout(this, Column({Row({m_icon, m_title, kStretch}), m_text}));
}

void CNoticeTip::SetNotice(const QString& text, const QString& title, QStyle::StandardPixmap icon) {
    m_text->setText(text.size() > kMaxTextLength ? text.left(kShortenedLength) + "..." : text);
    m_title->setText(title);
    m_icon->setPixmap(style()->standardIcon(icon).pixmap(kIconSize));
}

QString CNoticeTip::GetText() const { return m_text->text(); }
QString CNoticeTip::GetTitle() const { return m_title->text(); }

void CNoticeTip::ShowAbove(const QWidget& anchor) {
    adjustSize();
    // The place of a window is that of its frame, where the window system draws one; it tells
    // the frame's size once the window exists.
    winId();
    const QSize outside = frameGeometry().size();
    QPoint place = anchor.mapToGlobal(QPoint((anchor.width() - outside.width()) / 2, 0)) -
                   QPoint(0, outside.height());
    // Centred above a pane near the screen's edge, as the notice pane is at 200 % on a small
    // screen, the tip would stand out past it with its text cut.
    if (const QScreen* screen = anchor.screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::clamp(place.x(), room.left(),
                              std::max(room.left(), room.right() + 1 - outside.width())));
        place.setY(std::clamp(place.y(), room.top(),
                              std::max(room.top(), room.bottom() + 1 - outside.height())));
    }
    move(place);
    show();
}

void CNoticeTip::mousePressEvent(QMouseEvent*) { m_onClick(); }

}  // namespace kest
