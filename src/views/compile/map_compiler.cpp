/*
 * Renders an area of the map as a pyramid of JPEG tiles and packs them into one quad, which is
 * either saved to a file or returned as bytes. The two functions at the end clip the area, have
 * its levels planned and run one MapCompiler. That describes the levels first, because the place
 * of the tile data depends on the number of tiles. It then draws each level in strips of several
 * tiles, which it cuts, darkens, encodes and appends to a buffer in memory. A step that fails ends
 * the run without a quad.
 */
#include "views/compile/map_compiler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QPainter>

#include "document/kest_doc.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/mag_declination.h"
#include "imaging/image_codec.h"
#include "imaging/tone.h"
#include "mapdata/catalog_manager.h"
#include "mapdata/qimage_bridge.h"
#include "mapdata/quad_writer.h"
#include "platform/base/safe_file.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/compile/elevation_grid.h"
#include "views/compile/level_plan.h"
#include "views/kest_view.h"

namespace kest {
namespace {

// Tiles that are drawn together as one strip: 20 columns are drawn as 8, 8 and 4.
constexpr int kTilesPerBatch = 8;
constexpr int kJpegQuality = 66;
constexpr int kMarginDarkening = 48;
constexpr int kElevationImages = 2;
// The coarsest level for this device, which the quad stores as 1.
constexpr int kFirstZephraLevel = 4;

enum class Device { kZephra, kViewer };

// The progress advances once per row of tiles, over all levels.
int CountRows(const std::vector<LevelPlan>& plans) {
    int rows = 0;
    for (const LevelPlan& plan : plans) rows += plan.rows;
    return rows;
}

/// Darkens what lies outside `bright`, given in the tile's own pixels.
void DarkenMargins(RasterImage& tile, const PixelRect& bright) {
    // The side margins take the full height, and the others only the width between them, so no
    // corner is darkened twice.
    const int right = tile.Width();
    const int bottom = tile.Height();
    for (const ImageArea& margin : {ImageArea{0, 0, bright.left, bottom},
                                    {bright.right, 0, right, bottom},
                                    {bright.left, 0, bright.right, bright.top},
                                    {bright.left, bright.bottom, bright.right, bottom}}) {
        const ScopedArea area(tile, margin);
        // A margin is empty where the bright part reaches that edge of the tile.
        if (!tile.Area().IsEmpty()) ChangeBrightness(tile, -kMarginDarkening);
    }
}

class MapCompiler {
public:
    // The rows are counted in m_plans, since the parameter has been moved from by then. That needs
    // m_plans to be declared before m_progress.
    MapCompiler(CKestView& view, Device device, std::vector<LevelPlan> plans)
        : m_view(view),
          m_device(device),
          m_plans(std::move(plans)),
          m_canvas(view.GetEnvironment(),
                   {.dimUnavailable = false, .streets = device == Device::kViewer}),
          m_progress("Compiling Map. Please Wait...", CountRows(m_plans)) {
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.SetDefaults();
    }

    // The defaults are already set, so what a caller changes here replaces them. Change it before
    // Run, which writes the header out.
    QuadHeader& Header() { return m_writer.header; }

    // Call it once: it adds to the header's list of levels and to the buffer.
    std::optional<Bytes> Run() {
        // The code below relies on this check: it takes the first plan, and DescribeQuad fills the
        // header's levels without a check of its own.
        if (m_plans.empty() || m_plans.size() > QuadHeader::kMaxLevels) return std::nullopt;
        DescribeQuad();
        // A disc that was declined for the screen is still wanted for the device.
        m_view.GetEnvironment().GetCatalogManager().ClearDiscRequests();
        ElevationGrid elevations(m_plans.front().area);
        // The loop needs a reference, because the finest level is recognized by its address in
        // m_plans.
        for (const LevelPlan& plan : m_plans) {
            // The viewer's elevations are those of its finest level, and follow that level's tiles.
            const bool withElevations = m_device == Device::kViewer && &plan == &m_plans.front();
            if (!WriteLevel(plan, withElevations ? &elevations : nullptr)) return std::nullopt;
            if (withElevations && !WriteElevations(elevations)) return std::nullopt;
        }
        // WriteElevations still changes the header while the levels are written, so the header
        // goes out after them.
        m_writer.WriteHeader();
        m_writer.WriteTileIndex();
        if (m_writer.HasFailed()) return std::nullopt;
        return ToBytes(BytesOf(m_buffer.data()));
    }

private:
    // One datum shift and one declination, taken at the center of the finest level, serve the
    // whole quad.
    void DescribeQuad() {
        const CGeoPoint center = m_plans.front().area.CenterPoint();
        // Where no shift is to be had, the quad gets a shift of zero.
        const GeoShift shift =
            GetDatumShifter().GetShift(center, DatumShift::kToNad83).value_or(GeoShift());
        Header().longitudeShift = FixedToDegrees(shift.dx);
        // Map units grow southwards and latitudes northwards, hence the sign.
        Header().latitudeShift = FixedToDegrees(-shift.dy);
        Header().declination = GetMagDeclination().GetDeclination(center);

        int64_t tiles = 0;
        for (const LevelPlan& plan : m_plans) {
            Header().levels[Header().levelCount++] = DescribeLevel(plan);
            tiles += int64_t{plan.columns} * plan.rows;
        }
        // This must be known before the first tile is written. Levels of 4 by 3 and 2 by 2 tiles
        // give 12 + 4 + 2 = 18 entries; the two for elevations are reserved even if none are
        // written.
        m_writer.nextDataOffset = QuadHeader::DataOffsetFor(tiles + kElevationImages);
    }

