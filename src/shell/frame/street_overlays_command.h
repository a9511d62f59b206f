#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// Switches the streets off, or on by way of their dialog.
class CStreetOverlaysCommand final : public CFrameFeature {
public:
    explicit CStreetOverlaysCommand(CMainFrame& frame);

private:
    void SwitchOn();
    void SwitchOff();
};

}  // namespace kest
