#pragma once

#include "platform/services/clock_timer.h"
#include "views/tools/map_tool.h"

namespace kest {

/// Scrolls towards the mouse, the faster the further it is from the centre: while the button is
/// held or, after a double click with the traveling tool, until the next click.
class CTravelTool final : public CMapTool {
public:
    explicit CTravelTool(CKestView& view);

    static MapHint GetHint(const CKestView& view, const MapMouse& mouse);

    bool OnLButtonDown(const MapMouse& mouse) override;
    bool OnLButtonDblClk(const MapMouse& mouse) override;
    void OnDragPress(Qt::MouseButton button, const MapMouse& mouse) override;
    void OnDragRelease(Qt::MouseButton button, const MapMouse& mouse) override;
    void OnCaptureLost() override;

private:
    void Step();
    void Stop();

    /// Runs from a step to the next; a slow step so never starves the input.
    CClockTimer m_timer;
    bool m_startsOnRelease = false;
};

}  // namespace kest
