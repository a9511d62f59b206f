#pragma once

#include <QComboBox>

namespace kest {

/// A combo box with a one-pixel frame that lights up under the mouse. Its list shows seven entries.
class CFlatComboBox : public QComboBox {
public:
    explicit CFlatComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kest
