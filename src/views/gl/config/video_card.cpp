/*
 * Reads the uevent file of each DRM card in turn and describes the first one that names a driver;
 * the bus id is optional, and nullopt means that no card named a driver.
 */
#include "views/gl/config/video_card.h"

#include <fstream>

#include "platform/base/paths.h"

namespace kest {

std::optional<std::string> DescribeVideoCard() {
    const Path adapters = "/sys/class/drm";
    for (const std::string& card : ListFolder(adapters, "card?")) {
        std::ifstream properties(adapters / card / "device/uevent");
        std::string driver;
        std::string busId;
        for (std::string line; std::getline(properties, line);) {
            // Without an equals sign, find gives npos, and adding 1 wraps to 0, so the value is
            // the whole line.
            const std::string value = line.substr(line.find('=') + 1);
            if (line.starts_with("DRIVER=")) driver = value;
            if (line.starts_with("PCI_ID=")) busId = " (" + value + ")";
        }
        if (!driver.empty()) return driver + busId;
    }
    return std::nullopt;
}

}  // namespace kest
