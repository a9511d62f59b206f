/*
 * Decides what to do where a map level has no quad at hand: name a neighbouring level to show
 * instead, or mark the absent discs that would fill the area. Both answers depend on whether the
 * environment is Alaska and on the products in the catalogs. Nothing is kept here; the marks go to
 * the discs through the catalog manager.
 */
#include "views/canvas/missing_maps.h"

#include <algorithm>
#include <vector>

#include "mapdata/catalog_manager.h"
#include "views/canvas/map_environment.h"

namespace kest {
namespace {

using Discs = std::vector<CCatalogDisc*>;

bool HasRoadProduct(const CCatalogManager& catalogs) { return catalogs.HasProduct("BW1"); }

int GetFinestDiscLevel(const CMapEnvironment& environment) {
    return environment.IsAlaska() ? 4 : 5;
}

/// Those of several discs that are worth asking for first; none when all are as good.
Discs PreferredDiscs(CMapEnvironment& environment, int level, const CGeoRect& area,
                     const Discs& discs) {
    CCatalogManager& catalogs = environment.GetCatalogManager();
    const int finest = GetFinestDiscLevel(environment);
    if (level < finest) {
        // The disc that the user would need anyway on zooming in.
        Discs closer =
            catalogs.GetDiscsForArea(finest, CGeoRect::FromPoint(area.CenterPoint()), true);
        // The finest level may bring in discs that hold nothing of the level asked for, so just
        // those also in `discs` stay.
        std::erase_if(closer, [&](CCatalogDisc* disc) {
            return std::ranges::find(discs, disc) == discs.end();
        });
        return closer;
    }
    // An empty result tells RequestDiscsFor to treat the discs as equals.
    return HasRoadProduct(catalogs) ? catalogs.GetDiscsForArea(level, area, false) : Discs();
}

}  // namespace

std::optional<int> GetAlternateLevel(CMapEnvironment& environment, int level) {
    const CCatalogManager& catalogs = environment.GetCatalogManager();
    // With either Alaskan product, levels 4 and 5 stand in for each other and other levels get
    // nothing, even when the road product is there too.
    if (environment.IsAlaska() && (catalogs.HasProduct("AK1") || catalogs.HasProduct("QK1"))) {
        if (level == 4) return 5;
        if (level == 5) return 4;
    } else if (HasRoadProduct(catalogs) && level == GetFinestDiscLevel(environment)) {
        // Level 5 falls back to 4, and in Alaska 4 falls back to 3.
        return level - 1;
    }
    return std::nullopt;
}

bool RequestDiscsFor(CMapEnvironment& environment, int level, const CGeoRect& area) {
    constexpr int kFirstChoice = 1;
    constexpr int kSecondChoice = 2;
    // A request for level 5 in Alaska becomes one for level 4.
    level = std::min(level, GetFinestDiscLevel(environment));
    const Discs discs = environment.GetCatalogManager().GetDiscsForArea(level, area, true);
    const Discs preferred =
        discs.size() > 1 ? PreferredDiscs(environment, level, area, discs) : Discs();
    CCatalogManager::MarkDiscsNeeded(discs, preferred.empty() ? kFirstChoice : kSecondChoice);
    CCatalogManager::MarkDiscsNeeded(preferred, kFirstChoice);
    return !discs.empty();
}

}  // namespace kest
