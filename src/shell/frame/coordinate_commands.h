#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// Everything about coordinates: their format and datum, the grid, and going to one.
class CCoordinateCommands final : public CFrameFeature {
public:
    explicit CCoordinateCommands(CMainFrame& frame);

private:
    void AddFormatCommand(int id, int& preference, int value);
    void ShowFormatMenu(QPoint globalPosition);
    void OnGrid();
    void EnterCoordinate();
};

}  // namespace kest
