#pragma once

#include <QWidget>

#include "document/color_ref.h"

namespace kest {

/// The pictures of one symbol library in two rows, of which the mouse or the arrow keys pick one.
class CSymbolPicker final : public QWidget {
public:
    static constexpr int kLibrarySize = 16;

    /// `cell` counts from 1 and must outlive the picker; beyond the library, nothing is framed.
    explicit CSymbolPicker(int& cell);

    /// `library` counts from 0.
    void ShowLibrary(int library, ColorRef color);

private:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void Pick(int column, int row);

    int& m_cell;
    int m_library = 0;
    ColorRef m_color = 0;
};

}  // namespace kest
