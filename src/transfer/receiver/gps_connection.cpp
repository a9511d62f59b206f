#include "transfer/receiver/gps_connection.h"

#include <QDateTime>

#include "gps/link/gps_usb_link.h"
#include "gps/link/link_factory.h"
#include "gps/link/transfer_support.h"
#include "gps/suunto/gps_suunto_link.h"
#include "platform/base/scope_guard.h"
#include "prefs/kest_prefs.h"
#include "transfer/receiver/receiver_texts.h"
#include "transfer/receiver/zephra_gateway.h"

namespace kest {
namespace {

constexpr char kNoResponse[] = "No response. Check connection or restart GPS.";
constexpr char kCannotTest[] = "Selected receiver can't be tested but may still work.";

QString TestZephra() {
    CZephraGateway* zephra = CZephraGateway::Newest();
    if (!zephra) return kCannotTest;
    return zephra->TestConnection() ? "Zephra GPS is now connected." : zephra->GetLastError();
}

QString TestSuunto(CGpsSuuntoLink& link) {
    const int port = link.SearchOnPorts();
    if (port < 1) return "No response. Check connection to Suunto GPS.";
    link.GetSettings();
    return QString("OK: Suunto GPS device found on COM port %1").arg(port);
}

QString TestGarmin(CGpsLink& link) {
    const auto* usb = dynamic_cast<CGpsUSBLink*>(&link);
    if (usb && usb->GetGarminDrive()) {
        return "OK: Connected to Garmin " + usb->GetGarminDrive()->description;
    }
    int64_t time = 0;
    if (!link.GarminGetTime(time)) return kNoResponse;
    return "OK: UTC Time is " +
           QDateTime::fromSecsSinceEpoch(time, Qt::UTC).toString("MM/dd/yy,HH:mm:ss");
}

QString TestOpenLink(CGpsLink& link) {
    if (auto* suunto = dynamic_cast<CGpsSuuntoLink*>(&link)) return TestSuunto(*suunto);
    if (ReceiverIs(ReceiverMake::kGarmin)) return TestGarmin(link);
    QString answer;
    if (ReceiverIs(ReceiverMake::kHalvoren))
        return link.HalvorenGetVersion(&answer) ? "OK: " + answer : kNoResponse;
    if (ReceiverIs(ReceiverMake::kEagle))
        return link.EagleCheckLink(&answer) ? "OK: " + answer : kNoResponse;
    return kCannotTest;
}

}  // namespace

GpsConnection GpsConnection::FromPreferences() {
    const GpsSettingsPrefs& settings = Prefs().GPSSettings;
    return {ReceiverIsZephra() ? kZephraReceiverText : settings.Receiver, settings.Port,
            settings.BaudRate, settings.UseUSB != 0};
}

QString TestGpsConnection(const GpsConnection& connection) {
    const TransferScope scope;
    if (connection.IsZephra()) return TestZephra();

    // The links read the preferences, so those hold the values under test for a moment.
    GpsSettingsPrefs& settings = Prefs().GPSSettings;
    const ScopeGuard restore([&settings, stored = settings] { settings = stored; });
    settings.Receiver = connection.receiver;
    settings.Port = connection.port;
    settings.BaudRate = connection.baudRate;
    settings.UseUSB = connection.usb;

    const std::unique_ptr<CGpsLink> link = MakeGpsLink(true);
    if (link->OpenLink()) return TestOpenLink(*link);
    return connection.usb ? receiver_text::kNoUsbConnection
                          : "The COM port is in use by another application.";
}

}  // namespace kest
