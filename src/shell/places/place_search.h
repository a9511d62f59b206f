#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geo/geo_point.h"
#include "platform/base/types.h"
#include "shell/places/place_tables.h"

namespace kest {

/// Texts are Windows-1252, and compare as such.
struct FoundPlace {
    std::string name;
    std::string variants;
    CGeoPoint point;  ///< NAD83.
    int feet = kNoElevation;
    int category = 0;
    uint32_t feetFromAnchor = 0;
};

struct PlaceQuery {
    Path folder;
    std::string areaCode;
    PlaceCategories categories;
    QString text;  ///< Looked for in the name and the variant names, in any letter case.
    std::optional<CGeoPoint> anchor;
    std::optional<uint32_t> limitFeet;  ///< From the anchor.
};

inline constexpr int kSearchStepsPerFile = 10;

/// Appends the matches in file order, category by category. `step` is called kSearchStepsPerFile
/// times for each category, and ends the search by returning false. False if no file could be read.
bool FindPlaces(const PlaceQuery& query, std::vector<FoundPlace>& places,
                const std::function<bool()>& step);

enum class PlaceColumn { kName, kDistance, kElevation, kType, kVariants };

/// The order of `places` by that column, as indexes. Equal places keep their order.
std::vector<int> SortPlaces(const std::vector<FoundPlace>& places, PlaceColumn column,
                            bool ascending);

}  // namespace kest
