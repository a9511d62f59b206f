/*
 * Edits a private copy of the connection settings, which reaches the preferences only through
 * WriteBack. Control changes go into the copy at once, and ShowConnection carries the copy back to
 * the controls and settles which of them are enabled. The receiver page's two setters end in that
 * same refresh.
 */
#include "transfer/ui/pref_page_gps_connection.h"

#include <utility>

#include "prefs/kest_prefs.h"
#include "transfer/ui/receiver_panel.h"

namespace kest {
namespace {

constexpr int kHighestPort = 99;

}  // namespace

CPrefPageGPSConnection::CPrefPageGPSConnection() {
    auto* port = WithId(kIdPort, new QComboBox);
    for (int number = 1; number <= kHighestPort; ++number) port->addItem(QString::number(number));
    auto* baudRate = WithId(kIdBaudRate, new QComboBox);
    baudRate->addItems({"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                        "38400", "56000", "57600", "115200", "128000"});
    QLayout* serialSettings = Fields({{"&COM port number:", port}, {"&Baud rate:", baudRate}});

    SetContent(
        Column({Group("Your GPS receiver is connected to a",
                      Column({RadioButton(kIdSerial, "&Serial Port", m_connection.usb, false),
                              Row({Space{22}, serialSettings, kStretch}),
                              RadioButton(kIdUsb, "&USB Port", m_connection.usb, true)})),
                new CConnectionTester([this] { return m_connection; }), kStretch}));

    // These lists are not bound to fields, so their text is converted by hand. The lambdas copy
    // the pointers because they run after the constructor's locals are gone.
    OnChange({kIdPort}, [=, this] { m_connection.port = port->currentText().toInt(); });
    OnChange({kIdBaudRate}, [=, this] { m_connection.baudRate = baudRate->currentText().toInt(); });
    OnChange({kIdSerial, kIdUsb}, [this] {
        // The clicked button must reach m_connection first, or ShowConnection would set the
        // buttons back to the old type.
        UpdateFields();
        ShowConnection();
    });
    ShowConnection();
}

void CPrefPageGPSConnection::SetReceiver(const QString& receiverText) {
    m_connection.receiver = receiverText;
    ShowConnection();
}

void CPrefPageGPSConnection::SetBaudRate(int baudRate) {
    m_connection.baudRate = baudRate;
    ShowConnection();
}

void CPrefPageGPSConnection::ShowConnection() {
    if (m_connection.IsZephra()) {
        // Saved only once, since later calls find usb already forced to true. For example, a
        // serial user's false is saved, survives a following SetBaudRate, and comes back when
        // another receiver is set.
        if (!m_usbBeforeZephra) m_usbBeforeZephra = m_connection.usb;
        m_connection.usb = true;
    } else if (m_usbBeforeZephra) {
        // The exchange also empties the saved value, so that the next forced switch saves the type
        // chosen by then.
        m_connection.usb = *std::exchange(m_usbBeforeZephra, std::nullopt);
    }
    UpdateControls();
    SetText(kIdPort, QString::number(m_connection.port));
    SetText(kIdBaudRate, QString::number(m_connection.baudRate));
    EnableControls({kIdSerial, kIdUsb}, !m_connection.IsZephra());
    EnableControls({kIdPort, kIdBaudRate}, !m_connection.usb);
}

void CPrefPageGPSConnection::WriteBack() const {
    GpsSettingsPrefs& settings = Prefs().GPSSettings;
    settings.Port = m_connection.port;
    settings.BaudRate = m_connection.baudRate;
    settings.UseUSB = m_connection.usb;
}

}  // namespace kest
