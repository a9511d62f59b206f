/*
 * Finds the notice about a newer version and picks its fields out of the tagged text. Read checks
 * for the marker, lets Parse hand each element to StoreElement, and then supplies a download link
 * if none was given. Text without the marker leaves the fields as they were.
 */
#include "online/update_check_file.h"

#include <utility>

#include "core/text_constants.h"
#include "online/package/update_package.h"
#include "online/service_settings.h"
#include "platform/base/ascii.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr char kMarker[] = "KEST Update Check";

QString AddressOf(const Path& name) {
    return GetWebAddress(endpoint::kNoticeFolderPath + FromPath(name));
}

}  // namespace

QString CUpdateCheckFile::NoticeAddress() {
    // The notice lies beside the package under the same base name: app.exe would go with app.xml.
    return AddressOf(Path(UpdatePackageName()).replace_extension("xml"));
}

bool CUpdateCheckFile::Read(const QString& text) {
    if (!text.contains('<' + QString(kMarker) + '>')) return false;
    Parse(text.toStdString());
    if (DownloadLink.isEmpty()) DownloadLink = AddressOf(UpdatePackageName());
    return true;
}

void CUpdateCheckFile::Parse(std::string_view text) {
    while (true) {
        const size_t open = text.find('<');
        const size_t close = text.find('>', open);
        // Also covers a missing '<': a search that starts at npos finds nothing.
        if (close == text.npos) return;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        text.remove_prefix(close + 1);
        // Steps into the enclosing element instead of taking it as one value; its closing tag
        // holds the marker too and is skipped likewise.
        if (name.find(kMarker) != name.npos) continue;

        const std::string endTag = "</" + std::string(name) + '>';
        // The end tag must match in case, though StoreElement ignores the case of names.
        const size_t end = text.find(endTag);
        if (end == text.npos) return;
        StoreElement(name, text.substr(0, end));
        text.remove_prefix(end + endTag.size());
    }
}

void CUpdateCheckFile::StoreElement(std::string_view name, std::string_view value) {
    const std::pair<const char*, QString*> texts[] = {
        {"NewVersion", &NewVersion},     {"OS", &OS},
        {"UserVersion", &UserVersion},   {"App", &App},
        {"VersionNotes", &VersionNotes}, {"InstallInstructions", &InstallInstructions},
        {"DownloadLink", &DownloadLink}, {"DownloadSizeMB", &DownloadSizeMB},
    };
    for (const auto& [element, field] : texts) {
        if (EqualsNoCase(name, element)) *field = FromUtf8(value);
    }
    if (EqualsNoCase(name, "NewVersionAvailable")) {
        // Compared exactly, so "Yes" counts as kNo.
        NewVersionAvailable = value == "yes"        ? Availability::kYes
                              : value == "required" ? Availability::kRequired
                                                    : Availability::kNo;
    }
}

}  // namespace kest
