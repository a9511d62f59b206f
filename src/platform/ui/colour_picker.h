#pragma once

#include <QAbstractButton>
#include <functional>

namespace kest {

/// A button that shows a colour and drops a palette. Its last entry opens the colour dialog.
class CColourPicker : public QAbstractButton {
public:
    explicit CColourPicker(QWidget* parent = nullptr);

    QColor GetColour() const { return m_colour; }
    /// Does not run m_onColourChosen.
    void SetColour(const QColor& colour);

    QSize sizeHint() const override;

    /// The user has chosen a colour.
    std::function<void()> m_onColourChosen;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DropPalette();
    void Choose(const QColor& colour);

    QColor m_colour = Qt::black;
};

}  // namespace kest
