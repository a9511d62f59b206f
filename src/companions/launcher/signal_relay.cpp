#include "companions/launcher/signal_relay.h"

#include <atomic>
#include <csignal>

namespace kest {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may run on any of the launcher's threads, at the same time as RelayEndingSignalsTo.
// Both store first and then look at what the other stored, so at least one of them sees the
// signal and the target together, and the exchange lets only one of those send it.
std::atomic<pid_t> relayTarget{-1};
std::atomic<int> heldSignal{0};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "used in a signal handler");

void SendHeldSignalTo(pid_t target) {
    if (const int signal = heldSignal.exchange(0)) ::kill(target, signal);
}

void Relay(int signal) {
    heldSignal = signal;
    if (const pid_t target = relayTarget.load(); target > 0) SendHeldSignalTo(target);
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void HoldEndingSignals() { SetHandler(Relay); }

void RelayEndingSignalsTo(pid_t child) {
    if (child > 0) {
        relayTarget = child;
        return SendHeldSignalTo(child);
    }
    SetHandler(SIG_DFL);
    if (const int signal = heldSignal.exchange(0)) ::raise(signal);
}

}  // namespace kest
