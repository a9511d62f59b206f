#pragma once

#include <atomic>
#include <cerrno>
#include <functional>

#include "platform/base/file_io.h"

namespace kest::test {

/// Fills the disk while it lives: the n-th write of this process (counting from 1) fails, and so
/// does every later one. It sees WriteAll, WriteAllAt and SafeFile, whose commit counts as a write.
class FailingWrite {
public:
    explicit FailingWrite(int n = 1, int errnoValue = ENOSPC);
    ~FailingWrite();
    FailingWrite(const FailingWrite&) = delete;
    FailingWrite& operator=(const FailingWrite&) = delete;

    bool HasFailed() const { return m_untilFailure <= 0; }

private:
    std::atomic<int> m_untilFailure;
    WriteHook m_previous;
};

/// Runs `save` with the disk full from its first write, then from its second, and so on, until it
/// gets through. Expects it to return false each time but the last, and calls `afterFailure`, with
/// the disk usable again, to check what it left behind.
void ForEachFailingWrite(const std::function<bool()>& save,
                         const std::function<void()>& afterFailure);

}  // namespace kest::test
