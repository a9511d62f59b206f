#pragma once

namespace kest {

class CMainFrame;

/// The part of start-up that needs a visible window, because it may ask questions. False when the
/// program is closing to let the launcher install an update.
bool FinishStartup(CMainFrame& frame);

}  // namespace kest
