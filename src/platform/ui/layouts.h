#pragma once

// Layouts written as nested lists:
//
//     Column({Fields({{"&Name", name}, {"&Height", Row({height, "ft.", kStretch})}}),
//             Group("Displayed On", Column({level1, level2}))})

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <utility>
#include <variant>
#include <vector>

namespace kest {

/// Empty room that grows.
inline constexpr struct Stretch {
} kStretch;

/// Empty room of so many pixels; as the first item of a Row, an indent.
struct Space {
    int pixels = 12;
};

/// A widget, a layout, room, or a text that becomes a label.
struct LayoutItem {
    LayoutItem() = default;
    LayoutItem(QWidget* widget) : content(widget) {}
    LayoutItem(QLayout* layout) : content(layout) {}
    LayoutItem(const QString& text);
    LayoutItem(const char* text) : LayoutItem(QString(text)) {}
    LayoutItem(Stretch) : stretch(1) {}
    LayoutItem(Space space) : content(space) {}

    std::variant<Space, QWidget*, QLayout*> content = Space{0};
    int stretch = 0;
};

using LayoutItems = std::vector<LayoutItem>;

/// The item that takes the spare room of its Row or Column.
LayoutItem Grow(LayoutItem item, int share = 1);

// In all of these, a label with an "&" becomes the shortcut of the control that follows it.
QBoxLayout* Row(const LayoutItems& items);
QBoxLayout* Column(const LayoutItems& items);
/// Rows of cells; `{}` leaves a cell empty.
QGridLayout* Grid(const std::vector<LayoutItems>& rows);
/// Labels on the left, controls on the right.
QFormLayout* Fields(const std::vector<std::pair<QString, LayoutItem>>& rows);
QGroupBox* Group(const QString& title, const LayoutItem& content);

/// Plain text; it breaks only where it has line feeds.
QLabel* Label(const QString& text);
/// Plain text that wraps, at least `columns` characters wide.
QLabel* Paragraph(const QString& text, int columns = 60);
QWidget* HorizontalRule();

/// Gives `parent` its layout.
void SetLayout(QWidget* parent, const LayoutItem& content);

}  // namespace kest
