#pragma once

#include <memory>
#include <vector>

#include "core/x_object.h"
#include "nui/n_view_client.h"
#include "nui/x_view.h"

namespace kest {

class NImage;
class NXCellGroup;

/// A rectangle of a cell view that draws itself. Mouse positions count from its top left corner.
class NXCell : public XObject {
public:
    /// The top left corner is a fraction of the view's size plus an offset.
    struct Layout {
        float xFactor = 0;
        float yFactor = 0;
        int xOffset = 0;
        int yOffset = 0;
        XRect extra;  ///< For the cell's own use.
    };

    explicit NXCell(NXCellGroup& owner) : m_owner(owner) {}

    /// In the view's coordinates, like GetRect.
    virtual void Draw(QPainter& painter) = 0;
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void OnLButtonDown(int /*x*/, int /*y*/, int /*flags*/) {}
    virtual void OnLButtonUp(int /*x*/, int /*y*/, int /*flags*/) {}
    virtual void OnMouseMove(int /*x*/, int /*y*/, int /*flags*/) {}
    /// Whether a press keeps the mouse with this cell until the button goes up.
    virtual bool WantsCapture() const { return false; }
    virtual void SetLayout(const Layout& layout) { m_layout = layout; }

    const Layout& GetLayout() const { return m_layout; }
    const XRect& GetRect() const { return m_rect; }
    void SetRect(const XRect& rect) { m_rect = rect; }
    NXCellGroup& GetOwner() const { return m_owner; }

private:
    NXCellGroup& m_owner;
    XRect m_rect;
    Layout m_layout;
};

/// Lays out and draws the cells of a view, and gives each its mouse events. Where cells overlap,
/// the one added first gets them.
class NXCellGroup : public NViewClient {
public:
    explicit NXCellGroup(XView& view);
    ~NXCellGroup() override;

    /// The cell stays the caller's, and must live as long as the view gets events.
    void AddCell(NXCell* cell) { m_cells.push_back(cell); }
    NXCell* GetHotCell() const { return m_hotCell; }

    virtual void Draw(QPainter& painter);
    void RedrawCell(const NXCell& cell) { InvalidateRect(cell.GetRect()); }
    /// Kept for subclasses to draw.
    void SetBackground(std::unique_ptr<NImage> image);
    const NImage* GetBackground() const { return m_background.get(); }

    void OnLButtonDown(int x, int y, int flags) override;
    void OnLButtonUp(int x, int y, int flags) override;
    void OnMouseMove(int x, int y, int flags) override;
    void OnMouseLeave() override;
    void OnCancelInput() override { m_pressedCell = nullptr; }
    void OnSize(int width, int height) override;

private:
    NXCell* CellAt(int x, int y) const;
    void SetHotCell(NXCell* cell);

    std::vector<NXCell*> m_cells;
    NXCell* m_hotCell = nullptr;
    NXCell* m_pressedCell = nullptr;
    std::unique_ptr<NImage> m_background;
};

/// A view that consists of cells.
class NXCellView : public XView {
public:
    explicit NXCellView(QWidget* parent = nullptr);

    NXCellGroup& GetGroup() const { return *m_group; }

protected:
    /// Replaces the plain group with which the view starts.
    void SetGroup(std::unique_ptr<NXCellGroup> group);
    void OnDraw(QPainter& painter) override { m_group->Draw(painter); }

private:
    std::unique_ptr<NXCellGroup> m_group;
};

}  // namespace kest
