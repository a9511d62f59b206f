/*
 * Maps a COM number to its device, a non-empty setting going before the default, where COM1 is
 * /dev/ttyS0.
 */
#include "platform/base/ports.h"

#include "platform/base/settings.h"

namespace kest {

Path PortDevice(int number) {
    if (number < 1) return {};
    const std::string device = ReadSetting("Ports/COM" + std::to_string(number));
    return device.empty() ? "/dev/ttyS" + std::to_string(number - 1) : device;
}

}  // namespace kest
