#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// What informs the user or leads out of the map: help, the legend, the About boxes, web pages,
/// linked files, and the hidden commands for the diagnostic logs.
class CHelpFeature final : public CFrameFeature {
public:
    explicit CHelpFeature(CMainFrame& frame);

private:
    void UpdateHelpMenu();
    void OnLegend();
};

}  // namespace kest
