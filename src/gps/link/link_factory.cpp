#include "gps/link/link_factory.h"

#include "gps/link/gps_usb_link.h"
#include "gps/suunto/gps_suunto_link.h"
#include "prefs/kest_prefs.h"

namespace kest {

std::unique_ptr<CGpsLink> MakeGpsLink(bool nad83) {
    const GpsSettingsPrefs& settings = Prefs().GPSSettings;
    std::unique_ptr<CGpsLink> link;
    if (ReceiverIs(ReceiverMake::kSuunto)) {
        link = std::make_unique<CGpsSuuntoLink>();
    } else if (settings.UseUSB) {
        link = std::make_unique<CGpsUSBLink>();
    } else {
        link = std::make_unique<CGpsLink>();
    }
    link->m_nPort = settings.Port;
    link->m_nBaudRate = settings.BaudRate;
    link->m_bNad83 = nad83;
    return link;
}

}  // namespace kest
