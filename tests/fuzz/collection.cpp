// The files of My Maps: the collection of downloaded maps, the search options and the favourite
// authors, as the map exchange's window opens them.

#include "fuzz/fuzz_my_maps.h"
#include "online/favorite_authors.h"
#include "online/map_collection_doc.h"
#include "online/search_option_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kest;
    static fuzz::MyMaps myMaps;
    const ByteSpan file{data, size};
    CMapCollectionDoc collection(myMaps.modTimes);
    collection.OpenDocumentFile(myMaps.data.Write("My Maps/mymaps.kvc", file));
    myMaps.data.Write("My Maps/options.ksp", file);
    myMaps.data.Write("My Maps/favauthors.ksp", file);
    const CSearchOptionSets options;
    const CFavoriteAuthors authors;
    return 0;
}
