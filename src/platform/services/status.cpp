/*
 * Forwards status and progress requests to the newest display, looked up on each call. A progress
 * guard claims the band only if it is free, so nested operations leave the outer one's count
 * alone.
 */
#include "platform/services/status.h"

namespace kest {

bool ProgressPace::IsDue() {
    const Milliseconds now = MonotonicNow();
    // Calls at 0, 30, 60 and 100 ms give true, false, true, false: a refused call does not restart
    // the interval.
    if (m_lastPaint && now - *m_lastPaint < kInterval) return false;
    m_lastPaint = now;
    return true;
}

QString GetStatusMessage() {
    const StatusDisplay* display = StatusDisplay::Newest();
    return display ? display->GetStatusMessage() : QString();
}

void SetStatusMessage(const QString& message) {
    if (StatusDisplay* display = StatusDisplay::Newest()) display->SetStatusMessage(message);
}

void ResetStatusMessage() {
    if (StatusDisplay* display = StatusDisplay::Newest()) display->ResetStatusMessage();
}

ScopedProgress::ScopedProgress(const QString& message, int stepCount) {
    StatusDisplay* display = StatusDisplay::Newest();
    m_ownsBand = display && stepCount > 0 && !display->IsProgressActive();
    if (m_ownsBand) display->BeginProgress(message, stepCount);
}

ScopedProgress::~ScopedProgress() {
    if (StatusDisplay* display = Display()) display->EndProgress(m_previous);
}

void ScopedProgress::Step(int steps) {
    if (StatusDisplay* display = Display()) display->StepProgress(steps);
}

}  // namespace kest
