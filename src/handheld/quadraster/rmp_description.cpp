/*
 * Formats a map's description as "KEY=value" lines ending in CR LF, which the converter stores as
 * one of the container's files.
 */
#include "handheld/quadraster/rmp_description.h"

#include <utility>

#include "platform/base/number_text.h"

namespace kest::quadraster {

// The box is printed as west, east, top, bottom, which is not the order of the fields in
// RmpBounds. Top and bottom are negated latitudes: a north edge at 50 N reads -50.000000.
std::string RmpDescription::ToText() const {
    const std::string day = StringPrintf("%02d/%02d/%04d", date.month, date.day, date.year);
    // The handheld expects these keys in this order, and the constants as they stand.
    const std::pair<std::string, std::string> lines[] = {
        {"POI_COUNT", "0"},
        {"IMG_VERSION", "34"},
        {"REQUIRED_MEMORY", "5242880"},
        {"FEATURE_SET", ""},
        {"LAYER_COUNT", std::to_string(layerCount)},
        {"IS_QSDK_MAP", "0"},
        {"SUGGESTED_MEMORY", "5242880"},
        {"IMG_REGIONS", "RasterMap"},
        {"VENDOR_ID", "6"},
        {"VORLAN_LIB_VERSION", "0.43"},
        {"MAP_TYPE", "ZRDB_RASTER_MAP"},
        {"MSF_VERSION", "0.1"},
        {"QSDK_IMG_VERSION", "1.00"},
        {"COMPILER_VERSION", "36"},
        {"CATEGORY_COUNT", "0"},
        {"MAP_COUNT", "1"},
        {"REGION_ID", "280"},
        {"COMPATIBLE_LIB_VERSION", "0.43"},
        {"IMAGE_BB",
         StringPrintf("%.6f %.6f %.6f %.6f", bounds.west, bounds.east, bounds.top, bounds.bottom)},
        {"IMG_NAME", imageName},
        {"IMG_DATE", day},
        {"MSF_CREATIONDATE", day},
        {"PROVIDER", provider},
        {"PRODUCT", product},
    };
    std::string text;
    // An empty value still gets its line, as in "FEATURE_SET=". Texts are copied byte for byte, so
    // they have to be in Windows-1252 already.
    for (const auto& [key, value] : lines) text += key + "=" + value + "\r\n";
    return text;
}

}  // namespace kest::quadraster
