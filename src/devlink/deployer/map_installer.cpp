#include "devlink/deployer/map_installer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/ce_types.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"
#include "platform/base/unique_fd.h"

namespace kest::deployer {

namespace {

using farcall::kInvalidRemoteHandle;
using farcall::kMaxRemotePath;

constexpr int32_t kMapFolder = 0x7005;
constexpr int32_t kFallbackMapFolder = 0x7000;
/// Only handhelds whose serial number begins so may use the fallback folder.
constexpr std::string_view kFallbackSeries = "0139";
constexpr size_t kChunkSize = 102400;

constexpr std::pair<uint32_t, DeployResult> kResults[] = {
    {kErrorSuccess, kDeployOk},
    {kErrorFileNotFound, kDeployFileNotFound},
    {kErrorPathNotFound, kDeployPathNotFound},
    {kErrorSharingViolation, kDeploySharingViolation},
    {kErrorFileExists, kDeployFileExists},
    {kErrorDiskFull, kDeployDiskFull},
    {kErrorCancelled, kDeployCancelled},
    {kErrorTimeout, kDeployTimeout},
};

bool MeansNotFound(uint32_t error) {
    return error == kErrorFileNotFound || error == kErrorPathNotFound || error == kErrorNoMoreFiles;
}

}  // namespace

DeployResult MapErrorToResult(uint32_t error) {
    for (const auto& [candidate, result] : kResults)
        if (candidate == error) return result;
    return kDeployFailed;
}

DeployResult MapInstaller::RemoteFailure(DeployResult unexplained) const {
    const DeployResult result = MapErrorToResult(m_remote.GetLastError());
    return result == kDeployOk ? unexplained : result;
}

bool MapInstaller::GetSpecialFolder(int32_t id, std::u16string& folder) {
    char16_t path[kMaxRemotePath] = {};
    if (m_remote.GetSpecialFolderPath(id, kMaxRemotePath, path) == 0) return false;
    folder = path;
    while (folder.ends_with(u'\\') || folder.ends_with(u'/')) folder.pop_back();
    return true;
}

DeployResult MapInstaller::FindMapFolder(std::u16string& folder) {
    if (!GetSpecialFolder(kMapFolder, folder)) return RemoteFailure(kDeployPathNotFound);
    if (EnsureDeviceFolder(folder) == kDeployOk) return kDeployOk;
    if (m_serialNumber.starts_with(kFallbackSeries) && GetSpecialFolder(kFallbackMapFolder, folder))
        return kDeployOk;
    return RemoteFailure(kDeployPathNotFound);
}

bool MapInstaller::LookUp(const std::u16string& path, farcall::CE_FIND_DATA& found) {
    const farcall::RemoteHandle search = m_remote.FindFirstFileW(path.c_str(), &found);
    if (search == kInvalidRemoteHandle) return false;
    m_remote.CloseHandle(search);
    return true;
}

DeployResult MapInstaller::EnsureDeviceFolder(const std::u16string& path) {
    farcall::CE_FIND_DATA found{};
    if (LookUp(path, found))
        return found.attributes & farcall::kAttributeFolder ? kDeployOk : kDeployFileExists;
    // A missing top-level folder is a missing storage card, so it is never created.
    const size_t separator = path.find_last_of(u"\\/");
    if (separator == 0 || separator == std::u16string::npos) return kDeployPathNotFound;
    if (const DeployResult result = EnsureDeviceFolder(path.substr(0, separator))) return result;
    return m_remote.CreateDirectoryW(path.c_str()) ? kDeployOk : kDeployPathNotFound;
}

DeployResult MapInstaller::GetDevicePath(const char* name, std::u16string& path) {
    if (const DeployResult result = FindMapFolder(path)) return result;
    const std::string_view file = FileNamePart(name);
    path += u'\\' + (IsValidUtf8(file) ? Utf8ToUtf16(file) : Cp1252ToUtf16(file));
    return path.size() < kMaxRemotePath ? kDeployOk : kDeployPathNotFound;
}

DeployResult MapInstaller::GetAvailableSpace(uint32_t& bytes) {
    std::u16string folder;
    if (const DeployResult result = FindMapFolder(folder)) return result;
    uint64_t free = 0;
    if (!m_remote.GetDiskFreeSpaceExW(folder.c_str(), nullptr, nullptr, &free))
        return RemoteFailure();
    bytes = static_cast<uint32_t>(std::min<uint64_t>(free, UINT32_MAX));
    return kDeployOk;
}

DeployResult MapInstaller::FindMap(const char* name, uint32_t& size) {
    std::u16string path;
    if (const DeployResult result = GetDevicePath(name, path)) return result;
    farcall::CE_FIND_DATA found{};
    if (!LookUp(path, found))
        return MeansNotFound(m_remote.GetLastError()) ? kDeployFileNotFound : RemoteFailure();
    size = found.sizeLow;
    return kDeployOk;
}

bool MapInstaller::Progress::Report(DeployResult result) const {
    return callback &&
           callback(result == kDeployOk ? kTransferProgress : kTransferFailed, result, total, sent);
}

DeployResult MapInstaller::Transfer(const char* path, bool replace,
                                    TransferProgressCallback callback) {
    std::u16string devicePath;
    if (const DeployResult result = GetDevicePath(path, devicePath)) return result;
    const UniqueFd source(::open(path, O_RDONLY | O_CLOEXEC));
    struct stat status;
    if (!source || ::fstat(source.Get(), &status) != 0)
        return MapErrorToResult(ErrorFromErrno(errno));

    Progress progress{callback, static_cast<uint32_t>(status.st_size)};
    const DeployResult result = Copy(source.Get(), devicePath, replace, progress);
    progress.Report(result);
    return result;
}

DeployResult MapInstaller::Copy(int source, const std::u16string& path, bool replace,
                                Progress& progress) {
    const farcall::RemoteHandle target = m_remote.CreateFileW(
        path.c_str(), kAccessRead | kAccessWrite, 0, replace ? kCreateAlways : kCreateNew, 0);
    if (target == kInvalidRemoteHandle) return RemoteFailure();
    DeployResult result = SendChunks(source, target, progress);
    if (!m_remote.CloseHandle(target) && result == kDeployOk) result = RemoteFailure();
    if (result != kDeployOk) m_remote.DeleteFileW(path.c_str());
    return result;
}

DeployResult MapInstaller::SendChunks(int source, farcall::RemoteHandle target,
                                      Progress& progress) {
    Bytes chunk(kChunkSize);
    for (uint64_t offset = 0;;) {
        const std::optional<size_t> count = ReadAt(source, offset, chunk);
        if (!count) return MapErrorToResult(GetLastError());
        // The empty chunk at the end is written and reported like the others.
        uint32_t written = 0;
        if (!m_remote.WriteFile(target, chunk.data(), static_cast<uint32_t>(*count), &written))
            return RemoteFailure();
        offset += written;
        progress.sent += written;
        if (written != *count) return kDeployDiskFull;
        if (progress.Report(kDeployOk)) return kDeployCancelled;
        if (*count == 0) return kDeployOk;
    }
}

}  // namespace kest::deployer
