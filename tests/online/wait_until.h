#pragma once

#include <QTest>

namespace kest::test {

/// Runs events until `condition` holds. False after a limit that only a fault reaches.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition) {
    constexpr int kLimitMilliseconds = 60'000;
    return QTest::qWaitFor(condition, kLimitMilliseconds);
}

}  // namespace kest::test
