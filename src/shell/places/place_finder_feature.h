/*
 * Puts the find command on the frame and remembers the sort direction between two dialogs.
 */
#pragma once

#include "shell/frame/frame_feature.h"

namespace kest {

/// "Find (Gazetteer)...".
class CPlaceFinderFeature final : public CFrameFeature {
public:
    explicit CPlaceFinderFeature(CMainFrame& frame);

private:
    void OnFindPlace();

    bool m_sortsAscending = true;
};

}  // namespace kest
