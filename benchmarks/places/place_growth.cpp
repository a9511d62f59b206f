// Searching and sorting two million places, against a tenth of that: enough that the tenth takes
// some 200 ms and noise does not decide the ratio.

#include <random>

#include "harness/benchmark.h"
#include "platform/base/number_text.h"
#include "shell/places/place_search.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

double SearchAndSort(size_t count) {
    std::minstd_rand random(1);
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text +=
            StringPrintf("%lX Creek;%.5f;%.5f;%lu;\r\n", random(), 35 + random() % 5000 / 1000.0,
                         -120 + random() % 5000 / 1000.0, random() % 9000);
    }
    const test::TempFolder folder;
    folder.Write("CA_GZ54.txt", text);
    const PlaceQuery query{folder.Root(), "CA", CategoriesOfChoice(0), "creek",
                           CGeoPoint::FromDegrees(-118, 37)};

    return bench::MedianSeconds(
        [&] {
            std::vector<FoundPlace> places;
            FindPlaces(query, places, [] { return true; });
            bench::Require(SortPlaces(places, PlaceColumn::kName, true).size() == count,
                           "places were lost");
        },
        5);
}

}  // namespace
}  // namespace kest

int main() {
    return kest::bench::Report("place-growth", kest::SearchAndSort(2'000'000),
                               kest::SearchAndSort(200'000), 15)
               ? 0
               : 1;
}
