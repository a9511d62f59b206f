/*
 * Runs an update as a chain of states: check, offer, download, ready, handed over. Network answers
 * do not touch the display but set a state that ends in ToShow; SetState starts a one-shot timer,
 * and OnIdle then shows the notice and moves on to the matching Shown state. Clicks on a notice
 * start the next step. When the host has Zephra selected, checks go to the file check instead and
 * leave these states alone.
 */
#include "online/app_updater.h"

#include <optional>

#include "online/package/package_file.h"
#include "online/package/package_signature.h"
#include "online/service_text.h"
#include "online/update_file_check.h"
#include "platform/base/ascii.h"
#include "platform/base/number_text.h"
#include "platform/base/process.h"
#include "platform/base/version.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr Milliseconds kIdleInterval{100};

// Values of the AppUpdateSettings preference; OnIdle lets an offer wait while the preference holds
// anything else.
enum AppUpdateSettings { kDownloadAtOnce = 0, kAskBeforeDownload = 1 };

QString JoinNotes(const QString& features, const QString& fixes) {
    QStringList sections;
    if (!features.isEmpty()) sections << "New features and enhancements:\r\n" + features;
    if (!fixes.isEmpty()) sections << "Bug fixes:\r\n" + fixes;
    return sections.join("\r\n\r\n");
}

/// From the current child, whose children must all be there and in order.
std::optional<UpdateOffer> ReadOffer(CXmlDoc& xml) {
    xml.EnterElement();
    bool complete = true;
    const auto next = [&](const char* tag) {
        // After the first missing child nothing more is searched for, and the texts read from then
        // on are dropped with the whole offer.
        complete = complete && xml.FindChildElement(tag);
        return FromUtf8(xml.GetChildText());
    };
    // Braces guarantee evaluation from left to right, which the search needs because each call
    // moves the position in the document.
    const QStringList version{next("Major"), next("Minor"), next("Build")};
    const int size = LeadingInt(next("Size").toStdString());
    const QString features = next("Features");
    const QString fixes = next("Fixes");
    if (!complete) return std::nullopt;
    return UpdateOffer{version.join('.'), size, JoinNotes(features, fixes)};
}

bool IsSignedByPublisher(const Path& program) {
    const std::optional<PackageFile> file = PackageFile::Open(program);
    // A file that cannot be opened as a package counts as unsigned.
    return file && HasPublisherSignature(*file);
}

}  // namespace

CAppUpdater::CAppUpdater(CUpdateHost& host) : m_host(host) {
    m_idleTimer.SetSingleShot(true);
    m_idleTimer.SetInterval(kIdleInterval);
    m_idleTimer.OnTimeout([this] { OnIdle(); });
}

void CAppUpdater::CheckForUpdates(bool automatic) {
    if (m_host.IsZephraSelected()) {
        m_fileCheck.Start(automatic);
        return;
    }
    // A user who asks during an automatic check expects an answer, so the running check also
    // reports that there is no update.
    if (m_state == State::kChecking && !automatic) m_automatic = false;
    // This relies on the order of the enumerators: only kIdle and the two error states let a new
    // check begin.
    if (m_state > State::kErrorShown) return;
    m_automatic = automatic;
    SetState(State::kChecking);
    GetNetworkManager().CheckAppVersion(kVersionMajor, kVersionMinor, kVersionBuild, this);
}

void CAppUpdater::OnIdle() {
    switch (m_state) {
    case State::kErrorToShow:
        m_host.ShowUpdateError(m_error);
        return SetState(State::kErrorShown);
    case State::kOfferToShow:
        // The offer gets no notice in this case; ConfirmInstallation shows it after the download.
        if (Prefs().AppUpdateSettings == kDownloadAtOnce) return StartDownload();
        // The timer starts again and again, so the offer goes ahead soon after the preference
        // changes to one of the two values.
        if (Prefs().AppUpdateSettings != kAskBeforeDownload) return m_idleTimer.Start();
        m_host.ShowUpdateAvailable(m_offer.version);
        return SetState(State::kOfferShown);
    case State::kProgressToShow:
        m_host.ShowDownloadProgress(m_offer.version, m_percent);
        return SetState(State::kProgressShown);
    case State::kReadyToShow:
        m_host.ShowUpdateReady(m_offer.version);
        return SetState(State::kReadyShown);
    default:
        return;
    }
}

void CAppUpdater::OnNoticeClicked() {
    if (IsDownloading()) {
        if (AskYesNo("Do you want to stop downloading KEST! " + m_offer.version + "?",
                     "Stop Download?", Icon::Question))
            CancelDownload();
    } else if (m_state == State::kOfferShown) {
        if (m_host.OfferUpgrade(m_offer, "Download Now")) StartDownload();
    } else if (m_state == State::kReadyShown && ConfirmInstallation()) {
        InstallNow();
    }
}

