#include "online/update_file_check.h"

#include "online/http_session.h"
#include "online/package/update_package.h"
#include "online/update_check_file.h"
#include "online/update_host.h"
#include "platform/base/paths.h"
#include "platform/base/publisher.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"

namespace kest {
namespace {

using Availability = CUpdateCheckFile::Availability;

bool Fetch(CUpdateCheckFile& file, bool automatic) {
    std::optional<WaitCursor> wait;
    if (!automatic) wait.emplace();
    return file.Fetch();
}

void ReportNoUpdate(bool fetched) {
    ShowMessage(fetched ? "You are currently running the latest version of KEST!"
                        : "KEST! could not find any updates for this version on the map server.",
                "No updates for KEST! available", Icon::Information);
}

bool WantsUpdate(const CUpdateCheckFile& file) {
    const auto ask = [](const QString& text) {
        return AskYesNo(text, "Download Application Update?", Icon::Information);
    };
    if (ask(QString("KEST! Version %1 is available for download.\nWould you like to download it "
                    "now?\n\nRELEASE NOTES FOR VERSION %1\n\n%2")
                .arg(file.NewVersion, file.VersionNotes)))
        return true;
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
    if (file.InstallInstructions.size() < kShortestInstructions ||
        AskOkCancel(file.InstallInstructions, "Installation Instructions", Icon::Information))
        host.OpenURL(file.DownloadLink);
}

bool DownloadPackage(const QString& link) {
    const WaitCursor wait;
    const ScopedStatus status("Downloading update. Please wait...");
    return CUpdateCheckFile::Download(link, DataFile(UpdatePackageName()));
}

}  // namespace

bool RunUpdateFileCheck(CUpdateHost& host, bool automatic) {
    CUpdateCheckFile file;
    const bool fetched = Fetch(file, automatic);
    if (file.NewVersionAvailable == Availability::kNo) {
        if (!automatic) ReportNoUpdate(fetched);
        return false;
    }
    if (!WantsUpdate(file)) return false;

    // Anybody on the way could have written the link, so it must not name a local file or program.
    if (!IsWebAddress(file.DownloadLink)) {
        ReportFailedDownload();
        return false;
    }
    if (!file.InstallInstructions.isEmpty()) {
        FollowInstructions(host, file);
        return false;
    }

    if (!AskOkCancel("Please be patient while the update downloads. You will be prompted once it "
                     "is finished.",
                     "NOTE: Download process could take several minutes", Icon::Information))
        return false;
    if (!DownloadPackage(file.DownloadLink)) {
        ReportFailedDownload();
        return false;
    }
    return AskOkCancel("Download complete. You must restart KEST! to complete the update.",
                       "Restart KEST! Now?", Icon::Information);
}

}  // namespace kest
