#pragma once

#include <QFrame>
#include <QStyle>
#include <functional>

class QLabel;

namespace kest {

/// The balloon of the status bar's notice pane.
class CNoticeTip final : public QFrame {
public:
    CNoticeTip(QWidget* parent, std::function<void()> onClick);

    /// A long text is shortened.
    void SetNotice(const QString& text, const QString& title, QStyle::StandardPixmap icon);
    QString GetText() const;
    QString GetTitle() const;
    void ShowAbove(const QWidget& anchor);

private:
    void mousePressEvent(QMouseEvent* event) override;

    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_text;
    std::function<void()> m_onClick;
};

}  // namespace kest
