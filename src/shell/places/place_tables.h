#pragma once

// The areas and the categories into which the place-name files are divided.

#include <QStringList>
#include <bitset>
#include <span>

namespace kest {

struct PlaceArea {
    const char* name;
    const char* code;
};

/// The states and then the metro areas. The preferences store an index into this.
std::span<const PlaceArea> PlaceAreas();

/// The code of the product whose discs hold the area.
QString PlaceGroupKey(const QString& areaCode);

/// The feature classes come first; then there are camps and the names of map sheets.
inline constexpr int kPlaceClassCount = 63;
inline constexpr int kPlaceCategoryCount = 65;
using PlaceCategories = std::bitset<kPlaceCategoryCount>;

const char* PlaceClassName(int category);
/// The short form that a result shows.
const char* PlaceTypeName(int category);

/// The entries of the dialog's list of types. The last is "More Choices...", and has no categories.
QStringList PlaceTypeChoices();
inline constexpr int kMorePlaceChoices = 11;
PlaceCategories CategoriesOfChoice(int choice);

}  // namespace kest
