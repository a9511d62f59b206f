#pragma once

#include "platform/base/types.h"

namespace kest {

/// The version code that marks a document in the current, sectioned format.
inline constexpr char kSectionedVersionCode[] = "ZZZ";

/// The first 512 bytes of every document. They are a whole document in the older format, whose two
/// text labels tell the user of an older program to upgrade.
Bytes MakeHeaderBlock();

}  // namespace kest
