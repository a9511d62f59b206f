#pragma once

#include <cerrno>

#include "platform/base/types.h"

namespace kest::test {

/// Sees what a disk would keep through a power cut. A test that links this library takes the
/// place of the C library's fsync, fdatasync, rename, mkdir and open (with O_CREAT), for every
/// library of the process; while a DiskWatch lives they are recorded, and syncs below a chosen
/// folder can be made to fail, as a failing disk's would. Without one everything passes straight
/// through. One at a time; any thread may sync.
class DiskWatch {
public:
    DiskWatch();
    ~DiskWatch();
    DiskWatch(const DiskWatch&) = delete;
    DiskWatch& operator=(const DiskWatch&) = delete;

    /// Whether the file at `path`, as it is now, would be found there after a power cut: its
    /// content was synced, while this lived, after its last change (as its size and modification
    /// time tell), and each name on the way to it that was made while this lived, by rename, mkdir
    /// or creation, has had its folder synced since.
    bool WouldSurvivePowerCut(const Path& path) const;

    /// From now on every sync of `path`, or of a file or folder below it, fails with `errnoValue`.
    void FailSyncsAt(const Path& path, int errnoValue = EIO);
    /// The number of syncs that were made to fail.
    int FailedSyncs() const;
};

}  // namespace kest::test
