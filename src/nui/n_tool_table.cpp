/*
 * Shows a row of image buttons with optional labels and reports the label of the one that is
 * released. Changes to the tools, the labels, the icon size or the view's size go through LayOut,
 * which gives each tool the rectangle of its icon. Draw then walks the same columns again to place
 * the labels, so both have to take their widths from ToolWidth with the same font. A press flips a
 * tool at once, and OnLButtonUp settles the states by kind before it calls the callback.
 */
#include "nui/n_tool_table.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "nui/n_canvas.h"
#include "platform/base/paths.h"

namespace kest {
namespace {

using enum NTool::Kind;

// The order here is the order on the bar. The label is also what the callback receives, so
// changing one affects the code that compares it.
constexpr struct {
    const char* label;
    const char* image;
    NTool::Kind kind;
    bool inReducedMode;
} kTools[] = {
    {"Export", "tbPrint", Push, true},
    {"Zoom", "tbZoom", Exclusive, false},
    {"Center", "tbCenter", Exclusive, true},
    {"Travel", "tbTravel", Exclusive, true},
    {"Note", "tbNote", Exclusive, false},
    {"Symbol", "tbSymbol", Exclusive, false},
    {"Text", "tbText", Exclusive, false},
    {"Route", "tbRoute", Exclusive, false},
    {"Compass", "tbCompass", Exclusive, false},
    {"Waypoint", "tbWaypoint", Exclusive, false},
    {"Find", "tbFind", Push, false},
    {"Shading", "tbRelief", Toggle, false},
    {"Grid", "tbGrid", Toggle, false},
    {"GPS", "tbGPS", Push, false},
    {"3D", "tb3d", Toggle, false},
};

constexpr int kMargin = 4;
constexpr int kHeightAroundIcons = 7;

struct Metrics {
    int fontSize;
    int padding;
    int labelY;
    int heightWithLabels;
};

Metrics MetricsFor(int iconSize) {
    return iconSize == NToolTable::kSmallIcons ? Metrics{7, 4, 36, 41} : Metrics{8, 8, 44, 51};
}

}  // namespace

NTool::NTool(NXCellGroup& owner, const Path& imageFolder, const std::string& imageName,
             QString label, Kind kind)
    : NXCell(owner), m_label(std::move(label)), m_kind(kind) {
    for (size_t state = 0; state < m_images.size(); ++state) {
        m_images[state].Load(
            ResolvePath(imageFolder, "S" + std::to_string(state) + "/" + imageName + ".png"));
    }
}

void NTool::SetState(bool on) {
    m_on = on;
    GetOwner().RedrawCell(*this);
}

void NTool::SetHover(bool hover) {
    m_hover = hover;
    GetOwner().RedrawCell(*this);
}

void NTool::Draw(QPainter& painter) {
    // Twice the on state plus the hover gives the image: on and under the mouse is 2 * 1 + 1 = 3.
    m_images[2 * m_on + m_hover].Draw(painter, GetRect().left, GetRect().top, NImage::Mode::Blend);
}

NToolTable::NToolTable(XView& view, Callback callback, Mode mode)
    : NXCellGroup(view), m_callback(std::move(callback)) {
    for (const auto& tool : kTools) {
        if (mode == Mode::Full || (mode == Mode::Reduced && tool.inReducedMode))
            AddTool(tool.image, tool.label, tool.kind);
    }
}

void NToolTable::AddTool(const std::string& imageName, const QString& label, NTool::Kind kind) {
    // Once the bar holds 32 tools, a further one is dropped without notice.
    if (std::ssize(m_tools) == kMaximumTools) return;
    const Path folder = DataFile("Images/Toolbar/" + std::to_string(m_iconSize));
    m_tools.push_back(std::make_unique<NTool>(*this, folder, imageName, label, kind));
    // The group gets a plain pointer while m_tools owns the tool. As each tool is allocated by
    // itself, its address holds when the vector grows.
    AddCell(m_tools.back().get());
    LayOut();
}

void NToolTable::SetShowLabels(bool show) {
    m_showLabels = show;
    LayOut();
}

void NToolTable::SetIconSize(int size) {
    if (size != kSmallIcons && size != kLargeIcons) return;
    m_iconSize = size;
    LayOut();
}

int NToolTable::ToolWidth(const NCanvas& canvas, int index) const {
    const int labelWidth =
        m_showLabels ? canvas.GetTextExtent(m_tools[index]->GetLabel()).width() : 0;
    // With large icons a label 50 wide gives 50 + 8 = 58, and hidden labels give 32 + 8 = 40.
    return std::max(m_iconSize, labelWidth) + MetricsFor(m_iconSize).padding;
}

int NToolTable::GetBarHeight() const {
    return m_showLabels ? MetricsFor(m_iconSize).heightWithLabels : m_iconSize + kHeightAroundIcons;
}

void NToolTable::UseLabelFont(NCanvas& canvas) const {
    canvas.SetFont(NFont("Tahoma", MetricsFor(m_iconSize).fontSize));
}

void NToolTable::OnSize(int, int) { LayOut(); }

void NToolTable::LayOut() {
    const auto canvas = CreateCanvas();
    // The font must be set before ToolWidth measures the labels.
    UseLabelFont(*canvas);
    for (int i = 0, x = kMargin; i < std::ssize(m_tools); ++i) {
        const int width = ToolWidth(*canvas, i);
        // Centres the icon in its column: the first tool, 58 wide with an icon of 32, starts at 4
        // + 26 / 2 = 17, and the next column at 62.
        const int left = x + (width - m_iconSize) / 2;
        m_tools[i]->SetRect({left, kMargin, left + m_iconSize, kMargin + m_iconSize});
        x += width;
    }
    // Labels and icon size change the bar's height, so the layout has to ask for the size hint
    // again.
    GetView().updateGeometry();
    Invalidate();
}

void NToolTable::Draw(QPainter& painter) {
    // The base class draws the cells; their rectangles hold just the icons, which leaves the
    // labels to this method.
    NXCellGroup::Draw(painter);
    if (!m_showLabels) return;

    NCanvas canvas(&painter, GetView().width(), GetView().height());
    UseLabelFont(canvas);
    canvas.SetColor(NColor::FromQColor(GetView().palette().color(QPalette::ButtonText)));
    for (int i = 0, x = kMargin; i < std::ssize(m_tools); ++i) {
        const QString& label = m_tools[i]->GetLabel();
        const int width = ToolWidth(canvas, i);
        canvas.DrawText(x + (width - canvas.GetTextExtent(label).width()) / 2,
                        MetricsFor(m_iconSize).labelY, label);
        x += width;
    }
}

void NToolTable::OnLButtonUp(int x, int y, int flags) {
    NXCellGroup::OnLButtonUp(x, y, flags);
    auto* released = dynamic_cast<NTool*>(GetHotCell());
    if (!released) return;

    // The released exclusive tool ends up on even if it was on before and the press had just
    // turned it off, so a second click does not leave the group without a choice. A toggle keeps
    // what the press made of it, and a push button goes off again.
    if (released->GetKind() == Exclusive) {
        for (const auto& tool : m_tools) {
            if (tool->GetKind() == Exclusive) tool->SetState(tool.get() == released);
        }
    } else if (released->GetKind() != Toggle) {
        released->SetState(false);
    }
    if (m_callback) m_callback(released->GetLabel());
}

}  // namespace kest
