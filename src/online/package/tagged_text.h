#pragma once

// The texts inside an update package look like XML but are only ever searched, never parsed.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kest {

/// What an element without text reads as, so that it counts as present.
inline constexpr std::string_view kEmptyElementText = " ";

/// The text of the first element `name`, as written; empty when there is none.
std::string_view GetElementText(std::string_view text, std::string_view name);

/// The texts of all elements `name`, in order.
std::vector<std::string_view> GetElementTexts(std::string_view text, std::string_view name);

/// The decimal number that the element's text starts with, or 0.
int64_t GetElementNumber(std::string_view text, std::string_view name);

}  // namespace kest
