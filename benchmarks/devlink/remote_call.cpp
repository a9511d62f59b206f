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
constexpr double kLimit = 8;
/// A packet with a frame of one word, and the byte that acknowledges the other side's.
constexpr size_t kBytesEachWay = 30;

double RemoteCallSeconds() {
    const test::SimulatedHandheld handheld;
    farcall::hlvCRemoteAPI api;
    bench::Require(api.RapiInit() == farcall::kResultOk, "the link opens");
    return bench::MedianSeconds([&] {
        for (int i = 0; i < kCalls; ++i) bench::Require(api.GetSystemMetrics(0) != 0, "a call");
    });
}

bool ReadAll(int fd, std::span<uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::read(fd, bytes.data(), bytes.size());
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

double BareSeconds() {
    const UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY));
    ::unlockpt(master.Get());
    UniqueFd slave(::open(::ptsname(master.Get()), O_RDWR | O_NOCTTY));
    termios state;
    ::tcgetattr(slave.Get(), &state);
    ::cfmakeraw(&state);
    ::tcsetattr(slave.Get(), TCSANOW, &state);

    uint8_t bytes[kBytesEachWay] = {};
    const auto send = [&](int fd) { return ::write(fd, bytes, sizeof bytes) == sizeof bytes; };
    const pid_t echo = ::fork();
    if (echo == 0) {
        slave.Reset();
        while (ReadAll(master.Get(), bytes) && send(master.Get())) continue;
        ::_exit(0);
    }
    const double seconds = bench::MedianSeconds([&] {
        for (int i = 0; i < kCalls; ++i)
            bench::Require(send(slave.Get()) && ReadAll(slave.Get(), bytes), "a round trip");
    });
    slave.Reset();
    ::waitpid(echo, nullptr, 0);
    return seconds;
}

}  // namespace

int main() {
    const double bare = BareSeconds();
    return bench::Report("remote-call", RemoteCallSeconds(), bare, kLimit) ? 0 : 1;
}
