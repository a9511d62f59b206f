#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "gps/halvoren/halvoren_protocol.h"
#include "gps/halvoren/halvoren_sentences.h"

namespace kest {

class CHalvorenImport;
class CTrafficLog;

/// A Roventa receiver on USB, which is a drive with files of sentences. GetUsbStorage() says which
/// of them to use. A file that cannot be read or written ends the operation with a warning.
class CHalvorenStorage final : public CHalvorenProtocol {
public:
    explicit CHalvorenStorage(CTrafficLog& log) : m_log(log) {}

    /// Looks for the drive, and notes the outcome in GetUsbStorage().
    static bool FindDrive();

    /// The receiver's identifier.
    bool GetVersion(QString* version) override;
    /// A drive has none: this offers the instructions for connecting the receiver another way.
    std::optional<GpsPoint> GetFix(bool standardSentences) override;
    /// False also when the files hold no waypoint.
    bool DownloadWaypoints(QString* result, bool nad83) override;
    /// Route files carry their own waypoints, whatever was transferred before.
    bool DownloadRoutes(QString* result, bool haveWaypoints, bool nad83) override;
    bool DownloadTracks(QString* result, TrackChoice choice, bool nad83) override;
    bool UploadWaypoints(bool selectedOnly, QString* result, bool nad83) override;
    bool UploadRoutes(bool activeOnly, QString* result, bool waypointsUploaded,
                      bool nad83) override;
    /// Those of the route file that an upload adds to; none in one that it writes anew.
    std::optional<HeldRoutePlaces> ReadHeldRoutePlaces(bool nad83) override;

private:
    /// Hands on the lines with those tags up to the closing one. False if the user cancelled.
    bool ReadLines(std::string_view text, const QString& what, const SentenceTags& tags,
                   const std::function<void(std::string_view)>& take);
    bool ReadWaypoints(std::string_view text, CHalvorenImport& import);

    CTrafficLog& m_log;
};

}  // namespace kest
