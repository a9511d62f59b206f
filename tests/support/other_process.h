#pragma once

#include <sys/types.h>

#include <functional>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::test {

// Forked copies of the running test, for what one process cannot show of itself. Expectations
// in a copy are not reported: it answers by its exit status, or by what it leaves behind.

/// Runs `work` in a copy of this test as a user without privileges, and returns what `work`
/// returned (0 to 254), or -1 when the copy did not end by itself. Under root the copy runs as
/// "nobody", who is first given `folder` and all it holds, and a way to it through the test's
/// private home; otherwise as the user itself. Throws unless the copy may use `folder`. So a
/// refusal that root would pass, such as writing a read-only file, shows under either.
int RunUnprivileged(const Path& folder, const std::function<int()>& work);

/// A copy of this test that runs `hold` and keeps what it made, such as a lock, until this object
/// ends: another program, as far as the code under test can tell. What is to stay must outlive
/// `hold`, as a static in it does.
class OtherProcess {
public:
    /// Returns once `hold` has returned in the copy; throws when it threw or the copy died.
    explicit OtherProcess(const std::function<void()>& hold);
    /// Lets the copy end, and waits for it.
    ~OtherProcess();
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

private:
    pid_t m_child = -1;
    UniqueFd m_release;
};

}  // namespace kest::test
