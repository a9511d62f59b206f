/*
 * Holds the fixed lists behind the place search and translates between them. Positions carry the
 * meaning: an area is known by its index, a category by its place in kCategoryNames, and a choice
 * by its row in kTypeChoices. A choice becomes a set of categories in CategoriesOfChoice, and
 * those numbers then select the files to read.
 */
#include "shell/places/place_tables.h"

#include <vector>

namespace kest {
namespace {

// New areas belong at the end, since an insertion would shift every later index. The code is part
// of folder and file names, and a leading Y marks a metro area, which the disc search tests for.
constexpr PlaceArea kAreas[] = {
    {"Alabama", "AL"},
    {"Alaska", "AK"},
    {"Arizona", "AZ"},
    {"Arkansas", "AR"},
    {"California", "CA"},
    {"Colorado", "CO"},
    {"Connecticut", "CT"},
    {"Delaware", "DE"},
    {"District of Columbia", "DC"},
    {"Florida", "FL"},
    {"Georgia", "GA"},
    {"Hawaii", "HI"},
    {"Idaho", "ID"},
    {"Illinois", "IL"},
    {"Indiana", "IN"},
    {"Iowa", "IA"},
    {"Kansas", "KS"},
    {"Kentucky", "KY"},
    {"Louisiana", "LA"},
    {"Maine", "ME"},
    {"Maryland", "MD"},
    {"Massachusetts", "MA"},
    {"Michigan", "MI"},
    {"Minnesota", "MN"},
    {"Mississippi", "MS"},
    {"Missouri", "MO"},
    {"Montana", "MT"},
    {"Nebraska", "NE"},
    {"Nevada", "NV"},
    {"New Hampshire", "NH"},
    {"New Jersey", "NJ"},
    {"New Mexico", "NM"},
    {"New York", "NY"},
    {"North Carolina", "NC"},
    {"North Dakota", "ND"},
    {"Ohio", "OH"},
    {"Oklahoma", "OK"},
    {"Oregon", "OR"},
    {"Pennsylvania", "PA"},
    {"Rhode Island", "RI"},
    {"South Carolina", "SC"},
    {"South Dakota", "SD"},
    {"Tennessee", "TN"},
    {"Texas", "TX"},
    {"Utah", "UT"},
    {"Vermont", "VT"},
    {"Virginia", "VA"},
    {"Washington", "WA"},
    {"West Virginia", "WV"},
    {"Wisconsin", "WI"},
    {"Wyoming", "WY"},
    {"Boston Area", "YA"},
    {"Denver Area", "YB"},
    {"Los Angeles Area", "YC"},
    {"New York City Area", "YD"},
    {"Phoenix Area", "YE"},
    {"Portland Area", "YF"},
    {"Salt Lake City Area", "YG"},
    {"San Diego Area", "YH"},
    {"San Francisco Area", "YI"},
    {"Seattle Area", "YJ"},
    {"Duluth Area", "YK"},
    {"Albuquerque-Santa Fe Area", "YL"},
    {"Atlanta Area", "YM"},
    {"Boise Area", "YN"},
    {"Las Vegas Area", "YO"},
    {"Nashville Area", "YP"},
    {"Pittsburgh Area", "YQ"},
    {"Sacramento-Reno-Tahoe Area", "YR"},
    {"San Antonio-Austin Area", "YS"},
    {"Tucson Area", "YT"},
    {"Washington-Baltimore Area", "YU"},
};

// The index is the category number in the file names, so the order must not change. The first 63,
// up to "woods", are the feature classes. "locale" stands at both 37 and 63, so a name does not
// identify a category.
constexpr const char* kCategoryNames[kPlaceCategoryCount] = {
    "airport",  "arch",     "area",    "arroyo",    "bar",
    "basin",    "bay",      "beach",   "bench",     "bend",
    "bridge",   "building", "canal",   "cape",      "cave",
    "cemetery", "channel",  "church",  "civil",     "cliff",
    "crater",   "crossing", "dam",     "falls",     "flat",
    "forest",   "gap",      "geyser",  "glacier",   "gut",
    "harbor",   "hospital", "island",  "isthmus",   "lake",
    "lava",     "levee",    "locale",  "mine",      "oilfield",
    "other",    "park",     "pillar",  "plain",     "populated place",
    "range",    "rapids",   "reserve", "reservoir", "ridge",
    "school",   "sea",      "slope",   "spring",    "stream",
    "summit",   "swamp",    "tower",   "trail",     "tunnel",
    "valley",   "well",     "woods",   "locale",    "map name",
};
constexpr int kPopulatedPlace = 44;

// The categories are indexes into kCategoryNames; 9, 23 and 46, for example, are "bend", "falls"
// and "rapids".
struct TypeChoice {
    const char* text;
    std::vector<int> categories;
};

// The first and the last entry have empty lists for different reasons: the first stands for all
// those between, the last for a set chosen elsewhere. The last one's row must equal
// kMorePlaceChoices.
const TypeChoice kTypeChoices[] = {
    {"Search All Types in This List", {}},
    {"Summits, Cliffs, and Rock Formations", {8, 19, 42, 45, 49, 52, 55}},
    {"Trails", {58}},
    {"Camps and Campgrounds", {63}},
    {"Parks - City, State, and National", {41}},
    {"Cities and Towns", {kPopulatedPlace}},
    {"Lakes and Ponds", {34, 48}},
    {"Rivers, Streams, and Creeks", {54}},
    {"Waterfalls, Rapids, and River Bends", {9, 23, 46}},
    {"Beaches, Bays, and Harbors", {6, 7, 30}},
    {"USGS 7.5' Quad Names", {64}},
    {"More Choices...", {}},
};

}  // namespace

std::span<const PlaceArea> PlaceAreas() { return kAreas; }

// Areas outside both groups are their own key, metro areas included. A key must not be passed in
// again: "VA" gives the group "MA", but the area "MA" is Massachusetts and gives "NE".
QString PlaceGroupKey(const QString& areaCode) {
    if (QStringList{"ME", "MA", "NH", "VT", "CT", "NY", "NJ", "RI"}.contains(areaCode)) return "NE";
    if (QStringList{"DE", "DC", "VA", "WV", "MD"}.contains(areaCode)) return "MA";
    return areaCode;
}

// There is no range check, so the category must be from 0 to 64.
const char* PlaceClassName(int category) { return kCategoryNames[category]; }

const char* PlaceTypeName(int category) {
    return category == kPopulatedPlace ? "pop. place" : kCategoryNames[category];
}

QStringList PlaceTypeChoices() {
    QStringList texts;
    for (const TypeChoice& choice : kTypeChoices) texts << choice.text;
    return texts;
}

// Choice 5 gives just category 44. Choice 0 joins the lists of choices 1 to 10, which is less than
// all categories: "airport", number 0, is in none of them. Choice 11 gives an empty set, as the
// loop stops before it.
PlaceCategories CategoriesOfChoice(int choice) {
    PlaceCategories categories;
    for (int i = 0; i < kMorePlaceChoices; ++i) {
        if (choice != 0 && choice != i) continue;
        for (const int category : kTypeChoices[i].categories) categories.set(category);
    }
    return categories;
}

}  // namespace kest
