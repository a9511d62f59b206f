/*
 * Turns a map package into its Palm form and back, in place. ConvertForPalm recodes the tile sets
 * first, the only part that reports progress and can be cancelled, then merges or drops the
 * elevation grids, and last adds the symbol bitmap and photo records. ConvertFromPalm deals with
 * just those added records. A failed check throws from Require and leaves the changes made so far
 * in the package.
 */
#include "handheld/palmbridge/package/palm_conversion.h"

#include <vector>

#include "handheld/palmbridge/errors.h"
#include "handheld/palmbridge/package/note_photos.h"
#include "handheld/palmbridge/package/symbol_bitmaps.h"

namespace kest::palmbridge {
namespace {

// Applies to the encoded Palm bitmap; exactly 63996 bytes still passes.
constexpr size_t kLargestTile = 63996;
constexpr uint32_t kMostRouteStyles = 5;

void Require(bool condition, const QString& complaint) {
    if (!condition) throw CMiscException(complaint);
}

bool ConvertTiles(ImageSet& set, const PalmOptions& options, Progress& progress) {
    Require(set.bitsPerPixel == 24, "Image tile not 24-bit");
    for (Bytes& tile : set.images) {
        Require(!tile.empty(), "Image tile not loaded");
        CPalmImage image(set.type, tile);
        // The set's size covers the whole grid: at 1024 wide and 4 across, each tile must be 256
        // wide.
        image.RequireSize(set.width / set.across, set.height / set.down);
        tile = image.ToPalmBitmap(options.colors, options.density);
        Require(tile.size() <= kLargestTile,
                "One or more map tile images are too large to fit in a Palm record.\n\n"
                "Try resizing the export map area.");
        if (progress.Step()) return false;
    }
    // Set only when all tiles are done. CPalmImage rejects this type, so converting a set with
    // tiles twice throws.
    set.type = ".pbm";
    return true;
}

/// Joins the grid of high bytes and the grid of low bytes into one of 16-bit values.
void MergeElevation(ImageSet& set) {
    Require(set.bitsPerPixel == 8, "DEM tile not 8-bit");
    Require(set.images.size() == 2, "There are not two DEM tiles");
    Require(!set.images[0].empty(), "DEM data tile 1 not loaded");
    Require(!set.images[1].empty(), "DEM data tile 2 not loaded");
    CPalmImage high(set.type, set.images[0], 8);
    CPalmImage low(set.type, set.images[1], 8);
    Require(high.Pixels().Bounds() == low.Pixels().Bounds(), "DEM tile sizes don't match");
    // The grid isn't split into tiles, so both halves span the full set; checking one is enough
    // once their bounds match.
    high.RequireSize(set.width, set.height);

    ByteWriter grid;
    for (uint32_t y = 0; y < set.height; ++y) {
        for (uint32_t x = 0; x < set.width; ++x) {
            // A high byte of 0x12 and a low byte of 0x34 give 0x1234.
            grid.WriteU16(high.Pixels().Row(y)[x] << 8 | low.Pixels().Row(y)[x]);
        }
    }
    set.images = {grid.Take(), Bytes()};
}

void DropImages(ImageSet& set) {
    set.images.clear();
    set.across = set.down = 0;
}

void ConvertObjects(CMapPackage& package, const PalmOptions& options) {
    const auto requireKnownVersion = [](const CPackageRecord& record, const QString& name) {
        Require(record.version == 0, name + " tag version not supported");
    };
    // New records wait here, because adding to the package's list inside the loop would invalidate
    // the references it walks by.
    std::vector<CPackageRecord> added;
    PhotoExporter photos(options.colors, added);
    for (CPackageRecord& record : package.Records()) {
        if (record.kind == RecordKind::SymbolLibrary) {
            requireKnownVersion(record, "Symbol icon library");
            const CPackageRecord* styles = package.FindRecord(RecordKind::SymbolStyles);
            // Without styles there is nothing to draw, and no bitmap record is added.
            if (!styles) continue;
            requireKnownVersion(*styles, "Symbol style list");
            added.push_back(
                MakeSymbolBitmaps(record.data, styles->data, options.colors, options.density));
        } else if (record.kind == RecordKind::Notes) {
            requireKnownVersion(record, "Note list");
            record.data = photos.MovePhotosOutOf(record.data);
        }
    }
    std::ranges::move(added, std::back_inserter(package.Records()));
}

}  // namespace

bool ConvertForPalm(CMapPackage& package, const PalmOptions& options, Progress& progress) {
    const std::vector<ImageSet*> tileSets = package.MapData().TileSets();
    size_t tiles = 0;
    for (const ImageSet* set : tileSets) tiles += set->images.size();
    progress.SetRange(tiles);
    for (ImageSet* set : tileSets) {
        if (!ConvertTiles(*set, options, progress)) return false;
    }

    (options.withElevation ? MergeElevation : DropImages)(package.MapData().Elevation());
    ConvertObjects(package, options);
    return true;
}

bool HasManyRouteStyles(CMapPackage& package) {
    const CPackageRecord* styles = package.FindRecord(RecordKind::RouteStyles);
    // A missing list or another version counts as few. Below, six styles are many and five are
    // not.
    if (!styles || styles->version != 0) return false;
    ByteReader reader(styles->data);
    return ReadCounted(reader) > kMostRouteStyles;
}

void ConvertFromPalm(CMapPackage& package) {
    std::vector<CPackageRecord>& records = package.Records();
    if (CPackageRecord* notes = package.FindRecord(RecordKind::Notes);
        notes && notes->version == 0) {
        // Must come before the erase, which removes the photo records handed over here.
        notes->data = PutPhotosBackInto(notes->data, records);
    }
    // Symbol bitmaps can go, as ConvertObjects left the library and styles they were drawn from in
    // the package.
    std::erase_if(records, [](const CPackageRecord& record) {
        return record.kind == RecordKind::SymbolBitmaps || record.kind == RecordKind::Photo;
    });
}

}  // namespace kest::palmbridge
