#pragma once

#include "devlink/wirelink/device_path.h"
#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::wirelink {

/// Opens a terminal device, non-blocking and raw, with the line settings of `descriptor` and DTR
/// raised. An `exclusive` one is locked against others who ask the same. Sets the last error.
UniqueFd OpenTty(const Path& device, const ConnectionDescriptor& descriptor, bool exclusive);

/// A port without modem lines ignores it.
void SetDtr(int tty, bool on);

/// Drops what has arrived. Output is left alone: the last byte written may still be on its way.
void PurgeInput(int tty);

}  // namespace kest::wirelink
