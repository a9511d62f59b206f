/*
 * Starts a Pocket PC connection and waits for its result, polled every 200 ms behind a dialog with
 * a Cancel button. The dialog closes as accepted on a failed result too; ConnectToPocketPC then
 * tells success from failure.
 */
#include "handheld/palmbridge/wizard/connect_dlg.h"

#include <cstdint>

#include "handheld/palmbridge/device/pocket_pc_api.h"
#include "handheld/palmbridge/errors.h"
#include "platform/services/clock_timer.h"
#include "platform/ui/dialog.h"

namespace kest::palmbridge {
namespace {

constexpr std::chrono::milliseconds kPollInterval(200);

class CConnectDlg : public Dialog {
public:
    explicit CConnectDlg(const CPocketPCApi& api) : Dialog("Connecting to Pocket PC...") {
        SetContent("Connect your Pocket PC device now if it is not already connected.",
                   QDialogButtonBox::Cancel);
        m_timer.OnTimeout([this, &api] {
            if (api.PollConnect()) EndDialog(Accepted);
        });
        m_timer.Start(kPollInterval);
    }

private:
    CClockTimer m_timer;
};

}  // namespace

bool ConnectToPocketPC(CPocketPCApi& api) {
    int32_t result = api.BeginConnect();
    if (result >= 0) {
        // No dialog appears when the result is there at once. Cancelling ends the attempt and
        // returns false, without an exception.
        if (!api.PollConnect() && !CConnectDlg(api).DoModal()) {
            api.Disconnect();
            return false;
        }
        result = api.PollConnect().value();
    }
    if (result < 0) throw CMiscException(Text::ConnectionFailed, {result});
    return true;
}

}  // namespace kest::palmbridge
