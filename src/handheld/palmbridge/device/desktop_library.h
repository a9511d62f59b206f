#pragma once

#include <string_view>

#include "handheld/palmbridge/device/desktop_software.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/settings.h"
#include "platform/base/shared_library.h"

namespace kest::palmbridge {

inline bool LoadDesktopLibrary(SharedLibrary& library, std::string_view fileName) {
    const Path folder = ReadSetting(kDesktopSoftwareSetting, ProgramFolder().native());
    return library.LoadFile(ResolvePath(folder, fileName));
}

/// The function `name` of `library`; throws `Missing(reportedAs)` if that lacks it.
template <class Function, class Missing>
Function& RequireFunction(const SharedLibrary& library, const char* name, const char* reportedAs) {
    Function* function = nullptr;
    if (!library.Bind(name, function)) throw Missing(reportedAs);
    return *function;
}

}  // namespace kest::palmbridge
