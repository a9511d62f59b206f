/*
 * Gives the targets one temporary folder per process, made on first use, where inputs are written
 * for readers that take a path, and ends the process on a broken promise or after seeds are
 * written.
 */
#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace kest::fuzz {

namespace {

constexpr char kMemoryFolder[] = "/dev/shm";

const test::TempFolder& Folder() {
    static const test::TempFolder folder;
    return folder;
}

}  // namespace

void Expect(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

void PreferMemoryFolder() {
    if (std::filesystem::is_directory(kMemoryFolder)) setenv("TMPDIR", kMemoryFolder, 1);
}

const Path& InputFolder() { return Folder().Root(); }

Path WriteInput(ByteSpan bytes, std::string_view name) { return Folder().Write(name, bytes); }

bool SeedsAsked() { return std::getenv("KEST_FUZZ_SEEDS") != nullptr; }

// Call only once SeedsAsked() has returned true: without the variable getenv gives null, from
// which no Path can be built.
void WriteSeed(std::string_view name, ByteSpan bytes) {
    std::ofstream(Path(std::getenv("KEST_FUZZ_SEEDS")) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

void EndAfterSeeds() {
    // Past the fuzzer's handlers, which would take a return from here for a finding.
    std::_Exit(0);
}

}  // namespace kest::fuzz
