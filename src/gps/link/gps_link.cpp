#include "gps/link/gps_link.h"

#include "gps/eagle/eagle_protocol.h"
#include "gps/garmin/garmin_serial.h"
#include "gps/halvoren/halvoren_serial.h"
#include "gps/link/serial_channel.h"
#include "prefs/kest_prefs.h"

namespace kest {

namespace {

struct MakeName {
    const char* name;
    ReceiverMake make;
};

/// The receiver's make is the first of these that its name contains.
constexpr MakeName kMakeNames[] = {
    {"Garmin", ReceiverMake::kGarmin}, {"Halvoren", ReceiverMake::kHalvoren},
    {"Eagle", ReceiverMake::kEagle},   {"Suunto", ReceiverMake::kSuunto},
    {"NMEA", ReceiverMake::kNmea},
};

}  // namespace

ReceiverMake GetReceiverMake() {
    const QString& receiver = Prefs().GPSSettings.Receiver;
    for (const auto& [name, make] : kMakeNames) {
        if (receiver.contains(name)) return make;
    }
    return ReceiverMake::kNone;
}

bool ReceiverSendsGll() { return Prefs().GPSSettings.Receiver.contains("$GPGLL"); }

bool ReceiverIsZephra() {
    constexpr int kZephraProtocol = 100;
    return ReceiverIs(ReceiverMake::kHalvoren) &&
           Prefs().GPSSettings.ProtocolCode == kZephraProtocol;
}

struct CGpsLink::Serial {
    explicit Serial(CTrafficLog& log) : channel(log) {}

    CEagleProtocol Eagle(bool nad83) { return {channel, nad83}; }

    CSerialChannel channel;
    CGarminSerial garmin{channel};
    CHalvorenSerial halvoren{channel};
};

CGpsLink::CGpsLink() : m_serial(std::make_unique<Serial>(m_log)) {}

CGpsLink::~CGpsLink() { CGpsLink::CloseLink(); }

bool CGpsLink::OpenLink() {
    CloseLink();
    m_log.LogSettings("Serial Link");
    // A plain NMEA receiver only talks.
    if (!m_serial->channel.Open(m_nPort, m_nBaudRate, ReceiverIs(ReceiverMake::kNmea)))
        return false;
    return !ReceiverIs(ReceiverMake::kHalvoren) || m_serial->halvoren.Wake();
}

bool CGpsLink::CloseLink() {
    m_log.FlushLog();
    m_serial->channel.Close();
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

bool CGpsLink::GarminDownloadTracks(QString* result, bool asWaypoints, bool asRoutes) {
    return Garmin().Download(GarminCommand::SendTracks, {asWaypoints, asRoutes}, result, m_bNad83);
}

bool CGpsLink::GarminUploadWaypoints(bool selectedOnly, QString* result) {
    return Garmin().UploadWaypoints(selectedOnly, result, m_bNad83);
}

bool CGpsLink::GarminUploadRoutes(bool activeOnly, QString* result) {
    return Garmin().UploadRoutes(activeOnly, result, m_bNad83);
}

bool CGpsLink::HalvorenGetVersion(QString* version) { return Halvoren().GetVersion(version); }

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

bool CGpsLink::EagleCheckLink(QString* session) {
    return m_serial->Eagle(m_bNad83).CheckLink(session);
}

bool CGpsLink::EagleGetUnitInfo(EagleUnitInfo& info) {
    const std::optional<EagleUnitInfo> received = m_serial->Eagle(m_bNad83).GetUnitInfo();
    if (received) info = *received;
    return received.has_value();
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
                                    bool clearOthers) {
    return m_serial->Eagle(m_bNad83).UploadWaypoints(selectedOnly, result, firstNumber,
                                                     clearOthers);
}

bool CGpsLink::EagleUploadRoutes(bool activeOnly, QString* result, int firstNumber,
                                 bool withWaypoints, bool clearOthers) {
    return m_serial->Eagle(m_bNad83).UploadRoutes(activeOnly, result, firstNumber, withWaypoints,
                                                  clearOthers);
}

}  // namespace kest
