#pragma once

#include <memory>
#include <optional>

#include "gps/garmin/garmin_drive.h"
#include "gps/link/gps_link.h"

namespace kest {

/// A link to a receiver on USB: a Garmin that speaks its packet protocol, a Garmin that shows as a
/// drive, or the drive of a Halvoren Roventa (see UsbStorageState).
class CGpsUSBLink final : public CGpsLink {
public:
    /// Puts the file names and modes of GetUsbStorage() back to their start values.
    CGpsUSBLink();
    ~CGpsUSBLink() override;

    /// False unless the preferences ask for USB and for one of the two makes.
    bool OpenLink() override;
    bool CloseLink() override;

    const std::optional<GarminDrive>& GetGarminDrive() const override { return m_garminDrive; }

private:
    struct Usb;

    CGarminProtocol& Garmin() override;
    CHalvorenProtocol& Halvoren() override;

    std::unique_ptr<Usb> m_usb;
    std::optional<GarminDrive> m_garminDrive;
};

}  // namespace kest
