#include "devlink/deployer/deployer.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "devlink/deployer/map_installer.h"
#include "devlink/wirelink/usb_devices.h"
#include "platform/base/paths.h"
#include "platform/base/scope_guard.h"

namespace kest::deployer {

namespace {

struct Connection {
    farcall::hlvCRemoteAPI remote;
    bool isOpen = false;
    char serialNumber[kSerialNumberLength + 1] = {};
};

Connection& TheConnection() {
    static Connection connection;
    return connection;
}

/// Runs `work` over the open link, or over one that is opened and closed for it. If that does not
/// open, the remote calls of `work` say so.
template <class Work>
DeployResult WithHandheld(Work work) {
    Connection& connection = TheConnection();
    const bool wasOpen = connection.isOpen;
    if (const DeployResult result = wasOpen ? kDeployOk : hlvOpenConnection()) return result;
    const ScopeGuard close([&] {
        if (!wasOpen) hlvCloseConnection();
    });
    return work(MapInstaller(connection.remote, connection.serialNumber));
}

}  // namespace

DeployResult hlvOpenConnection() {
    hlvCloseConnection();
    Connection& connection = TheConnection();
    connection.serialNumber[0] = '\0';
    if (const DeployResult result = hlvGetDeviceSN(connection.serialNumber, kSerialNumberLength))
        return result;
    connection.isOpen = connection.remote.OpenConnection("USBMUD") != 0;
    return kDeployOk;
}

DeployResult hlvCloseConnection() {
    if (std::exchange(TheConnection().isOpen, false)) TheConnection().remote.CloseConnection();
    return kDeployOk;
}

DeployResult hlvGetDeviceSN(char* buffer, uint32_t size) {
    if (!buffer) return kDeployNullArgument;
    const auto device = wirelink::FindUsbDevice(wirelink::UsbKind::MassDevice);
    if (!device) return kDeployNoHandheld;
    if (device->serialNumber.empty()) return kDeployOk;
    size = std::min(size, kSerialNumberLength);
    std::fill(buffer + device->serialNumber.copy(buffer, size), buffer + size + 1, '\0');
    return kDeployOk;
}

DeployResult hlvGetAvailableSpace(uint32_t* bytes) {
    if (!bytes) return kDeployNullArgument;
    return WithHandheld(
        [&](MapInstaller installer) { return installer.GetAvailableSpace(*bytes); });
}

DeployResult hlvIsRmpExist(const char* name, uint32_t* size) {
    if (!name) return kDeployNullArgument;
    uint32_t found = 0;
    const DeployResult result =
        WithHandheld([&](MapInstaller installer) { return installer.FindMap(name, found); });
    if (size) *size = found;
    return result;
}

DeployResult hlvTransferFile(const char* path, uint32_t, uint32_t replace,
                             TransferProgressCallback progress) {
    if (!path) return kDeployNullArgument;
    if (!FileExists(path) || ::access(path, R_OK) != 0) return kDeployFileNotFound;
    return WithHandheld(
        [&](MapInstaller installer) { return installer.Transfer(path, replace == 1, progress); });
}

}  // namespace kest::deployer
