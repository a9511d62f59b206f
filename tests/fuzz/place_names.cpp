// A file of place names, as the place finder searches it: by a part of a name, around a point,
// within a distance.

#include "fuzz/fuzz_input.h"
#include "shell/places/place_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kest;
    fuzz::WriteInput({data, size}, "ks_gz44.TXT");
    const CGeoPoint anchor = CGeoPoint::FromDegrees(-95, 37);
    const PlaceQuery queries[] = {
        {fuzz::InputFolder(), "KS", CategoriesOfChoice(5), "", anchor},
        {fuzz::InputFolder(), "KS", CategoriesOfChoice(5), "CAFÉ", anchor, 5280},
    };
    for (const PlaceQuery& query : queries) {
        std::vector<FoundPlace> places;
        FindPlaces(query, places, [] { return true; });
        for (const auto column :
             {PlaceColumn::kName, PlaceColumn::kDistance, PlaceColumn::kElevation})
            SortPlaces(places, column, true);
    }
    return 0;
}
