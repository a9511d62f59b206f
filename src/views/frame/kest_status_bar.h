#pragma once

#include <QStatusBar>
#include <QStyle>
#include <functional>

#include "platform/services/clock_timer.h"

class QLabel;

namespace kest {

class CKestFrameWnd;
class CMessagePane;
class CNoticeTip;

/// The status bar of a CKestFrameWnd: message and progress, update notices, and the position and
/// elevation under the mouse. Each pane has its id as its object name.
class CKestStatusBar final : public QStatusBar {
public:
    enum Pane {
        kMessagePane = 0,
        kFirstCoordinatePane = 4,
        kSecondCoordinatePane = 5,
        kElevationPane = 6,
        kNoticePane = 351
    };

    explicit CKestStatusBar(CKestFrameWnd& frame);

    QString GetPaneText(Pane pane) const;
    void SetPaneText(Pane pane, const QString& text);

    // Progress. Each call paints at once and runs no events.

    /// Shows a first step at once, so that `count` more fill the band.
    void BeginProgress(const QString& message, int count);
    void StepProgress(int steps = 1);
    void EndProgress(const QString& message);
    bool IsProgressActive() const { return m_position > 0; }

    // Update notices. The first one adds the notice pane, which then stays.

    void ShowUpdateError(const QString& text);
    void ShowUpdateAvailable(const QString& version);
    /// Shows only when the mouse rests on the pane, and never changes under the user's eyes.
    void ShowDownloadProgress(const QString& version, int percent);
    void ShowUpdateReady(const QString& version);
    /// Takes the notice away, pane and all, for news that no longer holds.
    void ClearNotice();
    const CNoticeTip& GetNoticeTip() const { return *m_noticeTip; }

    /// A click on the notice pane or its balloon.
    std::function<void()> m_onNoticeClicked;
    /// A click on a coordinate, and a right click anywhere. Only the main window has these two.
    std::function<void()> m_onEnterCoordinate;
    std::function<void(QPoint globalPosition)> m_onContextMenu;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QLabel* AddPane(Pane pane, const QString& widestText);
    QLabel& GetPane(Pane pane) const;
    Pane PaneAt(QPoint point) const;
    bool IsMainWindowBar() const { return m_onEnterCoordinate != nullptr; }
    void ShowMouseHelp(Pane pane);
    QString DescribeCoordinatePane(Pane pane) const;

    void ShowNotice(const QString& text, const QString& title, QStyle::StandardPixmap icon,
                    bool atOnce);
    void HideNoticeTip();
    void OnNoticeClicked();

    CKestFrameWnd& m_frame;
    CMessagePane* m_message;
    CNoticeTip* m_noticeTip;
    /// Runs while the balloon shows of its own accord.
    CClockTimer m_noticeTimer;
    int m_position = 0;
    int m_stepCount = 0;
};

}  // namespace kest
