#pragma once

namespace kest {

/// What shows beside the object tree.
enum class SidePaneViewType { kEmpty = 0, kProfile = 1, kNotes = 2, kGpsList = 3 };

}  // namespace kest
