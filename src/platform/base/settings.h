#pragma once

// What an installation decides, in one INI file per user; docs/settings.md lists the keys.
//
// A key is "Section/Name", without regard to case. Values are bytes: UTF-8 text or host paths.
// Every call goes to the file, so all threads and programs see the same values; keep the result
// rather than asking in a loop.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace kest {

Path SettingsPath();

std::optional<std::string> FindSetting(std::string_view key);
std::string ReadSetting(std::string_view key, std::string_view fallback = {});
/// Decimal, or hexadecimal after "0x". `fallback` also stands for a value that is no number.
int32_t ReadIntSetting(std::string_view key, int32_t fallback);
/// A list is a key that is given once for each element.
std::vector<std::string> ReadListSetting(std::string_view key);

/// These keep the file's other lines and comments. On failure they leave it as it was.
bool WriteSetting(std::string_view key, std::string_view value);
bool WriteListSetting(std::string_view key, const std::vector<std::string>& values);
bool RemoveSetting(std::string_view key);

/// The key that stands for a machine-wide registry value, such as "MyMapsFolder" under
/// "SOFTWARE\Vellora Maps\KEST! 4.0": `FindSetting(RegistryKey(path, name))`.
std::string RegistryKey(std::string_view keyPath, std::string_view valueName);

}  // namespace kest
