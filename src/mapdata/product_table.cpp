/*
 * Keeps one table of the products and answers questions about a code by searching it from the top.
 * Name, states and centre are looked up through GetProductIndex, which compares the whole code
 * exactly, while the codes that GetProductCode gives out carry a trailing 1. GetProductName
 * therefore cuts a code to two letters itself, but GetProductStates and GetProductCenter expect it
 * cut already. In these lookups an unknown code yields an empty result or -1.
 */
#include "mapdata/product_table.h"

#include <algorithm>
#include <array>

#include "geo/geo_point.h"

namespace kest {
namespace {

struct Product {
    const char* code;
    const char* name;
    // Postal codes joined by hyphens. A daytripper lists its own code instead, so its list is not
    // empty and the installer looks for its place names under that code.
    const char* states;
    double longitude = 0;  ///< 0 for a product without a centre
    double latitude = 0;
};

// The 50 states and DC, 51 entries in all. COptionalDataInstaller takes 50 or more as the whole
// country, so a list shortened by two would change what it asks and copies.
constexpr char kAllStates[] =
    "AL-AK-AZ-AR-CA-CO-FL-GA-HI-ID-IL-IN-IA-KS-KY-LA-MI-DC-DE-MD-VA-WV-MN-MS-MO-MT-"
    "NE-NV-NM-NC-ND-ME-MA-NH-VT-CT-RI-NY-NJ-OH-OK-OR-PA-SC-SD-TN-TX-UT-WA-WI-WY";

// The position of a row is the index that GetProductIndex returns, so a row put in the middle
// shifts all those after it. kProductCount must change with the table: too many rows do not
// compile, and too few leave rows with null pointers at the end.
constexpr std::array<Product, CProductTable::kProductCount> kProducts{{
    {"BW", "Byway Rover", kAllStates},
    {"PK", "Pocket Kest", ""},
    {"QK", "Continental Set", kAllStates},
    {"QG", "Roamwell", kAllStates},
    {"QN", "Installer Disc 1", ""},
    {"QW", "Lanewise", ""},
    {"AL", "Alabama", "AL"},
    {"AK", "Alaska", "AK"},
    {"AZ", "Arizona", "AZ"},
    {"AR", "Arkansas", "AR"},
    {"CA", "California", "CA"},
    {"CO", "Colorado", "CO"},
    {"FL", "Florida", "FL"},
    {"GA", "Georgia", "GA"},
    {"HI", "Hawaii", "HI"},
    {"ID", "Idaho", "ID"},
    {"IL", "Illinois", "IL"},
    {"IN", "Indiana", "IN"},
    {"IA", "Iowa", "IA"},
    {"KS", "Kansas", "KS"},
    {"KY", "Kentucky", "KY"},
    {"LA", "Louisiana", "LA"},
    {"MI", "Michigan", "MI"},
    {"MA", "Mid-Atlantic USA", "DC-DE-MD-VA-WV"},
    {"MN", "Minnesota", "MN"},
    {"MS", "Mississippi", "MS"},
    {"MO", "Missouri", "MO"},
    {"MT", "Montana", "MT"},
    {"NB", "Nebraska", "NE"},
    {"NV", "Nevada", "NV"},
    {"NM", "New Mexico", "NM"},
    {"NC", "North Carolina", "NC"},
    {"ND", "North Dakota", "ND"},
    {"NE", "Northeastern USA", "ME-MA-NH-VT-CT-RI-NY-NJ"},
    {"OH", "Ohio", "OH"},
    {"OK", "Oklahoma", "OK"},
    {"OR", "Oregon", "OR"},
    {"PA", "Pennsylvania", "PA"},
    {"SC", "South Carolina", "SC"},
    {"SD", "South Dakota", "SD"},
    {"TN", "Tennessee", "TN"},
    {"TX", "Texas", "TX"},
    {"UT", "Utah", "UT"},
    {"WA", "Washington", "WA"},
    {"WI", "Wisconsin", "WI"},
    {"WY", "Wyoming", "WY"},
    {"ZA", "Georgia, Alabama, Florida", "GA-AL-FL"},
    {"ZB", "Missouri, Oklahoma, Arkansas", "MO-OK-AR"},
    {"ZC", "Wisconsin, Illinois & Michigan's Upper Peninsula", "WI-IL-MI"},
    {"ZD", "Michigan, Ohio, Indiana", "MI-OH-IN"},
    {"ZE", "Minnesota, Iowa", "MN-IA"},
    {"ZF", "Kansas, Nebraska", "KS-NE"},
    {"ZG", "Tennessee, Kentucky", "TN-KY"},
    {"ZH", "Arkansas, Louisiana, Mississippi", "AR-LA-MS"},
    {"ZI", "New England", "ME-MA-NH-VT-CT-RI"},
    {"ZJ", "New York, New Jersey", "NY-NJ"},
    {"ZK", "North Carolina, South Carolina", "NC-SC"},
    {"ZL", "South Dakota, North Dakota", "SD-ND"},
    {"ZM", "Pennsylvania, New Jersey", "PA-NJ"},
    {"YA", "Boston Daytripper", "YA", -71.0625, 42.1875},
    {"YB", "Denver Daytripper", "YB", -105.3125, 39.75},
    {"YC", "Los Angeles Daytripper", "YC", -118.9375, 34.4375},
    {"YD", "New York City Daytripper", "YD", -73.75, 41.4375},
    {"YE", "Phoenix Daytripper", "YE", -111.5, 34.1875},
    {"YF", "Portland Daytripper", "YF", -122.4375, 45.4375},
    {"YG", "Salt Lake City Daytripper", "YG", -110.75, 40.875},
    {"YH", "San Diego Daytripper", "YH", -116.0, 33.375},
    {"YI", "San Francisco Daytripper", "YI", -122.375, 37.25},
    {"YJ", "Seattle Daytripper", "YJ", -121.75, 47.375},
    {"YK", "Duluth Daytripper", "YK", -91.6875, 46.625},
    {"YL", "Albuquerque-Santa Fe Daytripper", "YL", -106.5625, 35.6875},
    {"YM", "Atlanta Daytripper", "YM", -84.0625, 34.3125},
    {"YN", "Boise Daytripper", "YN", -115.625, 44.0625},
    {"YO", "Las Vegas Daytripper", "YO", -114.625, 36.125},
    {"YP", "Nashville Daytripper", "YP", -86.3125, 36.0},
    {"YQ", "Pittsburgh Daytripper", "YQ", -79.5625, 40.9375},
    {"YR", "Sacramento-Reno-Tahoe Daytripper", "YR", -120.625, 39.0},
    {"YS", "San Antonio-Austin Daytripper", "YS", -98.8125, 30.0},
    {"YT", "Tucson Daytripper", "YT", -110.4375, 32.1875},
    {"YU", "Washington-Baltimore Daytripper", "YU", -77.75, 38.875},
}};

}  // namespace

bool CProductTable::IsKnownProductCode(const QString& code) {
    // Accepts either case and ignores what follows the two letters, so "ca1" is known.
    // GetProductName does not change the case and needs "CA1".
    return GetProductIndex(code.left(2).toUpper()) >= 0;
}

bool CProductTable::IsStateProduct(const QString& code) {
    // Compares beginnings, so a code with a trailing 1 is recognised too. The table is not
    // consulted: an unknown code passes as long as it starts with none of these seven.
    constexpr std::array<const char*, 7> kOthers{
        "US",        kBywayRover,    kHandheldViewer, kContinentalSet,
        kGpsEdition, kInstallerDisc, kStreetDiscs};
    return std::ranges::none_of(kOthers, [&](const char* other) { return code.startsWith(other); });
}

int CProductTable::GetProductIndex(const QString& code) {
    const auto found = std::ranges::find_if(
        kProducts, [&](const Product& product) { return code == QLatin1String(product.code); });
    return found == kProducts.end() ? -1 : static_cast<int>(found - kProducts.begin());
}

QString CProductTable::GetProductCode(int index) {
    // Index 6 gives "AL1"; an index outside the table gives an empty string.
    if (index < 0 || index >= kProductCount) return {};
    return QString(kProducts[index].code) + '1';
}

QString CProductTable::GetProductName(const QString& code) {
    const QString key = code.left(2);
    const int index = GetProductIndex(key);
    if (index < 0) return {};
    // "YA" becomes "Boston Daytripper" as it stands, while "CA1" becomes "KEST! California".
    const bool standsAlone = key == kHandheldViewer || key == kContinentalSet ||
                             key == kInstallerDisc || key.startsWith('Y');
    return QString(standsAlone ? "" : "KEST! ") + kProducts[index].name;
}

QStringList CProductTable::GetProductStates(const QString& code) {
    const int index = GetProductIndex(code);
    if (index < 0) return {};
    // "AR-LA-MS" gives three entries. Without SkipEmptyParts an empty text would split into one
    // empty entry, and a product without states would seem to have one.
    return QString(kProducts[index].states).split('-', Qt::SkipEmptyParts);
}

int CProductTable::GetProductCenter(const QString& code, CGeoPoint& center) {
    const int index = GetProductIndex(code);
    // A row without a centre is refused just like an unknown code, and the caller's point stays as
    // it was. A centre at longitude 0 could therefore not be entered in the table.
    if (index < 0 || kProducts[index].longitude == 0) return -1;
    center.SetDegrees(kProducts[index].longitude, kProducts[index].latitude);
    return 0;
}

}  // namespace kest
