/*
 * Opens and closes a USB link by trying what the chosen make of receiver offers. A Garmin is first
 * tried over its packet channel and then as a drive, while for a Halvoren it is enough that its
 * drive is found.
 */
#include "gps/link/gps_usb_link.h"

#include "gps/garmin/garmin_usb.h"
#include "gps/garmin/garmin_usb_channel.h"
#include "gps/halvoren/halvoren_storage.h"
#include "gps/halvoren/usb_storage_state.h"
#include "prefs/kest_prefs.h"

namespace kest {

struct CGpsUSBLink::Usb {
    // Members are built in the order of their declaration, so channel must stay above garmin,
    // which is constructed from it.
    explicit Usb(CTrafficLog& log) : channel(log), garmin(channel, log), halvoren(log) {}

    CGarminUsbChannel channel;
    CGarminUsb garmin;
    CHalvorenStorage halvoren;
};

CGpsUSBLink::CGpsUSBLink() : m_usb(std::make_unique<Usb>(m_log)) {
    static_cast<UsbStorageFiles&>(GetUsbStorage()) = {};
}

CGpsUSBLink::~CGpsUSBLink() = default;

bool CGpsUSBLink::OpenLink() {
    if (!Prefs().GPSSettings.UseUSB) return false;
    CloseLink();
    // Drops the drive of an earlier open, which GetGarminDrive would otherwise still report after
    // the packet channel opens.
    m_garminDrive.reset();
    m_log.LogSettings("USB Link");
    if (!ReceiverIs(ReceiverMake::kGarmin))
        return ReceiverIs(ReceiverMake::kHalvoren) && CHalvorenStorage::FindDrive();
    if (m_usb->channel.Open()) return true;
    m_garminDrive = FindGarminDrive();
    return m_garminDrive.has_value();
}

bool CGpsUSBLink::CloseLink() {
    m_usb->channel.Close();
    return CGpsLink::CloseLink();
}

CGarminProtocol& CGpsUSBLink::Garmin() { return m_usb->garmin; }
CHalvorenProtocol& CGpsUSBLink::Halvoren() { return m_usb->halvoren; }

}  // namespace kest
