// A small call to the simulated handheld against a bare round trip over a pseudo-terminal.

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>

#include "devlink/farcall/remote_api.h"
#include "harness/benchmark.h"
#include "support/handheld/simulated_handheld.h"

namespace {

using namespace kest;

constexpr int kCalls = 2000;
constexpr int kRuns = 9;
/// A call costs one to two bare round trips, for the packet layer's work and the acknowledgement
/// of each side's packet; most on a quiet machine, where the bare trip is quickest.
constexpr double kLimit = 2.5;
/// A packet with a frame of one word, and the byte that acknowledges the other side's.
constexpr size_t kBytesEachWay = 30;

bool ReadAll(int fd, std::span<uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::read(fd, bytes.data(), bytes.size());
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

/// Bare round trips of as many bytes each way to a child process that echoes them.
class BareEcho {
public:
    BareEcho() {
        ::unlockpt(m_master.Get());
        m_slave.Reset(::open(::ptsname(m_master.Get()), O_RDWR | O_NOCTTY));
        termios state;
        ::tcgetattr(m_slave.Get(), &state);
        ::cfmakeraw(&state);
        ::tcsetattr(m_slave.Get(), TCSANOW, &state);
        m_echo = ::fork();
        if (m_echo == 0) {
            m_slave.Reset();
            while (ReadAll(m_master.Get(), m_bytes) && Send(m_master.Get())) continue;
            ::_exit(0);
        }
    }
    ~BareEcho() {
        m_slave.Reset();
        ::waitpid(m_echo, nullptr, 0);
    }
    BareEcho(const BareEcho&) = delete;
    BareEcho& operator=(const BareEcho&) = delete;

    void RoundTrips() {
        for (int i = 0; i < kCalls; ++i)
            bench::Require(Send(m_slave.Get()) && ReadAll(m_slave.Get(), m_bytes), "a round trip");
    }

private:
    bool Send(int fd) { return ::write(fd, m_bytes, sizeof m_bytes) == sizeof m_bytes; }

    UniqueFd m_master{::posix_openpt(O_RDWR | O_NOCTTY)};
    UniqueFd m_slave;
    pid_t m_echo = -1;
    uint8_t m_bytes[kBytesEachWay] = {};
};

}  // namespace

// By turns, so that a change of the machine's load meanwhile weighs on both alike.
int main() {
    BareEcho bare;
    const test::SimulatedHandheld handheld;
    farcall::hlvCRemoteAPI api;
    bench::Require(api.RapiInit() == farcall::kResultOk, "the link opens");
    const bench::TwoMedians times = bench::MedianSecondsByTurns(
        [&] {
            for (int i = 0; i < kCalls; ++i) bench::Require(api.GetSystemMetrics(0) != 0, "a call");
        },
        [&] { bare.RoundTrips(); }, kRuns);
    return bench::Report("remote-call", times.ours, times.reference, kLimit) ? 0 : 1;
}
