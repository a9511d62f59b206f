/*
 * Fetches the update notice in the background and then leads the user through a chain of
 * questions. Start opens the session, whose receiver passes the text through m_mailbox to
 * OnFetched on the user-interface thread. OnFetched waits until questions are allowed, and
 * Converse asks them. Each refusal ends the conversation; the last consent calls m_handOver.
 */
#include "online/update_file_check.h"

#include <optional>
#include <utility>

#include "online/http_session.h"
#include "online/package/update_package.h"
#include "online/service_settings.h"
#include "online/update_check_file.h"
#include "online/update_host.h"
#include "platform/base/paths.h"
#include "platform/base/publisher.h"
#include "platform/services/clock_timer.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"

namespace kest {
namespace {

using Availability = CUpdateCheckFile::Availability;

constexpr Milliseconds kRetryDelay{100};
/// The package is a few megabytes, which even a slow line brings in minutes.
constexpr Milliseconds kDownloadLimit{30 * 60'000};

void ReportNoUpdate(bool fetched) {
    ShowMessage(fetched ? "You are currently running the latest version of KEST!"
                        : "KEST! could not find any updates for this version on the map server.",
                "No updates for KEST! available", Icon::Information);
}

bool WantsUpdate(const CUpdateCheckFile& file) {
    const auto ask = [](const QString& text) {
        return AskYesNo(text, "Download Application Update?", Icon::Information);
    };
    // Both values go into one arg call, which replaces in a single pass, so a "%1" inside the
    // release notes stays as it is.
    if (ask(QString("KEST! Version %1 is available for download.\nWould you like to download it "
                    "now?\n\nRELEASE NOTES FOR VERSION %1\n\n%2")
                .arg(file.NewVersion, file.VersionNotes)))
        return true;
    // Reached only after a No: a required update is asked about a second time, any other is
    // dropped.
    return file.NewVersionAvailable == Availability::kRequired &&
           ask("IMPORTANT: This update is required in order to transfer maps to the Halvoren "
               "Zephra.\n\nWould you like to download it now?");
}

void ReportFailedDownload() {
    ShowMessage("The update could not be downloaded. Please try again or visit " +
                    QString::fromStdString(PublisherWebAddress()) + " for this update.",
                "Failed to download the update!", Icon::Information);
}

void FollowInstructions(CUpdateHost& host, const CUpdateCheckFile& file) {
    constexpr int kShortestInstructions = 10;
    // Text shorter than ten characters is not worth a question: with 9 the link opens at once,
    // with 10 the user must first agree.
    if (file.InstallInstructions.size() < kShortestInstructions ||
        AskOkCancel(file.InstallInstructions, "Installation Instructions", Icon::Information))
        host.OpenURL(file.DownloadLink);
}

/// Nothing when the user cancelled.
std::optional<bool> DownloadPackage(const QString& link) {
    // The wait cursor and the status line last until the return, and so for the whole transfer.
    const WaitCursor wait;
    const ScopedStatus status("Downloading update. Please wait, or press Esc to cancel...");
    return FetchFileUnlessCancelled(link, DownloadedPackagePath(), kDownloadLimit);
}

}  // namespace

CUpdateFileCheck::CUpdateFileCheck(CUpdateHost& host, std::function<void()> handOver)
    : m_host(host), m_handOver(std::move(handOver)) {}

// Defined here because the unique_ptr needs the complete CHttpSession to delete it. Members go in
// reverse order, so the session ends before the mailbox, which then takes any call still queued
// with it.
CUpdateFileCheck::~CUpdateFileCheck() = default;

void CUpdateFileCheck::Start(bool automatic) {
    if (IsRunning()) {
        // One request by the user is enough to make the running check speak up: true && false
        // gives false, and a later automatic Start leaves it so.
        m_automatic = m_automatic && automatic;
        return;
    }
    m_automatic = automatic;
    const QString address = CUpdateCheckFile::NoticeAddress();
    // No session is made in this case, so IsRunning() stays false and a later Start tries again.
    if (!IsWebAddress(address)) {
        if (!automatic)
            ShowMessage(NoServerNotice(kWebHostSetting), "No updates for KEST! available",
                        Icon::Information);
        return;
    }
    m_session = std::make_unique<CHttpSession>();
    m_session->Start({.url = address, .totalLimit = kShortTransferLimit},
                     MakeTextReceiver([this](const QString& text) {
                         // The receiver runs on the session's thread. Naming the mailbox as
                         // context moves the call to the thread it lives on, and the text is
                         // captured by value because it must outlast the receiver's call.
                         QMetaObject::invokeMethod(&m_mailbox, [this, text] { OnFetched(text); });
                     }));
}

void CUpdateFileCheck::OnFetched(const QString& text) {
    // Questions must not come up in the middle of other work.
    if (IsBackgroundWorkHeld())
        return CClockTimer::SingleShot(kRetryDelay, &m_mailbox, [this, text] { OnFetched(text); });
    // Kept through the retries above, so that IsRunning() stays true and no second fetch begins
    // while the text waits. It is freed here, outside the receiver's own call.
    m_session.reset();
    Converse(text);
}

void CUpdateFileCheck::Converse(const QString& text) {
    CUpdateCheckFile file;
    // Empty or foreign text gives false and leaves the availability at kNo, so the report can tell
    // a missing notice from one that says there is nothing newer.
    const bool fetched = file.Read(text);
    if (file.NewVersionAvailable == Availability::kNo) {
        if (!m_automatic) ReportNoUpdate(fetched);
        return;
    }
    if (!WantsUpdate(file)) return;

    // Anybody on the way could have written the link, so it must not name a local file or program.
    if (!IsWebAddress(file.DownloadLink)) return ReportFailedDownload();
    // Instructions take the place of our own download, so this comes before any talk of waiting.
    if (!file.InstallInstructions.isEmpty()) return FollowInstructions(m_host, file);

    if (!AskOkCancel("Please be patient while the update downloads. You will be prompted once it "
                     "is finished.",
                     "NOTE: Download process could take several minutes", Icon::Information))
        return;
    const std::optional<bool> downloaded = DownloadPackage(file.DownloadLink);
    // Nothing means that the user cancelled, which needs no message; false is a failure and gets
    // one.
    if (!downloaded) return;
    if (!*downloaded) return ReportFailedDownload();
    // Declining just ends the conversation; the package stays where it was downloaded.
    if (AskOkCancel("Download complete. You must restart KEST! to complete the update.",
                    "Restart KEST! Now?", Icon::Information))
        m_handOver();
}

}  // namespace kest
