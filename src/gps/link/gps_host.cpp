/*
 * Gives the newest host, or a default one without windows.
 */
#include "gps/link/gps_host.h"

namespace kest {

CGpsHost& GetGpsHost() {
    if (CGpsHost* host = CGpsHost::Newest()) return *host;
    static CGpsHost windowless;
    return windowless;
}

}  // namespace kest
