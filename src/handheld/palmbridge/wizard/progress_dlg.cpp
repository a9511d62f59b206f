/*
 * Shows a progress window while the caller works on the same thread. The caller sets the range and
 * then calls Step repeatedly; each call may move the bar, runs pending events and tells whether
 * Cancel was pressed.
 */
#include "handheld/palmbridge/wizard/progress_dlg.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>

#include "platform/services/input_check.h"
#include "platform/ui/controls.h"
#include "platform/ui/layouts.h"

namespace kest::palmbridge {
namespace {

constexpr int kIdStatus = 5010;
constexpr int kIdBar = 5011;
constexpr int kBarWidth = 340;

}  // namespace

CProgressDlg::CProgressDlg(Text caption, Text status, QWidget* owner)
    : QDialog(owner), m_bar(WithId(kIdBar, new QProgressBar)) {
    setWindowTitle(FormatText(caption));
    setWindowModality(Qt::WindowModal);
    m_bar->setMinimumWidth(kBarWidth);
    auto* cancel = WithId(kIdCancel, new QPushButton("Cancel"));
    // Esc and the window's close button also end in reject in Qt, so they too only ask for a
    // cancel.
    connect(cancel, &QPushButton::clicked, this, &CProgressDlg::reject);
    SetLayout(this, Column({WithId(kIdStatus, Label(FormatText(status))), m_bar,
                            Row({kStretch, cancel, kStretch})}));
    // Shown without an event loop of its own, so the constructor returns and the work can begin.
    show();
}

void CProgressDlg::SetRange(size_t total, size_t stepSize) {
    m_scale.Start(total, stepSize);
    // A range of 0 to 0 would make the bar an endless busy indicator.
    m_bar->setRange(0, std::max(m_scale.Maximum(), 1));
    m_bar->setValue(0);
}

bool CProgressDlg::Step() {
    // The bar paints itself at once whenever its value changes.
    if (const std::optional<int> position = m_scale.Advance();
        position && (*position == m_scale.Maximum() || m_pace.IsDue())) {
        m_bar->setValue(*position);
    }
    const BackgroundHold hold;
    QCoreApplication::processEvents();
    // Read after the events have run, so a click handled in this step counts at once. Resetting
    // the flag reports each request a single time.
    return std::exchange(m_cancelled, false);
}

}  // namespace kest::palmbridge
