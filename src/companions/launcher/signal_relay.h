#pragma once

#include <sys/types.h>

namespace kest {

/// From now on, a request to end the launcher (SIGTERM, SIGINT or SIGHUP) is kept for the map
/// program that is about to start: one that comes while it starts would otherwise end the
/// launcher alone and leave the program running.
void HoldEndingSignals();

/// Sends the requests held so far, and every later one, to the program `child`, whose end then
/// ends the launcher. So `timeout`, a service manager or Ctrl+C bound the map program as well,
/// although it runs in a session of its own. With no child (-1) a held request ends the launcher,
/// as it would have without the hold.
void RelayEndingSignalsTo(pid_t child);

}  // namespace kest
