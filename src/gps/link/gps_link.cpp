/*
 * Carries out the operations of a receiver link by handing each one to the protocol object of its
 * make, along with the datum flag as it stands at the moment of the call. Garmin and Halvoren
 * calls go through the virtual accessors Garmin() and Halvoren(), so a derived link can put its
 * own protocol behind the same operations, while Eagle calls always use the serial channel held
 * here. The port, speed and make are read when the link is opened, so they must be set before
 * OpenLink.
 */
#include "gps/link/gps_link.h"

#include <utility>

#include <QDateTime>

#include "gps/eagle/eagle_protocol.h"
#include "gps/garmin/garmin_drive.h"
#include "gps/garmin/garmin_serial.h"
#include "gps/halvoren/halvoren_serial.h"
#include "gps/link/serial_channel.h"
#include "prefs/kest_prefs.h"

namespace kest {

// The protocols talk over one shared channel. It is declared before the two that are constructed
// from it, and so is also destroyed after them; keep that order.
struct CGpsLink::Serial {
    explicit Serial(CTrafficLog& log) : channel(log) {}

    // Made anew for each operation because the datum is fixed at construction. Nothing kept inside
    // the protocol object lasts from one Eagle call to the next.
    CEagleProtocol Eagle(bool nad83) { return {channel, nad83}; }

