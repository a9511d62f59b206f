#pragma once

#include <QMainWindow>
#include <optional>

#include "geo/geo_point.h"
#include "views/frame/kest_status_bar.h"

namespace kest {

class CMapView;

/// The base of the program's top-level windows: a status bar with a message, and the position and
/// elevation under the mouse.
class CKestFrameWnd : public QMainWindow {
public:
    explicit CKestFrameWnd(QWidget* parent = nullptr);

    CKestStatusBar& GetStatusBar() const { return *m_statusBar; }
    /// The view whose coordinates and elevation the status bar shows, or null.
    virtual CMapView* GetMapView() const { return nullptr; }

    /// With `refresh` it is painted before the call returns. The message that is stored already
    /// does nothing, and "X" leaves the pane as it is.
    void SetStatusMessage(const QString& message, bool refresh = true);
    QString GetStatusMessage() const { return m_statusMessage; }
    void ResetStatusMessage() { SetStatusMessage(m_idleMessage); }

    /// `point` is NAD83; the panes show it in the user's format and datum.
    void SetCursorPosition(CGeoPoint point, bool refresh);
    /// Fills all panes anew and paints them at once.
    void UpdateCoordinatePanes();

    QString m_idleMessage = "Ready";

protected:
    /// `size` no larger than the screen that the window is on leaves for it, less the frame that a
    /// window manager draws around it. Sizes in logical pixels, which at 200 % are twice as many.
    QSize BoundedByScreen(QSize size) const;

    bool event(QEvent* event) override;

private:
    void FillMessagePane();
    void FillPositionPanes();
    QString FormatElevation() const;

    CKestStatusBar* m_statusBar;
    QString m_statusMessage = m_idleMessage;
    std::optional<CGeoPoint> m_cursorPosition;
    int m_elevationFeet = kNoElevation;
};

}  // namespace kest
