// A GPX file, as the document's import and the import wizard read it.

#include "fuzz/fuzz_gps_data.h"
#include "transfer/gpx/gpx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::fuzz::ExpectEmptyOnError(kest::ReadGpx({data, size}));
    return 0;
}
