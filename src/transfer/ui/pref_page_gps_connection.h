#pragma once

#include <optional>

#include "platform/ui/form.h"
#include "transfer/receiver/gps_connection.h"

namespace kest {

/// The preference page "GPS::Connection Settings". It starts from the preferences in force.
class CPrefPageGPSConnection final : public FormPage {
public:
    enum Id { kIdPort = 1024, kIdBaudRate = 1033, kIdSerial = 1479, kIdUsb = 1516 };

    CPrefPageGPSConnection();

    /// For the receiver page.
    void SetReceiver(const QString& receiverText);
    void SetBaudRate(int baudRate);

    /// Stores the page's values in the preferences.
    void WriteBack() const;

private:
    void ShowConnection();

    /// Follows each change of a control at once.
    GpsConnection m_connection = GpsConnection::FromPreferences();
    /// The user's connection type while the Zephra, which only has USB, holds it.
    std::optional<bool> m_usbBeforeZephra;
};

}  // namespace kest
