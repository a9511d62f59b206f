#include "handheld/palmbridge/device/palm_desktop_api.h"

#include "handheld/palmbridge/device/desktop_library.h"
#include "handheld/palmbridge/errors.h"
#include "platform/base/text_encoding.h"

// Both libraries' missing functions are reported under the name that "UserData.so" has for the job.
#define PALM_FUNCTION(name, job) \
    RequireFunction<decltype(name), CPalmDynLinkException>(m_library, #name, #job)

namespace kest::palmbridge {
namespace {

constexpr uint16_t kRootPathKind = 1;

/// Calls `function` with `arguments`, a text buffer and its size, and keeps the text.
int FetchText(std::string& text, auto& function, auto... arguments) {
    char buffer[kMaxPath + 1] = {};
    int16_t size = sizeof buffer;
    const int result = function(arguments..., buffer, &size);
    text = FieldText(buffer);
    return result;
}

Path FindHotSyncFolder() {
    SharedLibrary manager;
    decltype(CmGetHotSyncExecPath)* getPath = nullptr;
    if (!LoadDesktopLibrary(manager, "CondMgr.so") ||
        !manager.Bind("CmGetHotSyncExecPath", getPath)) {
        return {};
    }
    char path[kMaxPath] = {};
    int size = sizeof path;
    getPath(path, &size);
    return FieldText(path).empty() ? Path() : ResolvePath(FieldText(path)).parent_path();
}

}  // namespace

bool CPalmDesktopApi::Bind() {
    const Path folder = FindHotSyncFolder();
    if (folder.empty()) return false;
    m_isInstallAide = !m_library.LoadFile(ResolvePath(folder, "UserData.so"));
    return !m_isInstallAide || m_library.LoadFile(ResolvePath(folder, "Instaide.so"));
}

int CPalmDesktopApi::GetUserCount() const {
    if (m_isInstallAide) return PALM_FUNCTION(PltGetUserCount, UmGetUserCount)();
    return PALM_FUNCTION(UmGetUserCount, UmGetUserCount)();
}

int CPalmDesktopApi::GetUserId(int index, uint32_t& id) const {
    if (!m_isInstallAide) return PALM_FUNCTION(UmGetUserID, UmGetUserID)(index, &id);
    std::string name;
    FetchText(name, PALM_FUNCTION(PltGetUser, UmGetUserID), static_cast<uint16_t>(index));
    return PALM_FUNCTION(PlmGetUserIDFromName, UmGetUserID)(name.c_str(), &id);
}

int CPalmDesktopApi::GetUserName(uint32_t id, std::string& name) const {
    if (m_isInstallAide)
        return FetchText(name, PALM_FUNCTION(PlmGetUserNameFromID, UmGetUserName), id);
    return FetchText(name, PALM_FUNCTION(UmGetUserName, UmGetUserName), id);
}

int CPalmDesktopApi::GetRootDirectory(std::string& path) const {
    if (m_isInstallAide)
        return FetchText(path, PALM_FUNCTION(PltGetPath, UmGetRootDirectory), kRootPathKind);
    return FetchText(path, PALM_FUNCTION(UmGetRootDirectory, UmGetRootDirectory));
}

int CPalmDesktopApi::GetUserDirectory(uint32_t id, std::string& path) const {
    if (!m_isInstallAide)
        return FetchText(path, PALM_FUNCTION(UmGetUserDirectory, UmGetUserDirectory), id);

    std::string root;
    std::string name;
    FetchText(root, PALM_FUNCTION(PltGetPath, UmGetUserDirectory), kRootPathKind);
    FetchText(name, PALM_FUNCTION(PlmGetUserNameFromID, UmGetUserDirectory), id);
    const int result =
        FetchText(path, PALM_FUNCTION(PltGetUserDirectory, UmGetUserDirectory), name.c_str());
    if (path.starts_with(root)) {
        path.erase(0, root.size());
        if (!path.empty() && IsSeparator(path.front())) path.erase(0, 1);
    }
    return result;
}

}  // namespace kest::palmbridge
