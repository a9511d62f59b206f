#include "support/handheld/simulator/pty_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <termios.h>

#include <csignal>
#include <cstdlib>
#include <system_error>

namespace kest::test::handheld {

namespace {

constexpr std::string_view kGreeting = "HALVOREN\x05";
constexpr int kGreetingIntervalMs = 200;

void Check(bool succeeded) {
    if (!succeeded) throw std::system_error(errno, std::generic_category(), "pseudo-terminal");
}

/// Ctrl+C, kill and a closed terminal, held back from ending the process at once and readable on
/// the descriptor instead. A shell that starts a program in the background, or nohup, has it
/// ignore some of them; ignored, they would never arrive.
UniqueFd WatchEndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&signals, signal);
        std::signal(signal, SIG_DFL);
    }
    Check(::sigprocmask(SIG_BLOCK, &signals, nullptr) == 0);
    return UniqueFd(::signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC));
}

}  // namespace

PtyPort::PtyPort(int commandFd, bool endsWithCommands,
                 std::function<void(const std::string&)> onCommand)
    : m_master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)),
      m_watch(::inotify_init1(IN_NONBLOCK)),
      m_ending(WatchEndingSignals()),
      m_commandFd(commandFd),
      m_endsWithCommands(endsWithCommands),
      m_onCommand(std::move(onCommand)) {
    Check(m_master && m_watch && m_ending && ::unlockpt(m_master.Get()) == 0);
    m_device = ::ptsname(m_master.Get());
    m_slave.Reset(::open(m_device.c_str(), O_RDWR | O_NOCTTY));
    termios state;
    Check(::tcgetattr(m_slave.Get(), &state) == 0);
    ::cfmakeraw(&state);
    Check(::tcsetattr(m_slave.Get(), TCSANOW, &state) == 0);
    // Unlike a hang-up, these events cannot be missed when the port is reopened at once.
    Check(::inotify_add_watch(m_watch.Get(), m_device.c_str(), IN_OPEN | IN_CLOSE) >= 0);
}

void PtyPort::Refill() {
    while (m_input.empty()) {
        if (!Wait(POLLIN)) continue;
        const ssize_t count = ::read(m_master.Get(), m_chunk.data(), m_chunk.size());
        if (count > 0) m_input = ByteSpan(m_chunk).first(count);
    }
}

void PtyPort::Write(ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(m_master.Get(), bytes.data(), bytes.size());
        if (count > 0)
            bytes = bytes.subspan(count);
        else
            Wait(POLLOUT);
    }
}

/// Does one thing: opens and closes come first, so that a command sees their effect.
bool PtyPort::Wait(short events) {
    pollfd requests[] = {{m_master.Get(), events, 0},
                         {m_commandFd, POLLIN, 0},
                         {m_watch.Get(), POLLIN, 0},
                         {m_ending.Get(), POLLIN, 0}};
    if (!m_unplugged && ::poll(requests, 4, m_greeting ? kGreetingIntervalMs : -1) == 0) Greet();
    // Told to end, it goes as if the cable were pulled.
    if (m_unplugged || requests[3].revents != 0) {
        Withdraw();
        throw Unplugged();
    }
    if (requests[2].revents != 0)
        ReadOpensAndCloses();
    else if (requests[0].revents != 0)
        return true;
    else if (requests[1].revents != 0)
        ReadCommands();
    return false;
}

void PtyPort::ReadOpensAndCloses() {
    inotify_event event;
    if (::read(m_watch.Get(), &event, sizeof event) != sizeof event) return;
    m_greeting = event.mask & IN_OPEN;
    if (m_greeting) return Greet();
    m_input = {};
    ::tcflush(m_slave.Get(), TCIFLUSH);
    throw PortClosed();
}

void PtyPort::Publish(Path link) {
    Withdraw();
    std::filesystem::remove(link);
    std::filesystem::create_symlink(m_device, link);
    m_link = std::move(link);
}

void PtyPort::Withdraw() {
    std::error_code error;
    if (!m_link.empty()) std::filesystem::remove(m_link, error);
    m_link.clear();
}

void PtyPort::Greet() const {
    // When nobody reads, a greeting more or less does not matter.
    [[maybe_unused]] const ssize_t written =
        ::write(m_master.Get(), kGreeting.data(), kGreeting.size());
}

void PtyPort::ReadCommands() {
    char chunk[4096];
    const ssize_t count = ::read(m_commandFd, chunk, sizeof chunk);
    if (count <= 0) {
        if (m_endsWithCommands) std::_Exit(0);
        m_commandFd = -1;
        return;
    }
    m_commandText.append(chunk, count);
    for (size_t end; (end = m_commandText.find('\n')) != std::string::npos;
         m_commandText.erase(0, end + 1))
        m_onCommand(m_commandText.substr(0, end));
}

}  // namespace kest::test::handheld
