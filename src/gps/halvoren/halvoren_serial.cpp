/*
 * Holds the serial conversation with a Halvoren receiver: commands go out, and the sentences that
 * come back are acknowledged one by one. Wake comes first, since commands wait for the checksum
 * echo that it turns on. Receive handles one sentence; HalvorenRequest uses it to get a single
 * reply, and Download to take a stream up to its end. Downloads feed a CHalvorenImport, while
 * uploads go through CSerialUpload. What the receiver holds is read once and kept until the next
 * Wake, and the names from a waypoint download wait for the route download that follows.
 */
#include "gps/halvoren/halvoren_serial.h"

#include <utility>

#include "gps/halvoren/halvoren_import.h"
#include "gps/halvoren/halvoren_upload.h"
#include "gps/link/framing.h"
#include "gps/link/gps_importer.h"
#include "gps/link/gps_link.h"
#include "gps/link/serial_channel.h"
#include "gps/link/time_limits.h"
#include "platform/base/ascii.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

using Await = CSerialChannel::Await;

class CSerialUpload final : public CHalvorenUpload {
public:
    // `names` is taken by reference, so it must outlive this object; the callers pass the link's
    // own list.
    CSerialUpload(CSerialChannel& channel, bool nad83, CReceiverNames& names,
                  HeldRoutePoints routes = {})
        : CHalvorenUpload(RouteForm::Wire, nad83), m_channel(channel) {
        UseHoldings(names, std::move(routes));
    }

private:
    bool WriteLine(std::string_view body) override {
        return m_channel.WriteSentence(body, Await::ChecksumEcho);
    }
    void EndWaypoints() override { WriteLine(kEndSentence); }

    CSerialChannel& m_channel;
};

}  // namespace

bool CHalvorenSerial::Wake() {
    // Forgets what an earlier connection read, so that the next upload reads it afresh. Pointers
    // from ReadHeldNames and ReadHeldRoutes point into these members and must not be kept across
    // this call.
    m_heldNames.reset();
    m_heldRoutes.reset();
    const TransferScope scope;
    const ScopedStatus status("Initializing connection to Halvoren. Please wait...");
    if (!m_channel.WritePacket(AsBytes("$$"))) return false;
    SleepFor(kWakePause);
    // No echo is awaited, because this command is what turns echoing on. The result therefore says
    // only that the bytes were written, not that a receiver is there.
    const bool written = m_channel.WriteSentence("$PHLVCMD,HANDON", Await::Nothing);
    SleepFor(kHandshakePause);
    // Drops whatever came in during the handshake, so that the first command does not read it as
    // its answer.
    m_channel.PurgeInput();
    return written;
}

bool CHalvorenSerial::SendCommand(std::string_view command) {
    return m_channel.WriteSentence(std::string("$PHLVCMD,").append(command), Await::ChecksumEcho);
}

std::optional<CHalvorenSerial::Received> CHalvorenSerial::Receive(const SentenceTags& tags) {
    std::optional<std::string> sentence = m_channel.ReadSentence(tags.proprietary, tags.standard);
    if (!sentence) return std::nullopt;
    std::string digits;
    const bool intact = VerifySentence(*sentence, &digits);
    // The computed checksum goes back for a damaged sentence too: the mismatch is what makes the
    // receiver repeat it. An acknowledgement is not itself acknowledged, so nothing is awaited.
    if (!m_channel.WriteSentence("$PHLVCSM," + digits, Await::Nothing)) return std::nullopt;
    return Received{std::move(*sentence), intact};
}

// Gives the first reply only if it is intact and has the tag. The one exception is a wait for a
// fix: a receiver that answers UNABLE, UNABLE and then "$--GGA" within the time limit still yields
// that last sentence, whereas UNABLE in answer to VERSION ends the request at once.
std::optional<std::string> CHalvorenSerial::HalvorenRequest(std::string_view command,
                                                            std::string_view replyTag) {
    if (!SendCommand(command)) return std::nullopt;
    const Deadline patience(kUselessRepliesLimit);
    while (const std::optional<Received> reply = Receive({replyTag})) {
        if (reply->intact && HasTag(reply->sentence, replyTag)) return reply->sentence;
        const bool awaitsFix = replyTag == kGgaTag && reply->sentence.starts_with(kUnableSentence);
        if (!awaitsFix || patience.Expired()) break;
    }
    return std::nullopt;
}

bool CHalvorenSerial::GetVersion(QString* version) {
    const StatusScope scope("Requesting Version ID from Halvoren...");
    const std::optional<std::string> reply = HalvorenRequest("VERSION", "$PHLVVER");
    // Cuts off the checksum: "$PHLVVER,1,2*5A" becomes "$PHLVVER,1,2". The caller may pass null
    // just to learn whether a receiver answers.
    if (reply && version) *version = FromCp1252(reply->substr(0, reply->rfind('*')));
    return reply.has_value();
}

