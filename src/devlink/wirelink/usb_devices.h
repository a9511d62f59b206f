#pragma once

#include <optional>
#include <string>

#include "devlink/wirelink/device_path.h"
#include "platform/base/types.h"

namespace kest::wirelink {

struct UsbDevice {
    Path node;
    std::string serialNumber;  ///< Empty when it is not known.
};

/// The first present device of the kind MassDevice (the handheld) or CeLink. Which node that is
/// comes from the environment or the settings; see docs/settings.md.
std::optional<UsbDevice> FindUsbDevice(UsbKind kind);

}  // namespace kest::wirelink
