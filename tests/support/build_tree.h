#pragma once

#include <filesystem>

namespace kest::test {

/// The top of the repository.
std::filesystem::path SourceDir();

/// The top of the build tree, where the launcher lies.
std::filesystem::path BuildDir();

/// The built KSO_DATA folder, with the programs and the shared libraries. Tests only read it.
std::filesystem::path DeliverablesDir();

/// Where test programs, simulators and stand-in libraries are built.
std::filesystem::path TestToolsDir();

}  // namespace kest::test
