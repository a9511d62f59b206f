/*
 * Builds an unopened link of the type that the preferences call for. Both public functions end in
 * one template, which sets the port, baud rate and datum flag before it hands the link over.
 */
#include "gps/link/link_factory.h"

#include "gps/link/gps_usb_link.h"
#include "gps/suunto/gps_suunto_link.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

template <class Link>
std::unique_ptr<Link> MakeLink(bool nad83) {
    const GpsSettingsPrefs& settings = Prefs().GPSSettings;
    auto link = std::make_unique<Link>();
    link->m_nPort = settings.Port;
    link->m_nBaudRate = settings.BaudRate;
    link->m_bNad83 = nad83;
    return link;
}

}  // namespace

std::unique_ptr<CGpsLink> MakeGpsLink(bool nad83) {
    // Comes before the USB test, so UseUSB makes no difference here.
    if (ReceiverIs(ReceiverMake::kSuunto)) return MakeSuuntoLink(nad83);
    if (Prefs().GPSSettings.UseUSB) return MakeLink<CGpsUSBLink>(nad83);
    return MakeLink<CGpsLink>(nad83);
}

std::unique_ptr<CGpsSuuntoLink> MakeSuuntoLink(bool nad83) {
    return MakeLink<CGpsSuuntoLink>(nad83);
}

}  // namespace kest
