#pragma once

#include "platform/base/types.h"

namespace kest {

/// The device behind "COM" `number`: the setting Ports/COM<number>, or else /dev/ttyS<number - 1>.
/// Empty for a number below 1.
Path PortDevice(int number);

}  // namespace kest
