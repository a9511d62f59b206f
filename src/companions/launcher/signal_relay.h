#pragma once

#include <sys/types.h>

namespace kest {

/// From now on, a request to end the launcher (SIGTERM, SIGINT or SIGHUP) goes to the program
/// `child` instead, whose end then ends the launcher. So `timeout`, a service manager or Ctrl+C
/// bound the map program as well, although it runs in a session of its own.
void RelayEndingSignalsTo(pid_t child);

}  // namespace kest
