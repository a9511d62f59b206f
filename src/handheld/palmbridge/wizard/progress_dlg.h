#pragma once

#include <QDialog>

#include "handheld/palmbridge/progress.h"
#include "handheld/palmbridge/texts.h"
#include "platform/services/status.h"

class QProgressBar;

namespace kest::palmbridge {

/// Shows while it lives and blocks its owner's window. Each step runs the pending events, so that
/// Cancel works; Cancel does not close it.
class CProgressDlg : public QDialog, public Progress {
public:
    CProgressDlg(Text caption, Text status, QWidget* owner);

    void SetRange(size_t total, size_t stepSize) override;
    bool Step() override;
    void reject() override { m_cancelled = true; }

private:
    QProgressBar* m_bar;
    ProgressScale m_scale;
    ProgressPace m_pace;
    bool m_cancelled = false;
};

}  // namespace kest::palmbridge
