/*
 * Builds the folder paths the tests use from two macros, the deliverables and tools below the
 * build folder.
 */
#include "support/build_tree.h"

namespace kest::test {

std::filesystem::path SourceDir() { return KEST_SOURCE_DIR; }

std::filesystem::path BuildDir() { return KEST_BUILD_DIR; }

std::filesystem::path DeliverablesDir() { return BuildDir() / "KSO_DATA"; }

std::filesystem::path TestToolsDir() { return BuildDir() / "tests" / "bin"; }

}  // namespace kest::test
