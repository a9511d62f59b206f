#pragma once

#include <QPushButton>

namespace kest {

/// A flat push button that lights up under the mouse. A checked one looks pressed.
class CHoverButton : public QPushButton {
public:
    explicit CHoverButton(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kest