std::optional<std::string> CHalvorenSerial::ListenForFix() {
    m_channel.PurgeInput();
    // When GLL is expected but does not come, GGA is still tried before giving up.
    if (ReceiverSendsGll()) {
        if (std::optional<std::string> sentence = m_channel.ReadReply(kGllTag)) return sentence;
    }
    return m_channel.ReadReply(kGgaTag);
}

std::optional<GpsPoint> CHalvorenSerial::GetFix(bool standardSentences) {
    const TransferScope scope;
    SetStatusMessage(QString("Requesting position fix from %1. Please wait...")
                         .arg(standardSentences ? "GPS" : "Halvoren"));
    const std::optional<std::string> sentence =
        standardSentences ? ListenForFix() : HalvorenRequest("FIX", kGgaTag);
    if (!sentence) {
        SetStatusMessage("No position fix received from GPS receiver");
        return std::nullopt;
    }

    // HalvorenRequest has verified its reply already, but a sentence from ListenForFix is checked
    // here. An intact sentence that reports no valid fix also ends up as nothing.
    std::optional<GpsPoint> fix = VerifySentence(*sentence) ? ParseFix(*sentence) : std::nullopt;
    // Sent even when the fix was unusable. In standard mode no command was given, so there is none
    // to end.
    if (!standardSentences) SendCommand("STOP");
    if (fix) {
        ResetStatusMessage();
    } else {
        // Failure messages stay in the status line after the return; only a good fix clears it.
        SetStatusMessage("Invalid position fix received from GPS receiver");
    }
    return fix;
}

// True means that the data ended or the user cancelled, so callers keep what `take` got until
// then. False means that the link failed or that useful sentences stopped coming. `take` also gets
// damaged sentences and must check `intact` itself.
bool CHalvorenSerial::Download(std::string_view command, const SentenceTags& tags,
                               const SentenceHandler& take, bool mayCancel) {
    if (!SendCommand(command)) return false;
    Deadline patience(kUselessRepliesLimit);
    while (!patience.Expired()) {
        const std::optional<Received> received = Receive(tags);
        if (!received) return false;
        // UNABLE counts as an end too, so a receiver that refuses the command gives a complete
        // download with nothing in it.
        if (EndsData(received->sentence)) return true;

        const Milliseconds left = patience.Remaining();
        if (mayCancel && CheckCancel()) return true;
        const bool wanted = tags.Match(received->sentence);
        if (wanted) take(*received);
        if (!received->intact) SleepFor(kRetryPause);
        // The time for which the question stood open is not the receiver's fault.
        const bool useful = wanted && received->intact;
        // A useful sentence renews the whole limit. Any other costs at least kRetryPause, even if
        // it came at once, so a quick run of useless sentences cannot keep the loop going.
        patience = Deadline(useful ? kUselessRepliesLimit : left - kRetryPause);
    }
    return false;
}

bool CHalvorenSerial::FetchWaypoints(CHalvorenImport& import, bool routePointsOnly) {
    const QString kind = routePointsOnly ? "route point" : "waypoint";
    SetStatusMessage(DownloadingFromHalvoren(kind + 's'));
    return Download("WAYPOINT", kWaypointTags, [&](const Received& received) {
        // Skipped without loss, as the receiver sends a damaged sentence again.
        if (!received.intact) return;
        // Relies on the routes having been collected before, since their names decide which
        // waypoints are wanted.
        if (routePointsOnly && !import.IsRoutePoint(GetWaypointName(received.sentence))) return;
        import.TakeWaypoint(received.sentence);
        SetStatusMessage(
            DownloadingFromHalvoren(QString("%1 %2").arg(kind).arg(import.GetReceived())));
    });
}

bool CHalvorenSerial::DownloadWaypoints(QString* result, bool nad83) {
    const StatusScope scope(DownloadingFromHalvoren("waypoints"));
    CHalvorenImport import(nad83, {}, &m_readWaypointPlaces);
    const bool complete = FetchWaypoints(import, false);
    // Kept even after a cancelled or failed download, as the waypoints that did arrive are in the
    // document.
    m_arrivedWaypoints = import.GetArrivedNames();
    if (result) {
        *result = WaypointsImportedLine(import.GetImported(), import.GetReceived()) +
                  WaypointsAddedLine(import.GetImporter(), import.GetImported());
    }
    return complete;
}

