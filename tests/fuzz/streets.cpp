// A street file, as the map canvas loads it from My Maps or from a quad's street grid, and draws
// and searches it.

#include <QImage>
#include <QPainter>

#include "fuzz/fuzz_input.h"
#include "mapdata/kest_file.h"
#include "platform/services/qt_text.h"
#include "views/streets/street_grid.h"
#include "views/streets/street_overlay_tile.h"

namespace {

constexpr kest::StreetVariants kDetail{1, 1, 1};
constexpr int kEdge = 64;
// Bounds the time that one input takes, however many cells its grid yields.
constexpr size_t kMostCells = 4;

// Places the tile with its own bounds as the area, so the whole tile falls on the 64 by 64 image,
// and asks for the cell mask over that same area.
void Show(kest::CStreetOverlayTile& tile) {
    const kest::CGeoRect area = tile.GetBounds();
    tile.Place(area, {0, 0, kEdge, kEdge});
    QImage image(kEdge, kEdge, QImage::Format_RGB32);
    QPainter painter(&image);
    const uint16_t cells = tile.GetCellMask(area);
    tile.DrawLines(painter, cells, 1);
    tile.DrawLabels(painter, cells);
    tile.GetStreetNameAt(area.CenterPoint());
    tile.LoadSections({0, 0, 0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kest::CKestFile file;
    if (!file.Open(kest::FromPath(kest::fuzz::WriteInput({data, size}, "n37095a4.ksl")))) return 0;
    // The same file is tried as a single street file at offset 0, then below as a grid of them.
    // Each attempt gets a new tile, so a failed load leaves nothing for the next.
    if (kest::CStreetOverlayTile tile; tile.Load(file, 0, kDetail)) Show(tile);

    const auto cells =
        kest::FindStreetGridCells(file, 0, kest::CGeoRect::FromDegrees(-180, 90, 180, -90));
    for (size_t i = 0; i < std::min(cells.size(), kMostCells); ++i) {
        if (kest::CStreetOverlayTile tile; tile.Load(file, cells[i].offset, kDetail)) Show(tile);
    }
    return 0;
}
