#pragma once

#include <mutex>

#include "platform/base/clock.h"

namespace kest::wirelink {

/// A lock that can be waited for with a limit. It also serves `std::lock_guard`.
class hlvCLock : public std::timed_mutex {
public:
    static constexpr int kTimedOut = 601;

    /// 0 when taken.
    int Lock(Milliseconds limit) {
        const Deadline deadline(limit);
        while (!try_lock_for(deadline.NextSlice()))
            if (deadline.Expired()) return kTimedOut;
        return 0;
    }
    void Unlock() { unlock(); }
};

}  // namespace kest::wirelink
