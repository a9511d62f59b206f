#pragma once

#include "online/network_manager.h"
#include "online/update_file_check.h"
#include "online/update_host.h"
#include "platform/services/clock_timer.h"

namespace kest {

/// Finds out whether there is a newer version, downloads its package and hands that over to the
/// launcher, which verifies and installs it. News appears as notices in the status bar, at the
/// pace of a timer; the user answers by clicking them. For the user-interface thread only.
class CAppUpdater final : public CNetListener {
public:
    enum class State {
        kIdle,
        kErrorToShow,
        kErrorShown,
        kChecking,
        kOfferToShow,
        kOfferShown,
        kProgressToShow,
        kProgressShown,
        kReadyToShow,
        kReadyShown,
        kHandedOver,
    };

    explicit CAppUpdater(CUpdateHost& host);

    /// An automatic check keeps quiet when there is no update. While the service's offer is being
    /// dealt with, it is not asked again.
    void CheckForUpdates(bool automatic);
    /// While the package comes, a click offers to stop the download.
    void OnNoticeClicked();
    State GetState() const { return m_state; }

    bool IsDownloading() const {
        return m_state == State::kProgressToShow || m_state == State::kProgressShown;
    }
    /// Ends the download at once, whatever the server does; what had come is dropped.
    void CancelDownload();

private:
    void OnProgress(int index, uint32_t done, uint32_t total) override;
    void OnRequestDone(int index, ReplyPtr reply) override;

    void OnIdle();
    void SetCheckResult(CServiceReply& reply);
    void SetDownloadResult(CServiceReply& reply);
    void StartDownload();
    bool ConfirmInstallation();
    void InstallNow();
    /// False when the user would rather keep working.
    bool HandOver(const Path& program);

    void SetState(State state);
    void SetError(const QString& text);

    CUpdateHost& m_host;
    State m_state = State::kIdle;
    bool m_automatic = false;
    QString m_error;
    UpdateOffer m_offer;
    int m_percent = 0;
    Path m_packagePath;
    CClockTimer m_idleTimer;
    CUpdateFileCheck m_fileCheck{m_host, [this] { HandOver(m_host.GetLauncherPath()); }};
};

}  // namespace kest
