#pragma once

#include <atomic>

#include "platform/base/clock.h"
#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::wirelink {

/// Ends the waits of other threads on a descriptor: those in progress and all later ones.
class WakeSignal {
public:
    WakeSignal();

    void Raise();
    bool IsRaised() const { return m_raised; }
    void Reset();

    /// Waits for `events` of `poll` on `fd`, and returns what it reported. 0 when the signal is
    /// raised or the deadline, if there is one, has passed.
    int Wait(int fd, short events, const Deadline* deadline = nullptr) const;

    /// Writes all of `bytes` to a non-blocking descriptor, waiting in the same way. Returns 0 or an
    /// error number.
    uint32_t Write(int fd, ByteSpan bytes, const Deadline* deadline, bool isSocket = false) const;

private:
    UniqueFd m_event;
    std::atomic<bool> m_raised = false;
};

}  // namespace kest::wirelink
