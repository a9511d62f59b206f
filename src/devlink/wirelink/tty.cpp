/*
 * Opens a terminal, claims it and sets up its line through termios; a step that fails records the
 * last error, and the descriptor is closed again.
 */
#include "devlink/wirelink/tty.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/base/last_error.h"

namespace kest::wirelink {

namespace {

constexpr std::pair<uint32_t, speed_t> kSpeeds[] = {
    {110, B110},       {300, B300},       {600, B600},       {1200, B1200},    {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},  {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};
constexpr std::pair<uint32_t, tcflag_t> kSizes[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};
constexpr std::pair<uint32_t, tcflag_t> kParities[] = {
    {'E', PARENB}, {'O', PARENB | PARODD}, {'M', PARENB | CMSPAR | PARODD}, {'S', PARENB | CMSPAR}};

template <class Value, size_t N>
std::optional<Value> LookUp(const std::pair<uint32_t, Value> (&table)[N], uint32_t key) {
    for (const auto& [candidate, value] : table)
        if (candidate == key) return value;
    return std::nullopt;
}

bool Configure(int tty, const ConnectionDescriptor& descriptor) {
    const auto speed = LookUp(kSpeeds, descriptor.baudRate);
    const auto size = LookUp(kSizes, descriptor.dataBits);
    // An unlisted speed or size is refused before the device is touched, while an unlisted parity
    // falls back to none below.
    if (!speed || !size) return FailWith(kErrorInvalidParameter);

    termios state;
    if (::tcgetattr(tty, &state) != 0) return FailWithErrno();
    ::cfmakeraw(&state);
    ::cfsetspeed(&state, *speed);
    state.c_iflag &= ~(IXOFF | IXANY | INPCK);
    // cfmakeraw leaves CS8 set, and the sizes are values of one bit field rather than separate
    // flags, so the field is cleared first: CS7 added to CS8 would still be CS8.
    state.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    state.c_cflag |= CLOCAL | CREAD | *size | LookUp(kParities, descriptor.parity).value_or(0);
    // 1.5 and 2 both end up as CSTOPB, since termios has no third choice.
    if (descriptor.stopBits != 1.0) state.c_cflag |= CSTOPB;
    if (descriptor.flowControl == 'H') state.c_cflag |= CRTSCTS;
    return ::tcsetattr(tty, TCSANOW, &state) == 0 || FailWithErrno();
}

bool Claim(int tty, bool exclusive) {
    if (tty < 0) return FailWithErrno();
    // LOCK_NB makes a port in use fail at once instead of waiting for its owner.
    return !exclusive || ::flock(tty, LOCK_EX | LOCK_NB) == 0 || FailWith(kErrorAccessDenied);
}

}  // namespace

UniqueFd OpenTty(const Path& device, const ConnectionDescriptor& descriptor, bool exclusive) {
    // Without O_NONBLOCK the open itself could wait for a carrier.
    UniqueFd tty(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    // Claimed before it is configured, so an exclusive request that is turned away leaves the
    // owner's line settings as they were.
    if (!Claim(tty.Get(), exclusive) || !Configure(tty.Get(), descriptor)) return {};
    SetDtr(tty.Get(), true);
    return tty;
}

void SetDtr(int tty, bool on) {
    const int line = TIOCM_DTR;
    ::ioctl(tty, on ? TIOCMBIS : TIOCMBIC, &line);
}

void PurgeInput(int tty) { ::tcflush(tty, TCIFLUSH); }

}  // namespace kest::wirelink
