#include "handheld/palmbridge/wizard/progress_dlg.h"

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
    connect(cancel, &QPushButton::clicked, this, &CProgressDlg::reject);
    SetLayout(this, Column({WithId(kIdStatus, Label(FormatText(status))), m_bar,
                            Row({kStretch, cancel, kStretch})}));
    show();
}

void CProgressDlg::SetRange(size_t steps) {
    m_bar->setRange(0, static_cast<int>(std::max<size_t>(steps, 1)));
    m_bar->setValue(0);
}

bool CProgressDlg::Step() {
    m_bar->setValue(m_bar->value() + 1);
    const BackgroundHold hold;
    QCoreApplication::processEvents();
    return std::exchange(m_cancelled, false);
}

}  // namespace kest::palmbridge
