#pragma once

#include <algorithm>
#include <array>

#include "prefs/kest_prefs.h"

namespace kest {

/// The value of the preference Exagerration3d that leaves the step to the 3D view.
inline constexpr int kAutomaticExaggeration = 0;

/// The factors of the steps 1 to kExaggerationSteps.
inline constexpr std::array<double, 24> kExaggerationFactors = {
    1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 25, 30, 35, 40};
inline constexpr int kExaggerationSteps = kExaggerationFactors.size();

/// A step outside the table counts as the nearest one in it.
constexpr double ExaggerationFactorOf(int step) {
    return kExaggerationFactors[std::clamp(step, 1, kExaggerationSteps) - 1];
}

/// The factor that the user has chosen; 1 for automatic.
inline double GetVerticalExaggerationFactor() {
    return ExaggerationFactorOf(Prefs().Exagerration3d);
}

}  // namespace kest
