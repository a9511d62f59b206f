// A catalog file, as the map list reads it from a disc or the data folder.

#include "mapdata/catalog_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::ParseCatalog({data, size});
    return 0;
}
