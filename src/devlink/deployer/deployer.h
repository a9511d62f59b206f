#pragma once

// Deployer puts raster maps onto the handheld. Call it from one thread at a time. While no
// connection is open, each function that needs one opens it for its own duration.

#include <cstdint>

namespace kest::deployer {

enum DeployResult : int32_t {
    kDeployOk = 0,
    kDeployFileNotFound = 1,
    kDeployNoHandheld = 2,
    kDeploySharingViolation = 3,
    kDeployNullArgument = 4,
    kDeployCancelled = 5,
    kDeployFileExists = 6,
    kDeployFailed = 7,
    kDeployTimeout = 8,
    kDeployPathNotFound = 9,
    kDeployDiskFull = 10,
};

// The kinds of report to a TransferProgressCallback.
inline constexpr uint32_t kTransferFailed = 1;
inline constexpr uint32_t kTransferProgress = 2;  ///< Also the last report of a success.

/// `error` is a DeployResult; `total` and `sent` count bytes. True cancels a running transfer.
using TransferProgressCallback = bool (*)(uint32_t kind, uint32_t error, uint32_t total,
                                          uint32_t sent);

inline constexpr uint32_t kSerialNumberLength = 13;

extern "C" {

/// kDeployOk when a handheld is present, even if its link did not open: the next call tries again.
DeployResult hlvOpenConnection();
DeployResult hlvCloseConnection();

/// Writes up to `size` characters, at most kSerialNumberLength, and then a terminator, for which
/// `buffer` needs room. It stays as it is when the handheld has no serial number.
DeployResult hlvGetDeviceSN(char* buffer, uint32_t size);

/// The free bytes in the map folder, capped at 0xFFFFFFFF.
DeployResult hlvGetAvailableSpace(uint32_t* bytes);

/// Looks in the map folder for the file name that `name` ends with. `size` may be null.
DeployResult hlvIsRmpExist(const char* name, uint32_t* size);

/// Copies a file into the map folder, over one of that name only when `replace` is 1. After a
/// failure it tries to leave no part of the copy behind. `progress` may be null.
DeployResult hlvTransferFile(const char* path, uint32_t unused, uint32_t replace,
                             TransferProgressCallback progress);

}  // extern "C"

}  // namespace kest::deployer
