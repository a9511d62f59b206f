#pragma once

// The three libraries that talk to a Zephra bring the handheld link and its database with them:
// seven of the program's libraries, which a run that never meets a Zephra need not map. So they
// are loaded from the program folder when a call first needs them, not at start with the rest.

#include <QString>

#include "devlink/deployer/deployer.h"
#include "gpxexchange/tracklane.h"
#include "handheld/quadraster/quadraster.h"

namespace kest {

// The functions that the program calls, by their names in each library; a namespace first.
#define KEST_TRACKLANE_FUNCTIONS(X)          \
    X(tracklane, ConnectRuzVlEx)             \
    X(tracklane, DisconnectRuzVl)            \
    X(tracklane, GetGpxFromRuzVl)            \
    X(tracklane, SendGpxToRuzVl)             \
    X(tracklane, GetSkippedBySendGpxToRuzVl) \
    X(tracklane, GetStoredBySendGpxToRuzVl)  \
    X(tracklane, GetSendReportRuzVl)
#define KEST_DEPLOYER_FUNCTIONS(X)    \
    X(deployer, hlvOpenConnection)    \
    X(deployer, hlvCloseConnection)   \
    X(deployer, hlvGetAvailableSpace) \
    X(deployer, hlvIsRmpExist)        \
    X(deployer, hlvTransferFile)
#define KEST_QUADRASTER_FUNCTIONS(X) X(, ImportKSQ)

/// Pointers to those functions, each under its own name and with its own type.
struct ZephraLibraries {
// The arguments are names, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KEST_ZEPHRA_POINTER(space, name) decltype(&space::name) name = nullptr;
    // NOLINTEND(bugprone-macro-parentheses)
    KEST_TRACKLANE_FUNCTIONS(KEST_ZEPHRA_POINTER)
    KEST_DEPLOYER_FUNCTIONS(KEST_ZEPHRA_POINTER)
    KEST_QUADRASTER_FUNCTIONS(KEST_ZEPHRA_POINTER)
#undef KEST_ZEPHRA_POINTER
};

/// The libraries, loaded by the first call and kept until the program ends. Null when one of
/// them or of their functions is missing; `problem` then says which and why, for the user, and
/// later calls answer the same.
const ZephraLibraries* GetZephraLibraries(QString& problem);

}  // namespace kest