    CSerialChannel channel;
    CGarminSerial garmin{channel};
    CHalvorenSerial halvoren{channel};
};

// The log is declared before m_serial in the class, so it exists when the channel receives it and
// outlives the channel.
CGpsLink::CGpsLink() : m_serial(std::make_unique<Serial>(m_log)) {}

// The parts of a derived link are already gone here, so its own CloseLink cannot run; the
// qualified call makes that plain.
CGpsLink::~CGpsLink() { CGpsLink::CloseLink(); }

bool CGpsLink::OpenLink() {
    CloseLink();
    // Comes after CloseLink, which flushes the log, so that the settings stand with the traffic of
    // the new session.
    m_log.LogSettings("Serial Link");
    // A plain NMEA receiver only talks.
    if (!m_serial->channel.Open(m_nPort, m_nBaudRate, ReceiverIs(ReceiverMake::kNmea)))
        return false;
    // For the other makes an open port is enough, so true does not yet show that a receiver is
    // listening; Identify finds that out.
    return !ReceiverIs(ReceiverMake::kHalvoren) || m_serial->halvoren.Wake();
}

bool CGpsLink::PortIsMissing() const { return m_serial->channel.PortIsMissing(); }

bool CGpsLink::PortIsGone() const { return m_serial->channel.PortIsGone(); }

// Also runs on a link that was never opened, from OpenLink and the destructor, so both steps must
// bear being repeated.
bool CGpsLink::CloseLink() {
    m_log.FlushLog();
    m_serial->channel.Close();
    return true;
}

const std::optional<GarminDrive>& CGpsLink::GetGarminDrive() const {
    // Static because the caller gets a reference, which must stay valid after the return.
    static const std::optional<GarminDrive> kNoDrive;
    return kNoDrive;
}

bool CGpsLink::Identify(QString* answer) {
    switch (GetReceiverMake()) {
    case ReceiverMake::kGarmin:
        return GarminIdentify(answer);
    case ReceiverMake::kHalvoren:
        return HalvorenGetVersion(answer);
    case ReceiverMake::kEagle:
        return EagleCheckLink(answer);
    default:
        return false;
    }
}

bool CGpsLink::GarminIdentify(QString* answer) {
    // The drive is tried first, since a Garmin that shows as one does not answer the time request
    // below.
    if (const std::optional<GarminDrive>& drive = GetGarminDrive()) {
        if (answer) *answer = "Connected to Garmin " + drive->description;
        return true;
    }
    int64_t time = 0;
    if (!GarminGetTime(time)) return false;
    // The time is shown in UTC with a two-digit year: 86399 becomes "01/01/70,23:59:59".
    if (answer) {
        *answer = "UTC Time is " +
                  QDateTime::fromSecsSinceEpoch(time, Qt::UTC).toString("MM/dd/yy,HH:mm:ss");
    }
    return true;
}

CGarminProtocol& CGpsLink::Garmin() { return m_serial->garmin; }
CHalvorenProtocol& CGpsLink::Halvoren() { return m_serial->halvoren; }

bool CGpsLink::GarminGetCapabilities() { return Garmin().GetCapabilities(); }
bool CGpsLink::GarminGetTime(int64_t& time) { return Garmin().GetTime(time); }
bool CGpsLink::GarminPowerOff() { return Garmin().PowerOff(); }

bool CGpsLink::GarminGetPosition(CGeoPoint& position) {
    return Garmin().GetPosition(position, m_bNad83);
}

bool CGpsLink::GarminDownloadWaypoints(QString* result) {
    return Garmin().Download(GarminCommand::SendWaypoints, {}, result, m_bNad83);
}

bool CGpsLink::GarminDownloadRoutes(QString* result) {
    return Garmin().Download(GarminCommand::SendRoutes, {}, result, m_bNad83);
}

// The braces take the two flags by position, waypoints first; swapped, they would still compile.
bool CGpsLink::GarminDownloadTracks(QString* result, bool asWaypoints, bool asRoutes) {
    return Garmin().Download(GarminCommand::SendTracks, {asWaypoints, asRoutes}, result, m_bNad83);
}

bool CGpsLink::GarminUploadWaypoints(bool selectedOnly, QString* result) {
    return Garmin().UploadWaypoints(selectedOnly, result, m_bNad83);
}

bool CGpsLink::GarminUploadRoutes(bool activeOnly, QString* result) {
    return Garmin().UploadRoutes(activeOnly, result, m_bNad83);
}

std::optional<HeldRoutePlaces> CGpsLink::GarminReadHeldRoutePlaces() {
    return Garmin().ReadHeldRoutePlaces(m_bNad83);
}

bool CGpsLink::HalvorenGetVersion(QString* version) { return Halvoren().GetVersion(version); }

// The position is shifted here, whereas the downloads pass the datum flag on. Both outputs are
// written only once a fix has come.
bool CGpsLink::HalvorenGetFix(CGeoPoint& position, int64_t& time, bool standardSentences) {
    const std::optional<GpsPoint> fix = Halvoren().GetFix(standardSentences);
    if (!fix) return false;
    position = FromReceiverDatum(fix->position, m_bNad83);
    time = fix->time;
    return true;
}

bool CGpsLink::HalvorenDownloadWaypoints(QString* result) {
    return Halvoren().DownloadWaypoints(result, m_bNad83);
}

bool CGpsLink::HalvorenDownloadRoutes(QString* result, bool haveWaypoints) {
    return Halvoren().DownloadRoutes(result, haveWaypoints, m_bNad83);
}

bool CGpsLink::HalvorenDownloadTracks(QString* result, bool asWaypoints, bool asRoutes) {
    return Halvoren().DownloadTracks(result, {asWaypoints, asRoutes}, m_bNad83);
}

bool CGpsLink::HalvorenUploadWaypoints(bool selectedOnly, QString* result) {
    return Halvoren().UploadWaypoints(selectedOnly, result, m_bNad83);
}

bool CGpsLink::HalvorenUploadRoutes(bool activeOnly, QString* result, bool waypointsUploaded) {
    return Halvoren().UploadRoutes(activeOnly, result, waypointsUploaded, m_bNad83);
}

std::optional<HeldRoutePlaces> CGpsLink::HalvorenReadHeldRoutePlaces() {
    return Halvoren().ReadHeldRoutePlaces(m_bNad83);
}

bool CGpsLink::EagleCheckLink(QString* session) {
    return m_serial->Eagle(m_bNad83).CheckLink(session);
}

bool CGpsLink::EagleReadWaypointSlots(std::vector<std::optional<GpsPoint>>& contents) {
    auto read = m_serial->Eagle(m_bNad83).ReadWaypointSlots();
    if (read) contents = std::move(*read);
    // Moving the slots out does not empty the optional itself, so this still tells whether the
    // read succeeded.
    return read.has_value();
}

// The slots come from the caller because the protocol object that read them no longer exists.
std::optional<HeldRoutePlaces> CGpsLink::EagleReadHeldRoutePlaces(
    const std::vector<std::optional<GpsPoint>>& contents) {
    return m_serial->Eagle(m_bNad83).ReadHeldRoutePlaces(contents);
}

bool CGpsLink::EagleDownloadWaypoints(QString* result) {
    return m_serial->Eagle(m_bNad83).DownloadWaypoints(result);
}

bool CGpsLink::EagleDownloadRoutes(QString* result) {
    return m_serial->Eagle(m_bNad83).DownloadRoutes(result);
}

bool CGpsLink::EagleDownloadTracks(QString* result, bool asWaypoints, bool asRoutes) {
    return m_serial->Eagle(m_bNad83).DownloadTracks(result, {asWaypoints, asRoutes});
}

bool CGpsLink::EagleUploadWaypoints(bool selectedOnly, QString* result, int firstNumber,
                                    bool clearOthers, bool keepHeld) {
    return m_serial->Eagle(m_bNad83).UploadWaypoints(selectedOnly, result, firstNumber, clearOthers,
                                                     keepHeld);
}

// This protocol object knows nothing of an earlier waypoint upload, so the arguments must repeat
// it: after waypoints sent from slot 11, routes sent without them need 11 as `firstNumber` too.
bool CGpsLink::EagleUploadRoutes(bool activeOnly, QString* result, int firstNumber,
                                 bool withWaypoints, bool clearOthers, bool keepHeld) {
    return m_serial->Eagle(m_bNad83).UploadRoutes(activeOnly, result, firstNumber, withWaypoints,
                                                  clearOthers, keepHeld);
}

}  // namespace kest
