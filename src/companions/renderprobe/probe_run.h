#pragma once

#include "platform/base/process.h"

namespace kest::renderprobe {

/// Finds the display's formats, tries the best, and records the outcome in the configuration file
/// of the data folder; without any format there is no such file afterwards. It shows nothing,
/// unless an argument contains "test": then it also writes a log for the publisher's support.
void RunProbe(const Arguments& arguments);

}  // namespace kest::renderprobe
