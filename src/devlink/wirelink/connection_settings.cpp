#include "devlink/wirelink/connection_settings.h"

#include <string>

#include "devlink/wirelink/device_path.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest::wirelink {

namespace {

constexpr std::string_view kParityLetters = "NEOMS";
constexpr uint32_t kHasComNumber = 1;
constexpr uint32_t kHasAllSettings = 0x3F;

hlvSConnectionSettings SerialSettings(const ConnectionDescriptor& d) {
    const size_t parity = kParityLetters.find(d.parity);
    return {.serverPort = d.tcpPort,
            .type = LinkType::Serial,
            .flags = kHasAllSettings,
            .comNumber = d.comNumber,
            .dataBits = d.dataBits,
            .parity = static_cast<uint8_t>(parity == std::string_view::npos ? 0 : parity),
            .stopBits =
                static_cast<uint16_t>(d.stopBits >= 0 && d.stopBits <= UINT16_MAX ? d.stopBits : 0),
            .baudRate = d.baudRate,
            .flowControl = d.flowControl};
}

}  // namespace

hlvSConnectionSettings ParseConnectionSettings(std::string_view serverPath, std::string_view name) {
    const ConnectionDescriptor d = ParseDevicePath(serverPath);
    hlvSConnectionSettings settings;
    if (d.type == ConnectionType::TcpServer || d.type == ConnectionType::SerialServer) {
        settings = {.serverPort = d.tcpPort, .type = LinkType::Tcp};
        if (d.type == ConnectionType::SerialServer) settings = SerialSettings(d);
        SetFieldText(settings.name, name);
    } else if (d.type == ConnectionType::BluetoothServer) {
        settings = {{}, d.tcpPort, LinkType::Bluetooth, kHasComNumber, d.comNumber};
    } else if (d.type == ConnectionType::UsbServer && d.usbKind == UsbKind::SerialPort) {
        settings = {{}, d.tcpPort, LinkType::Usb, kHasComNumber, d.comNumber};
    } else if (d.type == ConnectionType::UsbServer && d.usbKind == UsbKind::CeLink) {
        settings = {{}, d.tcpPort, LinkType::Usb};
    }
    return settings;
}

const char* zrCAPIGetConnectionString(const hlvSConnectionSettings* s) {
    thread_local std::string linkName;
    switch (s ? s->type : LinkType::None) {
    case LinkType::Serial:
        linkName = StringPrintf("COM%u/%u/%hu/%.1f/%c/%c", s->comNumber, s->baudRate, s->dataBits,
                                static_cast<double>(s->stopBits),
                                kParityLetters[s->parity < kParityLetters.size() ? s->parity : 0],
                                s->flowControl);
        break;
    case LinkType::Usb:
        linkName = s->flags & kHasComNumber ? StringPrintf("USBSER%u", s->comNumber) : "WCEUSBSH";
        break;
    case LinkType::Bluetooth:
        linkName = StringPrintf("BT%u", s->comNumber);
        break;
    case LinkType::Tcp:
        linkName = std::to_string(s->serverPort);
        break;
    default:
        break;
    }
    return linkName.c_str();
}

}  // namespace kest::wirelink
