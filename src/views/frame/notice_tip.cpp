#include "views/frame/notice_tip.h"

#include <utility>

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
    move(anchor.mapToGlobal(QPoint((anchor.width() - width()) / 2, -height())));
    show();
}

void CNoticeTip::mousePressEvent(QMouseEvent*) { m_onClick(); }

}  // namespace kest