    // With 4 by 3 tiles of 100 by 100 pixels, a Zephra level is given the size of one tile, 100 by
    // 100, and a viewer level the size of the whole, 400 by 300. Level 5 is stored as 2 for the
    // Zephra and as 5 for the viewer.
    QuadLevel DescribeLevel(const LevelPlan& plan) const {
        const bool zephra = m_device == Device::kZephra;
        const PixelSize size = zephra ? plan.tile : plan.GetPixelSize();
        return {plan.area.GetWest(),
                plan.area.GetNorth(),
                plan.area.GetEast(),
                plan.area.GetSouth(),
                {".jpg", 24, 1, plan.columns, plan.rows, size.width(), size.height()},
                static_cast<uint8_t>(zephra ? plan.level - kFirstZephraLevel + 1 : plan.level),
                Prefs().ShadedRelief || plan.level <= 2 ? kQuadImagesShaded : kQuadImagesPlain};
    }

    // Batches run from west to east within a row, so the tiles are written in the same order as
    // without batches.
    bool WriteLevel(const LevelPlan& plan, ElevationGrid* elevations) {
        for (int row = 0; row < plan.rows; ++row) {
            for (int first = 0; first < plan.columns; first += kTilesPerBatch) {
                const int end = std::min(first + kTilesPerBatch, plan.columns);
                if (!DrawBatch(plan, row, first, end)) return false;
                for (int column = first; column < end; ++column) {
                    if (!WriteTile(plan, column, row)) return false;
                }
                // The elevations are collected now, before the next batch moves the canvas to
                // another strip.
                if (!elevations) continue;
                for (const auto& tile : m_canvas.GetElevationTiles()) elevations->Add(*tile);
            }
            m_progress.Step();
        }
        return true;
    }

    /// A pixel is a whole number of units, which a tile need not be. So each tile is cut where it
    /// belongs, and the strip is as wide as that takes.
    bool DrawBatch(const LevelPlan& plan, int row, int first, int end) {
        const PixelSize pixels = plan.GetPixelSize();
        // At least one unit, as the strip's width is divided by it. Take 1000 units for 3 tiles of
        // 100 pixels: 1000 / 300 rounds to 3 units a pixel. The tiles begin at 0, 333 and 666
        // units, so the strip is 666 / 3 + 100 = 322 pixels wide, not 300.
        const int64_t unitsX = std::max(1, DivRound(plan.area.Width(), pixels.width()));
        const int64_t unitsY = std::max(1, DivRound(plan.area.Height(), pixels.height()));
        const CGeoPoint corner = plan.GetCorner(first, row);
        const PixelSize size(
            plan.GetCorner(end - 1, row).DeltaX(corner) / unitsX + plan.tile.width(),
            plan.tile.height());
        const CGeoRect strip(corner.x, corner.y, corner.x + size.width() * unitsX,
                             corner.y + size.height() * unitsY);
        if (!m_canvas.ShowArea(plan.level, strip, size)) return false;
        m_canvas.DrawPending();

        if (m_device == Device::kZephra) {
            // The image shares the canvas's pixels, so the objects end up in what WriteTile
            // copies. The painter is declared after the image and so ends before it.
            QImage image = ShareAsQImage(m_canvas.GetImage());
            QPainter painter(&image);
            m_view.DrawObjectsFor(painter, m_canvas);
        }
        return true;
    }

