#pragma once

#include "platform/ui/command_table.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/pane_layout.h"

namespace kest {

class CFramePanes;
class CKestApp;
class CKestDoc;
class CKestView;
class CMainFrame;

enum class StartupStep {
    kCheckForUpdates,  ///< Only when the user wants that at each start.
    kBeforeWelcome,    ///< The catalogs are complete, and all warnings have been given.
};

/// One concern of the main frame, with the objects that it needs for the whole run. Its
/// constructor gives its commands their handlers and fills its panes; frame_features.cpp lists
/// them all.
///
/// A feature is made after the views and before the first document is opened. It is destroyed
/// before the views and the panes' widgets, and before the preferences are saved.
class CFrameFeature {
public:
    explicit CFrameFeature(CMainFrame& frame) : m_frame(frame) {}
    virtual ~CFrameFeature() = default;
    CFrameFeature(const CFrameFeature&) = delete;
    CFrameFeature& operator=(const CFrameFeature&) = delete;

    /// The window is visible, and the first map is yet to be drawn.
    virtual void OnStartupStep(StartupStep /*step*/) {}
    /// False keeps the program running; tell the user why.
    virtual bool CanClose() { return true; }
    /// No feature objects to closing, though the user may still cancel when asked to save.
    virtual void OnClosing() {}

    /// A command has switched the side pane to `type`. Opening or closing it switches to kEmpty.
    virtual void OnSidePaneActivated(SidePaneViewType /*type*/) {}
    virtual void OnPanesResized() {}
    /// The status bar follows the mouse on a map, and no longer on a profile.
    virtual void OnCursorMoved() {}
    virtual void OnCoordinateFormatChanged() {}
    virtual void OnToolSelected() {}
    virtual void OnActiveGpsRouteChanged() {}

protected:
    CommandTable& Commands() const;
    CFramePanes& Panes() const;
    CKestApp& App() const;
    CKestDoc& Doc() const;
    CKestView& MapView() const;
    /// The print/export area is shown, or could be: it never comes beside the 3D view, so
    /// the commands that would show it are greyed while that is open.
    bool CanShowExportArea() const;

    CMainFrame& m_frame;
};

}  // namespace kest
