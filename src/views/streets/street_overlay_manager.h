#pragma once

#include <list>
#include <vector>

#include "mapdata/map_series_tree.h"
#include "views/streets/street_overlay_tile.h"

namespace kest {

/// The street tiles that one canvas needs. They come from files in the My Maps folder, and from the
/// payloads of quads. A damaged tile is passed over in silence.
class CStreetOverlayManager final : public CStreetLayer {
public:
    /// Loads the tiles that meet `area` and returns how many are new. A file in My Maps wins over
    /// the payload of `quad`, which may be null, only if it is newer.
    int LoadTiles(const CGeoRect& area, const CQuadReader* quad, const StreetVariants& variants);
    /// Draws all lines, then all labels, so that `area` shows at `pixels`.
    void Draw(const CGeoRect& area, const PixelRect& pixels, QPainter& painter, double printScale);
    /// Drops the tiles outside `area`, all for an empty one, and returns how many.
    int SetArea(const CGeoRect& area);

    void DrawStreets(QPainter& painter, const CQuadReader& quad, const CGeoRect& area,
                     const PixelRect& pixels, const StreetVariants& variants,
                     double magnification) override;
    void KeepOnly(const CGeoRect& area) override { SetArea(area); }
    QString GetStreetNameAt(CGeoPoint point) override;

private:
    struct NamedTile {
        QString name;  ///< The upper-case name of its sheet.
        CStreetOverlayTile tile;
    };

    struct ShownTile {
        const CStreetOverlayTile* tile;
        uint16_t cells;  ///< Those that meet the area.
        size_t index;    ///< In the list, where new tiles come last.
    };

    /// The tiles that meet `area`, placed so that it shows at `pixels`.
    std::vector<ShownTile> Place(const CGeoRect& area, const PixelRect& pixels);
    void LoadSeparateFiles(const CGeoRect& area, const CKestFile* rival);
    void LoadGrid(const CGeoRect& area, const CKestFile& file, int64_t offset);
    /// True if a tile of that name is loaded; it then has the selected variants.
    bool Refresh(const QString& name);
    void AddTile(const QString& name, const CKestFile& file, int64_t offset);

    CMapSeriesTree m_tree;
    std::list<NamedTile> m_tiles;
    StreetVariants m_nSelected;
};

}  // namespace kest
