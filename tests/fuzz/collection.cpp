// The files of My Maps: the collection of downloaded maps, the search options and the favourite
// authors, as the map exchange's window opens them.

#include "fuzz/fuzz_input.h"
#include "mapdata/map_mod_times_list.h"
#include "online/favorite_authors.h"
#include "online/map_collection_doc.h"
#include "online/search_option_sets.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/temp_folder.h"

namespace {

using namespace kest;

struct MyMaps {
    MyMaps() { prefs.Sheetmart.DownloadPath = FromPath(data / "My Maps/"); }
    test::TempSettings settings;
    test::TempDataFolder data;
    CKestPrefs prefs;
    CMapModTimesList modTimes{FromPath(data / "")};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MyMaps myMaps;
    const ByteSpan file{data, size};
    CMapCollectionDoc collection(myMaps.modTimes);
    collection.OpenDocumentFile(myMaps.data.Write("My Maps/mymaps.kvc", file));
    myMaps.data.Write("My Maps/options.ksp", file);
    myMaps.data.Write("My Maps/favauthors.ksp", file);
    const CSearchOptionSets options;
    const CFavoriteAuthors authors;
    return 0;
}
