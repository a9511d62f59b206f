#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// The map viewer for Palm and Pocket PC devices: installing it, sending it the print/export area
/// and bringing a map back.
class CHandheldViewerFeature final : public CFrameFeature {
public:
    explicit CHandheldViewerFeature(CMainFrame& frame);

    /// Also sets the least tile size that suits the device's screen.
    void SetHandheldType(bool palm);
    /// Starts the installer for the chosen type and does not wait for it.
    void InstallHandheldViewer();

    // These two do nothing until a viewer has been installed.

    void ExportMapToHandheld();
    void ImportMapFromHandheld();

private:
    void UpdateHandheldMenu();
    void UpdatePrintSheet();

    bool m_viewerInstalled = false;
};

}  // namespace kest
