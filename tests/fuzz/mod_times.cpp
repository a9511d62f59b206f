// The record of when each quad of a data disc was last changed, read when the disc is scanned.

#include "fuzz/fuzz_input.h"
#include "mapdata/map_mod_times.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::CMapModTimes record(kest::fuzz::WriteInput({data, size}, "a.ksm"));
    const bool loaded = record.Load();
    kest::fuzz::Expect(loaded || !record.GetTime("Q37122A1.KSQ"),
                       "a damaged record has no entries");
    return 0;
}
