#include "devlink/wirelink/device_path.h"

#include "devlink/wirelink/text_scanner.h"
#include "platform/base/number_text.h"

namespace kest::wirelink {

namespace {

using enum ConnectionType;

constexpr size_t kMaxHostLength = 1023;
constexpr uint32_t kSerialQueueSize = 10000;
constexpr uint32_t kUsbQueueSize = 131072;
constexpr uint32_t kUsbBaudRate = 115200;
constexpr uint16_t kUsbComNumber = 7;

// The service listens for a device on one of these ports plus the device's number.
constexpr int kSerialServerPort = 2000;
constexpr int kUsbSerialServerPort = 3000;
constexpr int kBluetoothServerPort = 4000;
constexpr int kMassDeviceServerPort = 5000;

ConnectionDescriptor Defaults(ConnectionType type, UsbKind kind) {
    ConnectionDescriptor descriptor{.type = type, .usbKind = kind};
    if (kind != UsbKind::None) {
        descriptor.comNumber = kUsbComNumber;
        descriptor.baudRate = kUsbBaudRate;
        descriptor.queueSize = kUsbQueueSize;
    } else if (type != TcpClient && type != TcpServer) {
        descriptor.queueSize = kSerialQueueSize;
    }
    return descriptor;
}

bool ScanSerialSettings(TextScanner& in, ConnectionDescriptor& d, bool needsFlow) {
    if (!in.Scan(d.comNumber, "/", d.baudRate, "/", d.dataBits, "/", d.stopBits, "/", d.parity))
        return false;
    if (!in.Scan("/", d.flowControl) && needsFlow) return false;
    if (d.flowControl == '0') d.flowControl = 'N';
    if (d.flowControl == '1') d.flowControl = 'H';
    return true;
}

std::string FormatSerialSettings(const ConnectionDescriptor& d) {
    return StringPrintf("%hu/%u/%hu/%f/%c/%c", d.comNumber, d.baudRate, d.dataBits, d.stopBits,
                        d.parity, d.flowControl);
}

/// What follows the fixed beginning of a path.
enum class Fields { Nothing, Com, Port, PortAndCom, Settings, PortAndSettings, HostAndPort };

struct Pattern {
    const char* prefix;
    Fields fields;
    ConnectionType type;
    UsbKind kind = UsbKind::None;
};

constexpr Pattern kPatterns[] = {
    {"/dev/serial/", Fields::Settings, Serial},
    {"/dev/BT/", Fields::Com, Serial},
    {"/dev/usbser/", Fields::Com, UsbDevice, UsbKind::SerialPort},
    {"/dev/wceusbsh", Fields::Nothing, UsbDevice, UsbKind::CeLink},
    {"/dev/usbmud", Fields::Nothing, UsbDevice, UsbKind::MassDevice},
    {"/dev/server/", Fields::Port, TcpServer},
    {"/dev/server/serial/", Fields::PortAndSettings, SerialServer},
    {"/dev/server/USBSER/", Fields::PortAndCom, UsbServer, UsbKind::SerialPort},
    {"/dev/server/WCEUSBSH/", Fields::Port, UsbServer, UsbKind::CeLink},
    {"/dev/server/USBMUD/", Fields::Port, UsbServer, UsbKind::MassDevice},
    {"/dev/server/BT/", Fields::PortAndCom, BluetoothServer},
    {"/dev/client/", Fields::HostAndPort, TcpClient},
};

bool ScanFields(std::string_view text, Fields fields, ConnectionDescriptor& d) {
    TextScanner in(text);
    switch (fields) {
    case Fields::Com:
        return in.Scan(d.comNumber);
    case Fields::Port:
        return in.Scan(d.tcpPort);
    case Fields::PortAndCom:
        return in.Scan(d.tcpPort, "/", d.comNumber);
    case Fields::Settings:
        return ScanSerialSettings(in, d, false);
    case Fields::PortAndSettings:
        return in.Scan(d.tcpPort, "/") && ScanSerialSettings(in, d, true);
    case Fields::HostAndPort:
        return in.Scan(TextUntil{d.host, "/"}, "/", d.tcpPort) && d.host.size() <= kMaxHostLength;
    default:
        return text.empty();
    }
}

std::string FormatFields(Fields fields, const ConnectionDescriptor& d) {
    const std::string port = std::to_string(d.tcpPort), com = std::to_string(d.comNumber);
    switch (fields) {
    case Fields::Com:
        return com;
    case Fields::Port:
        return port;
    case Fields::PortAndCom:
        return port + "/" + com;
    case Fields::Settings:
        return FormatSerialSettings(d);
    case Fields::PortAndSettings:
        return port + "/" + FormatSerialSettings(d);
    case Fields::HostAndPort:
        return d.host + "/" + port;
    default:
        return {};
    }
}

}  // namespace

ConnectionDescriptor ParseDevicePath(std::string_view path) {
    for (const Pattern& pattern : kPatterns) {
        const std::string_view prefix = pattern.prefix;
        ConnectionDescriptor descriptor = Defaults(pattern.type, pattern.kind);
        if (path.starts_with(prefix) &&
            ScanFields(path.substr(prefix.size()), pattern.fields, descriptor))
            return descriptor;
    }
    return {};
}

std::string CanonicalDevicePath(const ConnectionDescriptor& descriptor) {
    for (const Pattern& pattern : kPatterns)
        if (pattern.type == descriptor.type && pattern.kind == descriptor.usbKind)
            return pattern.prefix + FormatFields(pattern.fields, descriptor);
    return "Unknown";
}

std::string ClientDevicePath(std::string_view host, uint16_t port) {
    return "/dev/client/" + std::string(host) + "/" + std::to_string(port);
}

std::optional<LinkRoute> ResolveLinkName(std::string_view name, std::string_view host) {
    if (name.starts_with("WCEUSBSH"))
        return LinkRoute{1, "/dev/wceusbsh",
                         StringPrintf("/dev/server/WCEUSBSH/%d", kUsbSerialServerPort)};
    if (name.starts_with("USBMUD"))
        return LinkRoute{1, "/dev/usbmud",
                         StringPrintf("/dev/server/USBMUD/%d", kMassDeviceServerPort)};

    uint16_t n = 0;
    const auto isNumbered = [&](const char* prefix) { return ScanText(name, prefix, n) && n != 0; };
    if (isNumbered(""))
        return LinkRoute{n, ClientDevicePath(host, n), StringPrintf("/dev/server/%hu", n)};
    if (isNumbered("COM")) {
        const std::string settings(name.substr(std::string_view("COM").size()));
        return LinkRoute{
            n, "/dev/serial/" + settings,
            StringPrintf("/dev/server/serial/%d/%s", kSerialServerPort + n, settings.c_str())};
    }
    if (isNumbered("USBSER")) {
        return LinkRoute{n, StringPrintf("/dev/usbser/%hu", n),
                         StringPrintf("/dev/server/USBSER/%d/%hu", kUsbSerialServerPort + n, n)};
    }
    if (isNumbered("BT")) {
        return LinkRoute{n, StringPrintf("/dev/BT/%hu", n),
                         StringPrintf("/dev/server/BT/%d/%hu", kBluetoothServerPort + n, n)};
    }
    return std::nullopt;
}

}  // namespace kest::wirelink
