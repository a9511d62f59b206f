#pragma once

#include "shell/frame/frame_feature.h"

class QWidget;

namespace kest {

/// The choice of tool, and the commands that change what the window shows and how.
class CViewCommands final : public CFrameFeature {
public:
    explicit CViewCommands(CMainFrame& frame);

private:
    void AddToolCommands();
    void AddMapCommands();
    void AddPaneCommands();
    void AddBarCommand(int id, QWidget& bar);
};

}  // namespace kest
