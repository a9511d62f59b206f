/*
 * Registry-style values live in the settings file: both functions build a settings key from key
 * path and value name, so what one stores the other can find.
 */
#include "platform/base/registry.h"

#include "platform/base/settings.h"

namespace kest {

void WriteAppRegistryString(std::string_view name, std::string_view value) {
    if (!name.empty() && !value.empty()) WriteSetting(RegistryKey(kAppRegistryKey, name), value);
}

std::optional<std::string> ReadRegistryString(std::string_view keyPath, std::string_view name) {
    constexpr size_t kBufferSize = 1024;
    if (keyPath.empty() || name.empty()) return std::nullopt;
    std::optional<std::string> value = FindSetting(RegistryKey(keyPath, name));
    // 1023 bytes pass; 1024 leave no room for a terminator.
    if (value && value->size() >= kBufferSize) return std::nullopt;
    return value;
}

}  // namespace kest
