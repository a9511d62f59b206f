#include "companions/launcher/signal_relay.h"

#include <atomic>
#include <csignal>

namespace kest {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<pid_t> relayTarget{-1};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read in a signal handler");

void Relay(int signal) { ::kill(relayTarget.load(), signal); }

}  // namespace

void RelayEndingSignalsTo(pid_t child) {
    relayTarget = child;
    struct sigaction action {};
    action.sa_handler = Relay;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace kest
