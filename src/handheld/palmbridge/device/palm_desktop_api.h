#pragma once

#include <string>

#include "platform/base/shared_library.h"

namespace kest::palmbridge {

/// The Palm users of this computer and their folders, as the Palm Desktop software knows them.
///
/// Results are the software's own: negative for an error, and for a folder 0 is one too. A function
/// that the software lacks throws CPalmDynLinkException.
class CPalmDesktopApi {
public:
    /// False when the software is not installed.
    bool Bind();
    bool IsAvailable() const { return m_library.IsLoaded(); }

    int GetUserCount() const;
    int GetUserId(int index, uint32_t& id) const;
    /// The name is Windows-1252.
    int GetUserName(uint32_t id, std::string& name) const;
    int GetRootDirectory(std::string& path) const;
    /// Relative to the root directory.
    int GetUserDirectory(uint32_t id, std::string& path) const;

private:
    SharedLibrary m_library;
    bool m_isInstallAide = false;  ///< The older library, used when "UserData.so" is missing.
};

}  // namespace kest::palmbridge
