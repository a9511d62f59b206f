#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "gps/halvoren/halvoren_import.h"
#include "gps/halvoren/halvoren_protocol.h"
#include "gps/halvoren/halvoren_sentences.h"
#include "gps/plan/receiver_names.h"

namespace kest {

class CHalvorenImport;
class CSerialChannel;

/// A Halvoren receiver on a serial port. Each side answers every sentence with the checksum that
/// it computed, and the other repeats the sentence if that is not its own.
class CHalvorenSerial final : public CHalvorenProtocol {
public:
    explicit CHalvorenSerial(CSerialChannel& channel) : m_channel(channel) {}

    /// Makes the receiver listen and echo checksums.
    bool Wake();

    /// Before the first upload of a link these read what the receiver holds, so that nothing of
    /// it is replaced unless the user agreed: its waypoint names, and for routes their numbers.
    bool GetVersion(QString* version) override;
    std::optional<GpsPoint> GetFix(bool standardSentences) override;
    bool DownloadWaypoints(QString* result, bool nad83) override;
    bool DownloadRoutes(QString* result, bool haveWaypoints, bool nad83) override;
    bool DownloadTracks(QString* result, TrackChoice choice, bool nad83) override;
    bool UploadWaypoints(bool selectedOnly, QString* result, bool nad83) override;
    bool UploadRoutes(bool activeOnly, QString* result, bool waypointsUploaded,
                      bool nad83) override;
    std::optional<HeldRoutePlaces> ReadHeldRoutePlaces(bool nad83) override;

private:
    struct Received {
        std::string sentence;
        bool intact;
    };
    using SentenceHandler = std::function<void(const Received&)>;

    bool SendCommand(std::string_view command);
    /// Reads a sentence and acknowledges it.
    std::optional<Received> Receive(const SentenceTags& tags);
    std::optional<std::string> HalvorenRequest(std::string_view command, std::string_view replyTag);
    std::optional<std::string> ListenForFix();
    /// Hands on each sentence with those tags, up to the end of the data or, if `mayCancel`, the
    /// user's cancel.
    bool Download(std::string_view command, const SentenceTags& tags, const SentenceHandler& take,
                  bool mayCancel = true);
    bool FetchWaypoints(CHalvorenImport& import, bool routePointsOnly);
    /// The receiver's waypoint names when this link first needed them, and those given since.
    CReceiverNames* ReadHeldNames(bool nad83);
    /// The numbers of the receiver's routes when this link first needed them.
    const HeldRoutePoints* ReadHeldRoutes();

    CSerialChannel& m_channel;
    std::optional<CReceiverNames> m_heldNames;
    std::optional<HeldRoutePoints> m_heldRoutes;
    /// Of the waypoint download, for the routes that follow it in the same import.
    ArrivedNames m_arrivedWaypoints;
};

}  // namespace kest
