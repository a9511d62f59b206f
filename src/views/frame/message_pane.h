#pragma once

#include <QLabel>

namespace kest {

/// The wide pane of the status bar: a line of text, with the progress band drawn across it.
class CMessagePane final : public QLabel {
public:
    explicit CMessagePane(QWidget* parent = nullptr);

    /// Paints the band at once. Position 0 removes it.
    void SetProgress(int position, int stepCount);
    int GetBandWidth() const;

private:
    void paintEvent(QPaintEvent* event) override;

    int m_position = 0;
    int m_stepCount = 0;
};

}  // namespace kest
