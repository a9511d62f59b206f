#pragma once

#include <optional>

#include "nui/n_tool_table.h"

namespace kest {

/// A frame's room while it is shared out among the bars.
struct NFrameLayout {
    XRect room;         ///< What is left for the frame's contents.
    QSize total{0, 0};  ///< What the bars have taken.
    bool stretch = true;
    bool moveWindows = true;  ///< False to measure only.
};

/// A tool bar made of cells. Put it into a layout, or dock it with TakeRoom.
class NToolbarView : public NXCellView {
public:
    enum class Alignment { None, Top, Bottom };

    explicit NToolbarView(NToolTable::Callback callback,
                          NToolTable::Mode mode = NToolTable::Mode::Full,
                          QWidget* parent = nullptr);

    NToolTable& GetToolTable() const { return static_cast<NToolTable&>(GetGroup()); }

    void SetAlignment(Alignment alignment) { m_alignment = alignment; }
    /// Shows or hides the bar at the next TakeRoom that moves windows. A new bar waits to be shown.
    void SetPendingVisibility(bool visible) { m_pendingVisibility = visible; }
    /// Docks the bar at its edge of the room. One that is hidden or not aligned takes none.
    void TakeRoom(NFrameLayout& layout);

    /// The width is 0, or unlimited for a horizontal bar that may stretch.
    QSize CalcSize(bool stretch, bool horizontal) const;
    QSize sizeHint() const override { return CalcSize(false, true); }

protected:
    void OnDraw(QPainter& painter) override;

private:
    Alignment m_alignment = Alignment::Top;
    std::optional<bool> m_pendingVisibility = true;
};

}  // namespace kest
