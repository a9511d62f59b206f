#pragma once

#include "platform/base/types.h"

namespace kest {

/// Gives the user's desktop a menu entry for `program`, its icon, and the types of our documents.
/// It writes only what has changed, so it is cheap enough for every start, and the entry follows
/// an installation that was moved. A failure is silent: the program works without.
void RegisterShellFileTypes(const Path& program);

}  // namespace kest
