/*
 * Holds the one shared state of the receiver on USB, and lists the files of one kind in a folder.
 */
#include "gps/halvoren/usb_storage_state.h"

#include "platform/base/ascii.h"
#include "platform/base/paths.h"

namespace kest {

UsbStorageState& GetUsbStorage() {
    static UsbStorageState state;
    return state;
}

std::vector<std::string> ListDeviceFiles(const Path& folder, std::string_view extension) {
    std::vector<std::string> names = ListFolder(folder);
    std::erase_if(names, [&](const std::string& name) {
        // Only the name is lowered, so `extension` must come in small letters. Starting at 1
        // leaves out a file called just ".upt".
        return AsciiLower(name).find(extension, 1) == std::string::npos ||
               !FileExists(folder / name);
    });
    return names;
}

}  // namespace kest
