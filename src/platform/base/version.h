#pragma once

#include <cstdint>
#include <string>

namespace kest {

inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 5;
inline constexpr int kVersionBuild = 0;

/// As documents store it: 0x40500.
inline constexpr int32_t kVersionNumber = kVersionMajor << 16 | kVersionMinor << 8 | kVersionBuild;

inline constexpr char kProductName[] = "KEST!";

/// "4.5.0"; with an empty separator the "450" in the names of update packages.
inline std::string VersionText(const std::string& separator = ".") {
    return std::to_string(kVersionMajor) + separator + std::to_string(kVersionMinor) + separator +
           std::to_string(kVersionBuild);
}

}  // namespace kest
