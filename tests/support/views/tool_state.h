#pragma once

#include "views/kest_view.h"

namespace kest::test {

/// What the map's tools share, for a test to set as a tool would: the view lets only its tools
/// change it.
inline MapToolState& ToolStateOf(CKestView& view) {
    struct Tool final : CMapTool {
        using CMapTool::CMapTool;
        MapToolState& Shared() const { return State(); }
    };
    return Tool(view).Shared();
}

}  // namespace kest::test
