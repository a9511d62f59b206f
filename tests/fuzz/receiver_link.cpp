// Bytes that arrive from a receiver on a serial port, cut into Garmin packets, Eagle packets and
// sentences as the links read them. The port is a pseudo-terminal, and a silent receiver times
// out at once on the tests' clock.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "gps/link/serial_channel.h"
#include "gps/link/traffic_log.h"
#include "platform/base/settings.h"
#include "platform/base/unique_fd.h"
#include "support/settable_clock.h"
#include "support/temp_folder.h"

namespace {

using namespace kest;

constexpr int kPortNumber = 1;
// The terminal's buffer holds at least this much, so that writing the input never waits.
constexpr size_t kMostBytes = 2048;

/// A receiver on COM1, which is the other end of the pseudo-terminal.
struct Receiver {
    Receiver() {
        clock.RunDuringWaits();
        if (!terminal || ::unlockpt(terminal.Get()) != 0 ||
            ::fcntl(terminal.Get(), F_SETFL, O_NONBLOCK) != 0 ||
            !WriteSetting("Ports/COM1", ::ptsname(terminal.Get())) ||
            !channel.Open(kPortNumber, 9600, false))
            std::abort();  // The machine cannot give a pseudo-terminal.
    }

    test::TempSettings settings;
    test::SettableClock clock;
    UniqueFd terminal{::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)};
    CTrafficLog log;
    CSerialChannel channel{log};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Receiver receiver;
    CSerialChannel& channel = receiver.channel;
    channel.PurgeInput();
    for (ByteSpan unsent{data, std::min(size, kMostBytes)}; !unsent.empty();) {
        const ssize_t written = ::write(receiver.terminal.Get(), unsent.data(), unsent.size());
        if (written <= 0) break;
        unsent = unsent.subspan(static_cast<size_t>(written));
    }
    while (channel.ReadPacket()) {
    }
    while (channel.ReadEaglePacket()) {
    }
    while (channel.ReadSentence("$PHLV", "$GP")) {
    }
    return 0;
}