bool CHalvorenSerial::DownloadRoutes(QString* result, bool haveWaypoints, bool nad83) {
    const StatusScope scope(DownloadingFromHalvoren("routes"));
    CHalvorenImport import(nad83, {}, &m_readWaypointPlaces);
    bool complete = Download("ROUTE", kRouteTags, [&](const Received& received) {
        if (received.intact) import.CollectRoute(received.sentence, RouteForm::Wire);
    });
    // Routes came first, so their points are fetched now unless the import already has the
    // waypoints. If that fails, the routes are dropped rather than made with points missing.
    if (import.HasCollectedRoutes() && !haveWaypoints && !FetchWaypoints(import, true)) {
        import.DropRoutes();
        complete = false;
    }
    SetStatusMessage("Creating routes in KEST!. Please wait...");
    import.CreateRoutes(haveWaypoints ? std::exchange(m_arrivedWaypoints, {}) : ArrivedNames{});
    import.ReportRoutes(result);
    return complete;
}

bool CHalvorenSerial::DownloadTracks(QString* result, TrackChoice choice, bool nad83) {
    const StatusScope scope(DownloadingFromHalvoren("tracks"));
    CHalvorenImport import(nad83, choice, &m_readWaypointPlaces);
    // Damaged points are passed on as well, so that the result can show more received than
    // imported.
    const bool complete = Download("TRACK", kTrackTags, [&](const Received& received) {
        import.TakeTrackPoint(received.sentence, received.intact);
    });
    AppendResult(result, TrackPointsImportedLine(import.GetImported(), import.GetReceived()) +
                             TracksHeldLine(import.GetImporter()) +
                             UndrawnTrackPointsLine(import.GetImporter()));
    return complete;
}

// Cut short, these would leave the receiver's data to be replaced; and the question that a key
// brings up is one of imports.

CReceiverNames* CHalvorenSerial::ReadHeldNames(bool nad83) {
    if (m_heldNames) return &*m_heldNames;
    const StatusScope scope("Reading the waypoints that the GPS receiver holds. Please wait...");
    // The receiver keeps a waypoint of each name in the letter case that it has.
    CReceiverNames::Holdings names(NameOrder{.caseMatters = true});
    const auto take = [&](const Received& received) {
        if (!received.intact) return;
        // A waypoint whose position cannot be read is still entered, without details, because its
        // name is taken all the same.
        names.emplace(Trim(GetWaypointName(received.sentence)),
                      ReadHeldWaypoint(received.sentence, nad83));
    };
    // Nothing is stored on failure, so the next call asks the receiver again.
    if (!Download("WAYPOINT", kWaypointTags, take, false)) return nullptr;
    // Captures the datum by value, because the function is handed to the stored list and is used
    // after this call returns.
    const auto kept = [nad83](const CKestWaypoint& waypoint) {
        return KeptWaypoint(waypoint, nad83);
    };
    return &m_heldNames.emplace(std::move(names), true, SentenceNameForm(kept));
}

const HeldRoutePoints* CHalvorenSerial::ReadHeldRoutes() {
    if (m_heldRoutes) return &*m_heldRoutes;
    const StatusScope scope("Reading the routes that the GPS receiver holds. Please wait...");
    HeldRoutePoints routes;
    const auto take = [&](const Received& received) {
        const auto message =
            received.intact ? ParseRouteMessage(received.sentence, RouteForm::Wire) : std::nullopt;
        if (const std::optional<int> number = message ? ParseInt(message->route) : std::nullopt) {
            // A route may span several sentences, whose points are joined in order of arrival: "A,
            // B" and then "C" for route 7 give A, B, C. A route without points still gets an
            // entry, so its number counts as held.
            std::ranges::copy(message->points, std::back_inserter(routes[*number]));
        }
    };
    if (!Download("ROUTE", kRouteTags, take, false)) return nullptr;
    return &m_heldRoutes.emplace(std::move(routes));
}

std::optional<HeldRoutePlaces> CHalvorenSerial::ReadHeldRoutePlaces(bool nad83) {
    const CReceiverNames* names = ReadHeldNames(nad83);
    // Routes are asked for only once the names are known, since their points are looked up among
    // the held waypoints.
    const HeldRoutePoints* routes = names ? ReadHeldRoutes() : nullptr;
    if (!routes) return std::nullopt;
    return PlacesOfRoutes(*routes, names->Held());
}

bool CHalvorenSerial::UploadWaypoints(bool selectedOnly, QString* result, bool nad83) {
    CReceiverNames* names = ReadHeldNames(nad83);
    // Without the list of held names nothing is sent, and the upload fails.
    return names && CSerialUpload(m_channel, nad83, *names).UploadWaypoints(selectedOnly, result);
}

bool CHalvorenSerial::UploadRoutes(bool activeOnly, QString* result, bool waypointsUploaded,
                                   bool nad83) {
    CReceiverNames* names = ReadHeldNames(nad83);
    const HeldRoutePoints* routes = names ? ReadHeldRoutes() : nullptr;
    // Both lists must have been read before anything is written; if either is lacking, this gives
    // false without sending.
    return routes && CSerialUpload(m_channel, nad83, *names, *routes)
                         .UploadRoutes(activeOnly, result, !waypointsUploaded);
}

}  // namespace kest
