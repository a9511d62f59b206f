/*
 * Reads the GPS connection from the preferences, and tests a given one, with the result as a line
 * for the user. A Zephra is tested through its newest gateway, and the settings stay untouched.
 * For any other receiver the values go into the shared preferences, a link is made and opened
 * under them, and an open link is asked to identify the receiver where its traits allow that.
 */
#include "transfer/receiver/gps_connection.h"

#include <memory>

#include "gps/link/link_factory.h"
#include "gps/link/transfer_support.h"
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

QString TestOpenLink(CGpsLink& link) {
    // An open port alone does not show that a receiver answers, so one that never identifies
    // itself gets the neutral text instead of a failure.
    if (GetReceiverTraits().identification == Identification::kNever) return kCannotTest;
    QString answer;
    if (link.Identify(&answer)) return "OK: " + answer;
    return ReceiverIs(ReceiverMake::kSuunto) ? "No response. Check connection to Suunto GPS."
                                             : kNoResponse;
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
    // The copy is taken before the first assignment and put back on every return. The link is
    // declared later and so destroyed earlier, while the values under test are still in place.
    const ScopeGuard restore([&settings, stored = settings] { settings = stored; });
    settings.Receiver = connection.receiver;
    settings.Port = connection.port;
    settings.BaudRate = connection.baudRate;
    settings.UseUSB = connection.usb;

    const std::unique_ptr<CGpsLink> link = MakeGpsLink(true);
    if (link->OpenLink()) return TestOpenLink(*link);
    if (connection.usb) return receiver_text::kNoUsbConnection;
    return link->PortIsMissing() ? kNoResponse : "The COM port is in use by another application.";
}

}  // namespace kest
