#pragma once

#include <string_view>

#include "platform/base/types.h"

// What the fuzz targets share. Each target is one reader's entry point, called on the input as the
// program calls it on bytes from a file, a peer or a server.

namespace kest::fuzz {

/// Ends the run when a reader breaks what its header promises, so that libFuzzer keeps the input
/// as a finding. `promise` says what was broken.
void Expect(bool kept, const char* promise);

/// Makes the temporary folder one in memory where there is one, which saves the readers that sync
/// their files most of their time. Call before anything makes a temporary file.
void PreferMemoryFolder();

/// This process's private folder, which is empty at the start.
const Path& InputFolder();

/// Writes `bytes` to a file called `name` in this process's private folder and returns its path,
/// for the readers that take a path. Each call replaces what the last one wrote.
Path WriteInput(ByteSpan bytes, std::string_view name);

/// Whether KEST_FUZZ_SEEDS names a folder. A target that makes its own seeds from the simulators
/// then writes them there with WriteSeed instead of fuzzing, and calls EndAfterSeeds.
bool SeedsAsked();
void WriteSeed(std::string_view name, ByteSpan bytes);
[[noreturn]] void EndAfterSeeds();

}  // namespace kest::fuzz
