#pragma once

#include <QString>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

/// The tagged text on the publisher's web server that tells whether this version has a successor.
/// See docs/formats/sheetmart.md.
class CUpdateCheckFile {
public:
    enum class Availability { kNo, kYes, kRequired };

    /// Where the file lies on the web server.
    static QString NoticeAddress();
    /// Reads the file's text as it came from there. False when it is not such a file.
    bool Read(const QString& text);
    /// Fills the fields whose elements `text`, in UTF-8, has, up to the first tag that is never
    /// closed. Values are taken as written: references such as "&amp;" stay.
    void Parse(std::string_view text);

    Availability NewVersionAvailable = Availability::kNo;
    QString NewVersion;
    QString OS;
    QString UserVersion;
    QString App;
    QString VersionNotes;
    /// If there are any, the user follows them and DownloadLink instead of our downloading.
    QString InstallInstructions;
    QString DownloadLink;
    QString DownloadSizeMB;

private:
    void StoreElement(std::string_view name, std::string_view value);
};

}  // namespace kest
