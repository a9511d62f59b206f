#pragma once

// A link has three names: the short link name that callers give ("USBMUD", "COM3/4800/8/1/N",
// "7004"), a device path, and the descriptor that a transport is opened with. Device paths begin
// with "/dev/", but they are a grammar of our own and never name a file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kest::wirelink {

enum class ConnectionType : uint32_t {
    None,
    TcpClient,
    Serial,
    TcpServer,
    SerialServer,
    UsbServer,
    BluetoothServer,
    UsbDevice,
};

enum class UsbKind : uint32_t { None, SerialPort, CeLink, MassDevice };

struct ConnectionDescriptor {
    ConnectionType type = ConnectionType::None;
    uint16_t tcpPort = 1000;
    uint16_t comNumber = 1;
    std::string host = "localhost";
    uint32_t queueSize = 0;  ///< In bytes, for each direction.
    uint32_t baudRate = 9600;
    uint16_t dataBits = 8;
    double stopBits = 1.0;
    char parity = 'N';       ///< N, O, E, M or S.
    char flowControl = 'N';  ///< H for a hardware handshake.
    UsbKind usbKind = UsbKind::None;

    std::string DeviceName() const { return "COM" + std::to_string(comNumber); }

    bool operator==(const ConnectionDescriptor&) const = default;
};

/// The type is None when the path fits no pattern.
ConnectionDescriptor ParseDevicePath(std::string_view path);
/// The path that parses back into `descriptor`; "Unknown" for none.
std::string CanonicalDevicePath(const ConnectionDescriptor& descriptor);

/// The two ways to a link.
struct LinkRoute {
    uint32_t handle = 0;
    std::string directPath;
    std::string serverPath;  ///< What the data-manager service is asked to serve.
};

/// Empty for an unknown name, and for one whose number is missing or 0.
std::optional<LinkRoute> ResolveLinkName(std::string_view name, std::string_view host);
std::string ClientDevicePath(std::string_view host, uint16_t port);

}  // namespace kest::wirelink
