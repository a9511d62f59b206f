/*
 * Copies map quads from removable discs into a per-user folder, so that the maps around a point
 * stay available when a disc is out of the drive. CacheMaps looks up the quads near the point,
 * stops if there is nothing to copy, makes the folder, asks the user, then removes distant copies
 * and adds the new ones. The list m_strCachedQuads ties these steps together: it decides which
 * quads are skipped as already copied and which files may be removed.
 */
#include "document/map_cache.h"

#include <system_error>

#include "document/document_dialogs.h"
#include "document/document_hosts.h"
#include "geo/folder_tree.h"
#include "mapdata/catalog_manager.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"

namespace kest {
namespace {

constexpr char kCaching[] = "Caching maps. Please wait...";
constexpr char kRemoving[] = "Removing old cache. Please wait...";

CGeoRect AreaAround(CGeoPoint center, int level) {
    // The margin is in minutes of arc. For level 5 it is DegreesToFixed(5) / 60, a twelfth of a
    // degree; converting before dividing keeps the fraction that 5 / 60 would lose in whole
    // numbers.
    const int minutes = level == 5 ? 5 : 20;
    const int64_t margin = DegreesToFixed(minutes) / 60;
    CGeoRect area(center, center);
    area.InflateRect(margin, margin);
    return area;
}

Path QuadPath(const Path& folder, const QString& name) { return folder / ToPath(name + ".ksq"); }

}  // namespace

// Each user has their own, and the users of a shared installation may not write to its data folder.
Path CMapCache::GetFolder() const { return UserCacheFolder() / "TEMP"; }

bool CMapCache::CacheMaps(CGeoPoint center, int level) {
    // True means that nothing failed, not that maps were copied: a standing refusal, an empty work
    // list and a plain "no" all return true.
    if (m_bNeverCache) return true;
    const NearbyQuads nearby = FindNearbyQuads(center, level);
    if (nearby.toCopy.empty()) return true;
    // Made before the question, so that the user is not asked when there is nowhere to copy to.
    if (!CreateFolderPath(GetFolder())) return false;
    if (!AskCacheMaps()) return true;
    return CopyQuads(nearby);
}

CMapCache::NearbyQuads CMapCache::FindNearbyQuads(CGeoPoint center, int level) const {
    NearbyQuads nearby;
    for (const CatalogLeaf* quad : m_app.GetCatalogManager().CatalogTree.FindLeavesInRect(
             AreaAround(center, level), LevelFlag(level) | FlagOf(kBitPresent))) {
        const QString name = quad->GetName().toUpper();
        // The name comes from a catalog file and must not lead out of the folder.
        if (nearby.names.contains(name) || !StaysInsideFolder(quad->name)) continue;
        const Path source = ToPath(CCatalogTree::GetHostPath(*quad));
        const bool onDisc = quad->owner->HasFlags(FlagOf(kBitRemovable));
        // The catalog still lists the copies that were dropped from the cache.
        if (!onDisc && !FileExists(source)) continue;
        // This list also takes quads that are already cached or not on a removable disc, because
        // RemoveQuadsOtherThan keeps the copies named here. Only toCopy leaves those out.
        nearby.names.append(name);
        if (onDisc && !m_strCachedQuads.contains(name)) nearby.toCopy.push_back({name, source});
    }
    return nearby;
}

bool CMapCache::CopyQuads(const NearbyQuads& nearby) {
    const bool hasOld = !m_strCachedQuads.empty();
    // Removing the old copies counts as one step whatever their number: three quads to copy make
    // four steps with old copies and three without.
    ScopedProgress progress(hasOld ? kRemoving : kCaching,
                            static_cast<int>(nearby.toCopy.size()) + hasOld);
    if (hasOld) {
        if (!RemoveQuadsOtherThan(nearby.names)) return false;
        progress.Step();
        SetStatusMessage(kCaching);
    }
    const Path folder = GetFolder();
    size_t copied = 0;
    for (const auto& [name, source] : nearby.toCopy) {
        // A failed copy ends the loop, but the quads copied before it stay listed and are still
        // scanned into the catalog below.
        if (!SafeCopy(source, QuadPath(folder, name))) break;
        m_strCachedQuads.append(name);
        ++copied;
        progress.Step();
    }
    if (copied > 0) m_app.GetCatalogManager().CatalogTree.ScanDataFolder(FromPath(folder / ""));
    return copied == nearby.toCopy.size();
}

bool CMapCache::RemoveQuadsOtherThan(const QStringList& nearby) {
    std::error_code error;
    m_strCachedQuads.removeIf([&](const QString& name) {
        // After the first error the remaining names are kept without touching their files, so the
        // list still names what may be in the folder. A file that is already gone is no error, and
        // its name is dropped.
        if (error || nearby.contains(name)) return false;
        std::filesystem::remove(QuadPath(GetFolder(), name), error);
        return !error;
    });
    return !error;
}

bool CMapCache::AskCacheMaps() {
    if (m_bAlwaysCache) return true;
    const CacheAnswer answer = GetDocumentDialogs().AskCacheMaps();
    m_bAlwaysCache = answer.always;
    // "Always" wins if both boxes come back set. A plain yes sets neither flag, so the question
    // returns next time.
    m_bNeverCache = answer.never && !answer.always;
    return m_bAlwaysCache || (answer.yes && !m_bNeverCache);
}

bool CMapCache::Clear() {
    if (!DeleteFolderTree(GetFolder())) return false;
    // Cleared only after the folder is gone; after a failure the names stay listed.
    m_strCachedQuads.clear();
    return true;
}

}  // namespace kest
