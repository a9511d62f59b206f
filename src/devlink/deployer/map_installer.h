#pragma once

#include <string>
#include <utility>

#include "devlink/deployer/deployer.h"
#include "devlink/farcall/remote_api.h"

namespace kest::deployer {

DeployResult MapErrorToResult(uint32_t error);

/// Deployer's work in the handheld's map folder, over a link that is open.
class MapInstaller {
public:
    MapInstaller(farcall::hlvCRemoteAPI& remote, std::string serialNumber)
        : m_remote(remote), m_serialNumber(std::move(serialNumber)) {}

    DeployResult GetAvailableSpace(uint32_t& bytes);
    DeployResult FindMap(const char* name, uint32_t& size);
    DeployResult Transfer(const char* path, bool replace, TransferProgressCallback progress);

private:
    struct Progress {
        TransferProgressCallback callback;
        uint32_t total = 0;
        uint32_t sent = 0;

        /// Whether the caller wants to cancel.
        bool Report(DeployResult result) const;
    };

    /// The code of the remote call that has just failed; `unexplained` when it gave no reason.
    DeployResult RemoteFailure(DeployResult unexplained = kDeployFailed) const;
    bool GetSpecialFolder(int32_t id, std::u16string& folder);
    DeployResult FindMapFolder(std::u16string& folder);
    DeployResult EnsureDeviceFolder(const std::u16string& path);
    DeployResult GetDevicePath(const char* name, std::u16string& path);
    bool LookUp(const std::u16string& path, farcall::CE_FIND_DATA& found);
    DeployResult Copy(int source, const std::u16string& path, bool replace, Progress& progress);
    DeployResult SendChunks(int source, farcall::RemoteHandle target, Progress& progress);

    farcall::hlvCRemoteAPI& m_remote;
    std::string m_serialNumber;
};

}  // namespace kest::deployer