    bool WriteTile(const LevelPlan& plan, int column, int row) {
        RasterImage tile;
        if (Failed(tile.Allocate(plan.tile.width(), plan.tile.height(), 24))) return false;
        // Found from the map position, not by counting tile widths: in a strip of 3 units a pixel,
        // a tile 333 units from the left begins at pixel 111, not 100.
        const int left = m_canvas.GeoToClient(plan.GetCorner(column, row)).x();
        tile.CopyArea(m_canvas.GetImage(), {left, 0, left + tile.Width(), tile.Height()}, 0, 0);
        // The bright part is given in pixels of the whole level. For column 2 of tiles 100 wide, a
        // left edge at 250 becomes 50.
        DarkenMargins(tile, plan.bright.Translated({-column * tile.Width(), -row * tile.Height()}));
        return WriteImage(tile, {.format = ImageFormat::Jpeg, .quality = kJpegQuality});
    }

    // An empty grid is no failure; the header's elevation layer is then left as it was. Otherwise
    // the high bytes come first, then the low ones, as PNG, because the losses of JPEG would
    // change the heights.
    bool WriteElevations(const ElevationGrid& grid) {
        if (grid.IsEmpty()) return true;
        QuadLayer& layer = Header().elevation;
        layer.columns = layer.rows = 1;
        layer.tileWidth = grid.highBytes.Width();
        layer.tileHeight = grid.highBytes.Height();
        return WriteImage(grid.highBytes, {ImageFormat::Png}) &&
               WriteImage(grid.lowBytes, {ImageFormat::Png});
    }

    bool WriteImage(const RasterImage& image, const EncodeOptions& options) {
        Bytes encoded;
        // An empty result from the writer counts as success.
        return !Failed(EncodeImage(image, options, encoded)) &&
               m_writer.WriteTile(encoded).isEmpty();
    }

    CKestView& m_view;
    const Device m_device;
    const std::vector<LevelPlan> m_plans;
    CMapCanvas m_canvas;
    ScopedProgress m_progress;
    QBuffer m_buffer;
    // Refers to m_buffer and so must be declared after it.
    CQuadWriter m_writer{m_buffer};
};

}  // namespace

bool CompileGpsMap(CKestView& view, const CGeoRect& area, const QString& mapName,
                   const Path& path) {
    if (view.GetLevel() < kFirstZephraLevel) {
        ShowWarning("Please zoom to map level 4 or 5 before exporting maps to your GPS.",
                    "Zoom In Before Exporting Maps");
        return false;
    }
    const CGeoRect inside = area.Intersected(view.GetEnvironment().GetRegionBounds());
    if (inside.IsEmpty()) return false;

    MapCompiler compiler(view, Device::kZephra,
                         PlanZephraLevels(view.GetDocument(), inside, view.GetLevel()));
    // This map carries no elevations or relief, so whatever the defaults say about them is cleared
    // before Run.
    QuadHeader& header = compiler.Header();
    header.mapName = mapName;
    header.elevation = header.relief = {};
    header.elevationZero = header.reliefParameter = 0;
    header.elevationFactor = header.lightAzimuth = header.lightAltitude = 0;
    const std::optional<Bytes> quad = compiler.Run();
    // The file is replaced only when the whole quad is ready.
    return quad && SafeReplace(path, *quad);
}

std::optional<Bytes> CompileViewerQuad(CKestView& view, const CGeoRect& area, PixelSize tile) {
    const CKestDoc& doc = view.GetDocument();
    const CGeoRect bounds = view.GetEnvironment().GetRegionBounds();
    // With PDAAllLevels a view at level 4 asks for levels down to 1, otherwise for none below 4.
    const ViewerRequest request{area.Intersected(bounds),
                                bounds,
                                view.GetLevel(),
                                Prefs().PrintSettings.PDAAllLevels ? 1 : view.GetLevel(),
                                tile,
                                {doc.m_nViewerMapWidth, doc.m_nViewerMapHeight}};
    // An empty tile would make DrawBatch divide by a size of zero pixels.
    if (request.area.IsEmpty() || tile.isEmpty()) return std::nullopt;
    return MapCompiler(view, Device::kViewer, PlanViewerLevels(doc, request)).Run();
}

}  // namespace kest
