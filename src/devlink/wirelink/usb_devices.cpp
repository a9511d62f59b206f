/*
 * Finds the terminal node of a USB device from a configured path and adds its serial number, read
 * from sysfs or else taken from the configuration.
 */
#include "devlink/wirelink/usb_devices.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/base/ascii.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"

namespace kest::wirelink {

namespace {

std::string Configured(const char* variable, std::string_view setting) {
    // A variable that is set but empty still hides the setting, and FindUsbDevice then finds no
    // device.
    const char* value = std::getenv(variable);
    return value ? value : ReadSetting(setting);
}

/// The last name of `pattern` may hold wildcards.
Path FirstPresent(const Path& pattern) {
    std::error_code error;
    // A name that exists just as it is written wins, even if it holds wildcard characters.
    if (std::filesystem::exists(pattern, error)) return pattern;
    for (const std::string& name : ListFolder(pattern.parent_path(), pattern.filename().native()))
        if (std::filesystem::exists(pattern.parent_path() / name, error))
            return pattern.parent_path() / name;
    return {};
}

/// The serial number of the USB device that a terminal belongs to.
std::string ReadUsbSerialNumber(const Path& node) {
    std::error_code error;
    // Links are resolved first, because sysfs goes by the kernel's name: a link to /dev/ttyACM0
    // leads to /sys/class/tty/ttyACM0.
    const Path terminal = "/sys/class/tty" / std::filesystem::canonical(node, error).filename();
    // Climbs from the terminal's interface to the USB device above it, whose folder is the one
    // with idVendor. A failed lookup leaves the path empty, and the loop then does not run.
    for (Path folder = std::filesystem::canonical(terminal / "device", error);
         folder.has_relative_path(); folder = folder.parent_path()) {
        if (FileExists(folder / "idVendor"))
            return std::string(Trim(ReadTextFile(folder / "serial").value_or("")));
    }
    return {};
}

}  // namespace

std::optional<UsbDevice> FindUsbDevice(UsbKind kind) {
    const std::string pattern = kind == UsbKind::CeLink
                                    ? Configured("KEST_CE_LINK_DEVICE", "Handheld/CeLinkDevice")
                                    : Configured("KEST_HANDHELD_DEVICE", "Handheld/Device");
    UsbDevice device{pattern.empty() ? Path() : FirstPresent(pattern)};
    if (device.node.empty()) return std::nullopt;
    device.serialNumber = ReadUsbSerialNumber(device.node);
    if (device.serialNumber.empty())
        device.serialNumber = Configured("KEST_HANDHELD_SERIAL", "Handheld/SerialNumber");
    return device;
}

}  // namespace kest::wirelink
