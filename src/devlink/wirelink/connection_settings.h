#pragma once

#include <cstdint>
#include <string_view>

namespace kest::wirelink {

enum class LinkType : uint32_t { None = 0, Serial = 1, Usb = 2, Bluetooth = 4, Tcp = 32 };

/// One device that the data-manager service serves.
struct hlvSConnectionSettings {
    char name[50] = {};
    uint16_t serverPort = 0;
    LinkType type = LinkType::None;
    uint32_t flags = 0;  ///< Bit 0: a USB link is a serial port; any other link has its settings.
    uint16_t comNumber = 0;
    uint16_t dataBits = 0;
    uint8_t parity = 0;  ///< 0 to 4: none, even, odd, mark, space.
    uint16_t stopBits = 0;
    uint32_t baudRate = 0;
    char flowControl = 0;
};

/// The record for one line of the service's device list.
hlvSConnectionSettings ParseConnectionSettings(std::string_view serverPath, std::string_view name);

/// The link name for a record, valid until the calling thread's next call. A record of no known
/// type gives the previous answer again.
extern "C" const char* zrCAPIGetConnectionString(const hlvSConnectionSettings* settings);

}  // namespace kest::wirelink