void CAppUpdater::OnProgress(int, uint32_t done, uint32_t total) {
    // A report that arrives after a cancellation must not bring the progress notice back.
    if (m_state != State::kProgressToShow && m_state != State::kProgressShown) return;
    // The product needs 64 bits, as 32 overflow from about 43 million bytes: 50,000,000 of
    // 200,000,000 gives 5,000,000,000 / 200,000,000 = 25.
    m_percent = static_cast<int>(uint64_t{done} * 100 / total);
    SetState(State::kProgressToShow);
}

void CAppUpdater::OnRequestDone(int, ReplyPtr reply) {
    // Failures of either request end here, and those of an automatic check are shown as well.
    if (reply->Failed()) return SetError(reply->errorText);
    // This class makes only two kinds of request, so any other kind is the download.
    reply->kind == NetRequestKind::CheckAppVersion ? SetCheckResult(*reply)
                                                   : SetDownloadResult(*reply);
}

void CAppUpdater::SetCheckResult(CServiceReply& reply) {
    if (!reply.FindChildElement("NewVersion")) {
        // The message for the user takes the path of an error, since that is what puts a text into
        // a notice.
        return m_automatic ? SetState(State::kIdle)
                           : SetError("No update exists. Your version of KEST! is current.");
    }
    const std::optional<UpdateOffer> offer = ReadOffer(reply);
    if (!offer) return SetError(kUnexpectedReplyText);
    m_offer = *offer;
    SetState(State::kOfferToShow);
}

void CAppUpdater::SetDownloadResult(CServiceReply& reply) {
    m_packagePath = reply.FindChildElement("Filename") ? reply.GetChildText() : "";
    // A missing name and an empty one are treated alike, so kReadyToShow implies a path.
    m_packagePath.empty() ? SetError(kUnexpectedReplyText) : SetState(State::kReadyToShow);
}

void CAppUpdater::StartDownload() {
    m_percent = 0;
    // The state is set before the request, because OnProgress ignores reports in other states.
    SetState(State::kProgressToShow);
    GetNetworkManager().GetAppUpdate(kVersionMajor, kVersionMinor, kVersionBuild, this,
                                     m_offer.size);
}

void CAppUpdater::CancelDownload() {
    GetNetworkManager().Cancel(this);
    SetState(State::kIdle);
    // OnIdle does nothing in kIdle, so the notice has to be removed here.
    m_host.HideNotice();
}

bool CAppUpdater::ConfirmInstallation() {
    const auto askToClose = [](const QString& lead) {
        return AskYesNo(lead + "Do you want to close KEST! now and install the new version?",
                        "Close KEST!?");
    };
    // After a download without a question, the user has yet to see the notes.
    if (Prefs().AppUpdateSettings == kDownloadAtOnce)
        return m_host.OfferUpgrade(m_offer, "Install Now") && askToClose({});
    // Here the user saw the notes before agreeing to the download, and only the closing is left to
    // ask.
    return askToClose("Download complete. ");
}

void CAppUpdater::InstallNow() {
    const bool isProgram = EndsWithNoCase(m_packagePath.native(), ".exe");
    // A program is started directly and so has its signature checked here. For any other package
    // the launcher is started in its place.
    if (isProgram && !IsSignedByPublisher(m_packagePath))
        return SetError("The downloaded program is not a valid update.");
    // In this state neither clicks nor new checks do anything while the host prepares to close. If
    // the user declines, kReadyShown makes the notice answer clicks again.
    SetState(State::kHandedOver);
    if (!HandOver(isProgram ? m_packagePath : m_host.GetLauncherPath()))
        SetState(State::kReadyShown);
}

bool CAppUpdater::HandOver(const Path& program) {
    // The host is asked first, so that nothing has been started if the user refuses.
    if (!m_host.PrepareToClose()) return false;
    if (StartProgram(program)) {
        m_host.PostClose();
    } else {
        ShowWarning(
            "The update cannot be installed now, because this program could not be "
            "started:\n\n" +
            FromPath(program));
    }
    return true;
}

void CAppUpdater::SetState(State state) {
    m_state = state;
    // A running timer is not restarted, or frequent progress reports could put off the notice for
    // ever. Changes within one interval are merged, since OnIdle looks only at the latest state.
    if (!m_idleTimer.IsActive()) m_idleTimer.Start();
}

void CAppUpdater::SetError(const QString& text) {
    m_error = text;
    SetState(State::kErrorToShow);
}

}  // namespace kest
