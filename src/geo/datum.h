#pragma once

namespace kest {

/// Positions are NAD83 (which is taken to equal WGS84) everywhere but at the program's edges.
enum class Datum { kNad27 = 0, kNad83 = 1 };

enum class DatumShift { kToNad27 = 0, kToNad83 = 1 };

}  // namespace kest
