/*
 * Picks which variants of the street data suit a level, an area and the preferences. Region
 * definitions bypass the preferences and get plain lines from level 3 up.
 */
#include "views/canvas/street_layer.h"

#include <algorithm>

#include "prefs/kest_prefs.h"

namespace kest {

std::optional<StreetVariants> ChooseStreetVariants(int level, const CGeoRect& area,
                                                   bool hasRegionDefinition) {
    constexpr int kUnused = StreetVariants::kUnused;
    if (hasRegionDefinition) {
        if (level < 3) return std::nullopt;
        return StreetVariants{.names = kUnused, .lines = 0, .labels = kUnused};
    }

    // Alaska's maps are published one level coarser than those further south.
    const bool isAlaskan = area.GetSouth() >= 51;
    const bool detailed = level == 5 || (level == 4 && isAlaskan);
    if (!detailed && level != (isAlaskan ? 3 : 4)) return std::nullopt;

    StreetVariants variants;
    variants.lines = detailed || !Prefs().ShowMinorStreetsWhenZoomed ? 1 : 0;
    if (Prefs().ShowStreetLabels) variants.labels = level == 5 ? 1 : 0;
    // Names follow the higher variant in use: at level 4 in Alaska, lines are 1 and labels at most
    // 0, so names are 1.
    variants.names = std::max(variants.lines, variants.labels);
    return variants;
}

}  // namespace kest
