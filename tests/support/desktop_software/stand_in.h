#pragma once

// The stand-ins all work on the folder of the setting "Palmbridge/LibraryFolder":
//
//     Palm/<user>/    a Palm user
//     PocketPC/       the root of the Pocket PC; without it, none answers
//     free            the Pocket PC's free bytes, if they are limited
//     unplug-after    the bytes that can be read before the connection breaks

#include <cstring>

#include "handheld/palmbridge/device/desktop_software.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"

namespace kest::palmbridge {

inline Path StandInFolder() { return ReadSetting(kDesktopSoftwareSetting); }

inline Path PalmRoot() { return StandInFolder() / "Palm"; }

/// A user's id is this plus the user's index.
inline constexpr uint32_t kFirstUserId = 7000;

/// Empty for an unknown id.
inline std::string PalmUser(uint32_t id) {
    const std::vector<std::string> users = ListFolder(PalmRoot());
    return id - kFirstUserId < users.size() ? users[id - kFirstUserId] : "";
}

/// Returns the length of the text, or -1 if it is empty or does not fit.
template <class Size>
int GiveText(const std::string& text, char* buffer, Size* size) {
    if (text.empty() || std::ssize(text) >= *size) return -1;
    std::strcpy(buffer, text.c_str());
    return *size = static_cast<Size>(text.size());
}

}  // namespace kest::palmbridge
