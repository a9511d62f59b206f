// The start of every fuzz target: a home of its own, so that nothing the readers save or look up
// touches the user's files.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "support/private_home.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kest::fuzz::PreferMemoryFolder();
    static const kest::test::PrivateHome home;
    return 0;
}
