#pragma once

#include <QLabel>

namespace kest {

/// The red line "*Values in red must be corrected to proceed". It starts hidden and keeps to the
/// bottom edge of `parent`, which owns it; it takes no part in a layout.
class NNotice : public QLabel {
public:
    NNotice(QWidget* parent, int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
};

}  // namespace kest
