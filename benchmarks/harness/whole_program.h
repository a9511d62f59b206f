#pragma once

#include <functional>

namespace kest::bench {

/// Runs `measure` in a Qt application on a display of its own, with a home folder of its own.
/// Returns the exit status of the benchmark program: 0 when `measure` returns true.
int RunWholeProgram(int argc, char** argv, const std::function<bool()>& measure);

}  // namespace kest::bench
