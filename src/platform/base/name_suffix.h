#pragma once

// How two things that would go under one name are told apart, by the program's uploads to
// receivers and by the handheld's library alike: the first keeps the name, the next of it gets
// "-1", then "-2"..., the first number whose name is free. Where a length limit cuts names, the
// suffix takes the place of the name's end, so SUMMIT LOOKOUT in eight is SUMMIT-1.

#include <string>

namespace kest {

/// The highest suffix given. With every name up to it taken, the last is given all the same.
inline constexpr int kHighestNameSuffix = 999'999;

/// "-7" for 7.
inline std::string NameSuffix(int number) { return "-" + std::to_string(number); }

/// The first number from 1 on whose name `isTaken(number)` finds free, or kHighestNameSuffix.
template <class IsTaken>
int FirstFreeNameSuffix(IsTaken&& isTaken) {
    int number = 1;
    while (number < kHighestNameSuffix && isTaken(number)) ++number;
    return number;
}

}  // namespace kest
