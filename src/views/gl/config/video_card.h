#pragma once

#include <optional>
#include <string>

namespace kest {

/// The kernel driver and the bus id of the first display adapter, such as "i915 (8086:9A49)".
/// It needs no context.
std::optional<std::string> DescribeVideoCard();

}  // namespace kest
