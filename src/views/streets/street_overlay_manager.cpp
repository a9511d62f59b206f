#include "views/streets/street_overlay_manager.h"

#include <map>
#include <memory>
#include <utility>

#include <QPainter>

#include "mapdata/download_folder.h"
#include "mapdata/quad_reader.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "views/streets/street_grid.h"

namespace kest {
namespace {

/// How far a label may reach out of the cells that it belongs to.
constexpr int kLabelReachPixels = 160;

/// A separate tile replaces the streets that a quad carries only when it is known to be newer: a
/// quad whose time cannot be read keeps its own.
bool IsNewer(const CKestFile& separate, const CKestFile& quad) {
    return quad.GetWriteTime() != 0 && separate.GetWriteTime() > quad.GetWriteTime();
}

}  // namespace

int CStreetOverlayManager::LoadTiles(const CGeoRect& area, const CQuadReader* quad,
                                     const StreetVariants& variants) {
    m_nSelected = variants;
    const size_t before = m_tiles.size();
    const QString payload = quad ? quad->GetHeader().payloadKind : QString();
    const bool isGrid = payload == u"KSL_GRID";
    const bool isTile = payload == u"KSL_FILE";

    LoadSeparateFiles(area, isGrid || isTile ? &quad->GetFile() : nullptr);
    if (isGrid) LoadGrid(area, quad->GetFile(), quad->GetHeader().payloadOffset);
    if (isTile) {
        const QString name = quad->GetFile().GetFileTitle().toUpper();
        if (!Refresh(name)) AddTile(name, quad->GetFile(), quad->GetHeader().payloadOffset);
    }
    return static_cast<int>(m_tiles.size() - before);
}

void CStreetOverlayManager::LoadSeparateFiles(const CGeoRect& area, const CKestFile* rival) {
    // The sheets of a view mostly share a folder, and most folders were never downloaded: each
    // folder is looked up once a load, below My Maps, and the files only in those that exist.
    const Path myMaps = ResolveStoredPath(Prefs().Sheetmart.DownloadPath);
    std::map<QString, Path> folders;  // Empty for one that does not exist.
    for (const CatalogLeaf* leaf = m_tree.FindFirstLeaf(area); leaf; leaf = m_tree.FindLeaf()) {
        const QString name = CMapSeriesTree::GetQuadName(*leaf);
        if (Refresh(name)) continue;

        const QString fileName = name + ".KSL";
        const auto [folder, isNew] =
            folders.try_emplace(MakeMyMapsFolder({}, leaf->bBox.CenterPoint(), fileName));
        if (isNew) {
            Path found = ResolvePath(myMaps, ToPath(folder->first).native());
            if (FolderExists(found)) folder->second = std::move(found);
        }
        CKestFile file;
        if (folder->second.empty() ||
            !file.Open(FromPath(ResolvePath(folder->second, ToPath(fileName).native()))))
            continue;
        if (!rival || IsNewer(file, *rival)) AddTile(name, file, 0);
    }
}

void CStreetOverlayManager::LoadGrid(const CGeoRect& area, const CKestFile& file, int64_t offset) {
    for (const StreetGridCell& cell : FindStreetGridCells(file, offset, area)) {
        const CatalogLeaf* leaf = m_tree.FindFirstLeaf(CGeoRect::FromPoint(cell.center));
        const QString name = leaf ? CMapSeriesTree::GetQuadName(*leaf)
                                  : file.GetFilePath() + '@' + QString::number(cell.offset);
        if (!Refresh(name)) AddTile(name, file, cell.offset);
    }
}

bool CStreetOverlayManager::Refresh(const QString& name) {
    const auto found = std::ranges::find(m_tiles, name, &NamedTile::name);
    if (found == m_tiles.end()) return false;
    found->tile.LoadSections(m_nSelected);
    return true;
}

void CStreetOverlayManager::AddTile(const QString& name, const CKestFile& file, int64_t offset) {
    CStreetOverlayTile tile;
    if (tile.Load(file, offset, m_nSelected)) m_tiles.push_back({name, std::move(tile)});
}

void CStreetOverlayManager::Draw(const CGeoRect& area, const PixelRect& pixels, QPainter& painter,
                                 double printScale) {
    const std::vector<ShownTile> shown = Place(area, pixels);
    for (const ShownTile& entry : shown) entry.tile->DrawLines(painter, entry.cells, printScale);
    for (const ShownTile& entry : shown) entry.tile->DrawLabels(painter, entry.cells);
}

std::vector<CStreetOverlayManager::ShownTile> CStreetOverlayManager::Place(
    const CGeoRect& area, const PixelRect& pixels) {
    std::vector<ShownTile> shown;
    if (area.IsEmpty() || pixels.IsEmpty()) return shown;
    size_t index = 0;
    for (auto& [name, tile] : m_tiles) {
        if (const uint16_t cells = tile.GetCellMask(area)) {
            tile.Place(area, pixels);
            shown.push_back({&tile, cells, index});
        }
        ++index;
    }
    return shown;
}

int CStreetOverlayManager::SetArea(const CGeoRect& area) {
    return static_cast<int>(m_tiles.remove_if(
        [&](const NamedTile& entry) { return !entry.tile.GetBounds().Intersects(area); }));
}

// The map is drawn patch by patch. Each patch gets everything that reaches into it, and only the
// names of new tiles are drawn outside it, so that the patches join without a seam.
void CStreetOverlayManager::DrawStreets(QPainter& painter, const CQuadReader& quad,
                                        const CGeoRect& area, const PixelRect& pixels,
                                        const StreetVariants& variants, double magnification) {
    if (pixels.IsEmpty()) return;
    CGeoRect surroundings = area;
    surroundings.InflateRect(area.Width() * kLabelReachPixels / pixels.Width(),
                             area.Height() * kLabelReachPixels / pixels.Height());
    const int added = LoadTiles(surroundings, &quad, variants);
    const size_t firstNew = m_tiles.size() - added;
    const std::vector<ShownTile> shown =
        Place(surroundings, pixels.Inflated(kLabelReachPixels, kLabelReachPixels));

    painter.save();
    painter.setClipRect(pixels.ToQRect(), Qt::IntersectClip);
    for (const ShownTile& entry : shown) entry.tile->DrawLines(painter, entry.cells, magnification);
    for (const ShownTile& entry : shown) {
        if (entry.index < firstNew) entry.tile->DrawLabels(painter, entry.cells);
    }
    painter.restore();
    // A new tile's names may reach into patches drawn before, which could not show them then.
    for (const ShownTile& entry : shown) {
        if (entry.index >= firstNew) entry.tile->DrawLabels(painter, entry.cells);
    }
}

QString CStreetOverlayManager::GetStreetNameAt(CGeoPoint point) {
    for (const auto& [name, tile] : m_tiles) {
        if (tile.GetBounds().ContainsPoint(point)) return tile.GetStreetNameAt(point);
    }
    return {};
}

std::unique_ptr<CStreetLayer> CreateStreetOverlays() {
    return std::make_unique<CStreetOverlayManager>();
}

}  // namespace kest
