// The OpenGL configuration that the render probe leaves for the map program, read at start-up.

#include "fuzz/fuzz_input.h"
#include "views/gl/config/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::ReadOpenRenderprobe(kest::fuzz::WriteInput({data, size}, "KEST_OpenRenderprobe.ksp"));
    return 0;
}
