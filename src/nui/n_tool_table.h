#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nui/n_image.h"
#include "nui/nx_cell_view.h"

namespace kest {

/// A button of an NToolTable. A press flips its state.
class NTool : public NXCell {
public:
    enum class Kind { Push = 0, Toggle = 16, Exclusive = 33 };

    /// Loads `imageName`.png from the folders S0 to S3 in `imageFolder`: off, off under the mouse,
    /// on, and on under the mouse. An image that is missing draws nothing.
    NTool(NXCellGroup& owner, const Path& imageFolder, const std::string& imageName, QString label,
          Kind kind);

    const QString& GetLabel() const { return m_label; }
    Kind GetKind() const { return m_kind; }
    bool GetState() const { return m_on; }
    void SetState(bool on);
    void Toggle() { SetState(!m_on); }

    void Draw(QPainter& painter) override;
    void OnMouseEnter() override { SetHover(true); }
    void OnMouseLeave() override { SetHover(false); }
    void OnLButtonDown(int, int, int) override { Toggle(); }

private:
    void SetHover(bool hover);

    std::array<NImage, 4> m_images;
    QString m_label;
    Kind m_kind;
    bool m_on = false;
    bool m_hover = false;
};

/// The row of tools of an NToolbarView.
class NToolTable : public NXCellGroup {
public:
    enum class Mode { Full = 0, Reduced = 1, Empty };
    /// Gets the label of the tool on which the button went up. May be empty.
    using Callback = std::function<void(const QString& label)>;
    static constexpr int kSmallIcons = 24;
    static constexpr int kLargeIcons = 32;
    static constexpr int kMaximumTools = 32;

    NToolTable(XView& view, Callback callback, Mode mode);

    /// The images come from Images/Toolbar in the data folder, in the icon size now in force.
    void AddTool(const std::string& imageName, const QString& label, NTool::Kind kind);
    const std::vector<std::unique_ptr<NTool>>& GetTools() const { return m_tools; }

    bool GetShowLabels() const { return m_showLabels; }
    void SetShowLabels(bool show);
    int GetIconSize() const { return m_iconSize; }
    /// Any size but the two is ignored. The tools that exist keep their images.
    void SetIconSize(int size);
    /// The width of a tool's column, with its label in the font of `canvas`.
    int ToolWidth(const NCanvas& canvas, int index) const;
    int GetBarHeight() const;

    void Draw(QPainter& painter) override;
    void OnLButtonUp(int x, int y, int flags) override;
    void OnSize(int width, int height) override;

private:
    void UseLabelFont(NCanvas& canvas) const;
    void LayOut();

    Callback m_callback;
    std::vector<std::unique_ptr<NTool>> m_tools;
    int m_iconSize = kLargeIcons;
    bool m_showLabels = true;
};

}  // namespace kest
