/*
 * Checks when a transfer job may start and how its end is reported. Without a callback the test
 * reads the job's result from the call itself; with one, the call returns kResultOk for a started
 * job and the result reaches the callback on a worker thread. The tests then disconnect before
 * they leave the scope whose locals the callback uses.
 */
#include <semaphore>
#include <thread>

#include "exchange_fixture.h"

namespace kest::tracklane {
namespace {

std::function<void(double, int32_t)> g_onEnd;

JobCallback Callback(std::function<void(double, int32_t)> onEnd) {
    g_onEnd = std::move(onEnd);
    // Captures nothing, so it can convert to a plain function pointer; the state stays in g_onEnd,
    // which holds one function at a time.
    return [](double percent, int32_t result) { g_onEnd(percent, result); };
}

using Jobs = LocalDatabase;

TEST_F(Jobs, NeedAConnectionAndAPath) {
    EXPECT_EQ(Send(Trip()), kResultNotConnected);
    EXPECT_EQ(GetGpxFromRuzVl(nullptr, 0, nullptr), kResultRefused);
    EXPECT_EQ(ConnectRuzVl("volume", nullptr, 0, 0, nullptr, 0, nullptr, nullptr), kResultRefused);

    ASSERT_EQ(Connect(), kResultOk);
    ASSERT_EQ(Connect(), kResultOk);
    EXPECT_EQ(GetGpxFromRuzVl("", 0, nullptr), kResultRefused);
    EXPECT_EQ(Send(Trip()), kResultDone);
}

TEST_F(Jobs, AFailedConnectKeepsTheConnectionThatWasOpen) {
    ASSERT_EQ(Connect(), kResultOk);
    EXPECT_EQ(ConnectRuzVl("volume", "/no/layout", 0, 0, nullptr, 0x100, nullptr, nullptr),
              kResultConnectFailed);
    EXPECT_EQ(Send(Trip()), kResultDone);

    // With nothing open to fall back on, the same failed connect must leave no connection.
    DisconnectRuzVl();
    EXPECT_EQ(ConnectRuzVl("volume", "/no/layout", 0, 0, nullptr, 0x100, nullptr, nullptr),
              kResultConnectFailed);
    EXPECT_EQ(Send(Trip()), kResultNotConnected);
}

TEST_F(Jobs, TheCallbackRunsOnceOnTheWorkerWhateverTheEnd) {
    const std::pair<Path, int32_t> cases[] = {{m_folder.Write("trip.gpx", Trip()), kResultDone},
                                              {m_folder / "missing", kResultJobFailed},
                                              {"", kResultRefused}};
    for (const auto& [path, expected] : cases) {
        std::vector<std::pair<double, int32_t>> calls;
        const auto callback =
            Callback([&, caller = std::this_thread::get_id()](double percent, int32_t result) {
                EXPECT_NE(std::this_thread::get_id(), caller);
                calls.emplace_back(percent, result);
            });
        ASSERT_EQ(Connect(), kResultOk);
        EXPECT_EQ(SendGpxToRuzVl(path.c_str(), 0, kConflictKeepExisting, callback), kResultOk);
        // Has to wait for the worker, since calls is read next without a lock.
        DisconnectRuzVl();
        EXPECT_THAT(calls, testing::ElementsAre(std::pair(100.0, expected)));
    }
    EXPECT_EQ(CountStored<hlvCRuzWayPoint>(), 3);
}

TEST_F(Jobs, NoneStartsBesideARunningWorkerWhoseCallbackMayDisconnect) {
    std::binary_semaphore mayEnd(0);
    const auto callback = Callback([&](double, int32_t) {
        // Holds the worker inside its callback until the release below, so both starts in between
        // surely meet a running job.
        mayEnd.acquire();
        EXPECT_EQ(Send(Trip()), kResultRefused);
        // Runs on the worker itself, so waiting here for the worker to end would deadlock.
        DisconnectRuzVl();
    });
    ASSERT_EQ(Connect(), kResultOk);
    ASSERT_EQ(GetGpxFromRuzVl(m_output.c_str(), 0, callback), kResultOk);
    EXPECT_EQ(Send(Trip()), kResultRefused);
    EXPECT_EQ(GetGpxFromRuzVl(m_output.c_str(), 0, callback), kResultRefused);
    mayEnd.release();
    DisconnectRuzVl();
}

}  // namespace
}  // namespace kest::tracklane
