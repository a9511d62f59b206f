#pragma once

#include <QLabel>

#include "platform/services/status.h"

namespace kest {

/// The wide pane of the status bar: a line of text, with the progress band drawn across it.
class CMessagePane final : public QLabel {
public:
    explicit CMessagePane(QWidget* parent = nullptr);

    /// Paints the band at once when it appears, fills or goes, and in between at the pace of
    /// ProgressPace; a step that is not painted at once is painted with the next events. Position
    /// 0 removes it.
    void SetProgress(int position, int stepCount);
    int GetBandWidth() const;

private:
    void paintEvent(QPaintEvent* event) override;

    int m_position = 0;
    int m_stepCount = 0;
    ProgressPace m_pace;
};

}  // namespace kest
