/*
 * Counts down the process's writes in a write hook to fail from a chosen one on, and repeats a
 * save with that point one write later each time.
 */
#include "support/failing_write.h"

#include <gtest/gtest.h>

namespace kest::test {

// With n = 2 the first write leaves 1 and passes; the second leaves 0 and fails.
FailingWrite::FailingWrite(int n, int errnoValue)
    : m_untilFailure(n),
      m_previous(
          SetWriteHook([this, errnoValue] { return --m_untilFailure <= 0 ? errnoValue : 0; })) {}

FailingWrite::~FailingWrite() { SetWriteHook(std::move(m_previous)); }

void ForEachFailingWrite(const std::function<bool()>& save,
                         const std::function<void()>& afterFailure) {
    for (int n = 1; !testing::Test::HasFailure(); ++n) {
        SCOPED_TRACE("the disk is full from write " + std::to_string(n));
        {
            const FailingWrite fullDisk(n);
            const bool saved = save();
            EXPECT_EQ(saved, !fullDisk.HasFailed());
            if (!fullDisk.HasFailed()) {
                EXPECT_GT(n, 1) << "no write was seen";
                return;
            }
        }
        // The hook is gone by now, since fullDisk ended with its block.
        afterFailure();
    }
}

}  // namespace kest::test
