#pragma once

#include <QLabel>

namespace kest {

/// The red line "*Values in red must be corrected to proceed". It starts hidden and keeps to the
/// bottom of `parent`, which owns it; it takes no part in a layout. It keeps off the edges by the
/// left margin of the parent's layout, or by a few pixels when the parent has none.
class NNotice : public QLabel {
public:
    NNotice(QWidget* parent, int id);

    /// The height that it takes at the bottom of the parent, the gap below it included.
    int Room() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Inset() const;
    void Place();
};

}  // namespace kest
