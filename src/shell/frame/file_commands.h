#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// Starting, opening, saving and merging map documents, and leaving the program.
class CFileCommands final : public CFrameFeature {
public:
    explicit CFileCommands(CMainFrame& frame);
};

}  // namespace kest
