/*
 * Finds the folder of an area by trying the data folders first and the discs last. Discs are tried
 * in the order of ListDiscPlaces, and absent ones are marked in the catalog, which the prompt then
 * works from. The search repeats after a successful prompt, since another disc may now be mounted.
 */
#include "shell/places/place_folder.h"

#include <vector>

#include "mapdata/catalog_manager.h"
#include "platform/base/paths.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"
#include "shell/places/place_tables.h"

namespace kest {
namespace {

/// Where one disc may keep the folders of the areas.
struct DiscPlaces {
    QString product;
    int index;
    QStringList folders;
    // If false, a mounted disc is still searched, but an absent one is neither marked nor a reason
    // to prompt.
    bool mayRequest = true;
};

// The order is the order of preference. For "VT" the region is "US1_GNIS/" and the key is "NE", so
// the last entries look for "NE1_GNIS/VT".
std::vector<DiscPlaces> ListDiscPlaces(const QString& areaCode) {
    const QString region =
        areaCode == "HI" || areaCode == "AK" ? areaCode + "1_GNIS/" : "US1_GNIS/";
    const auto inCarton = [&](const QString& product) {
        return product + "CARTON/KEST!/KSO_DATA/" + region;
    };
    const QString key = PlaceGroupKey(areaCode);

    std::vector<DiscPlaces> discs;
    if (areaCode.startsWith('Y')) discs.push_back({areaCode, 1, {""}});
    discs.push_back({CProductTable::kInstallerDisc, 0, {region, "US1_GNIS/"}});
    discs.push_back({CProductTable::kBywayRover,
                     0,
                     {inCarton("BW"), "BWDATABOX/KEST!/KSO_DATA/" + region, "KSO_DATA/" + region}});
    discs.push_back({CProductTable::kGpsEdition, 0, {inCarton("QG")}});
    for (int index = 0; index < CProductTable::kMaxDiscs; ++index) {
        discs.push_back({key, index, {key + "1_GNIS/", inCarton(key)}, false});
    }
    return discs;
}

Path ExistingFolder(const QString& stored) {
    const Path folder = ResolveStoredPath(stored);
    return FolderExists(folder) ? folder : Path();
}

/// Marks the absent discs that might hold the area, and then sets `requested`.
Path SearchDiscs(CCatalogManager& catalogs, const QString& areaCode, bool& requested) {
    for (const DiscPlaces& places : ListDiscPlaces(areaCode)) {
        CCatalogDisc* disc = catalogs.GetDiscEntry(places.product, places.index);
        if (!disc) continue;
        if (!disc->Mounted) {
            if (places.mayRequest) disc->RequestLevel = CCatalogDisc::kNeededMost;
            requested = requested || places.mayRequest;
            // The search goes on, because a later disc in the list may be mounted and have the
            // folder.
            continue;
        }
        for (const QString& folder : places.folders) {
            if (Path found = ExistingFolder(disc->Path + folder + areaCode); !found.empty())
                return found;
        }
    }
    return {};
}

}  // namespace

Path FindSearchFolder(CCatalogManager& catalogs, const QString& areaCode) {
    if (Path own = ExistingFolder(catalogs.PlaceNameFolder + areaCode); !own.empty()) return own;
    // When the group has a data folder, the discs are not searched.
    if (const QString group = catalogs.FindDataFile(PlaceGroupKey(areaCode) + "1_GNIS");
        !group.isEmpty()) {
        return ResolveStoredPath(group + areaCode);
    }

    catalogs.ClearDiscRequests();
    // The marks are shared state in the catalog, so they are cleared on every way out of the loop.
    const ScopeGuard forget([&] { catalogs.ClearDiscRequests(); });
    for (;;) {
        bool requested = false;
        Path found = SearchDiscs(catalogs, areaCode, requested);
        // Without a new request a further round would find nothing new, so the loop ends then, as
        // it does when the prompt is declined.
        if (!found.empty() || !requested || !catalogs.PromptForDiscs(0, nullptr)) return found;
    }
}

}  // namespace kest
