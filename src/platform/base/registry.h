#pragma once

#include <optional>
#include <string>
#include <string_view>

// Values that installations of the program leave for one another. They live in the settings file.

namespace kest {

constexpr std::string_view kAppRegistryKey = "SOFTWARE\\Vellora Maps\\KEST! 4.0";

/// Stores a value under kAppRegistryKey, unless the name or the value is empty. Fails silently.
void WriteAppRegistryString(std::string_view name, std::string_view value);

/// Nothing when the value is missing or, with a terminator, longer than 1024 bytes.
std::optional<std::string> ReadRegistryString(std::string_view keyPath, std::string_view name);

}  // namespace kest
