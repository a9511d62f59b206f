/*
 * Makes quads of one tile, in memory or as files, and catalogs a folder of them as a disc.
 * MakeQuad drives the program's own quad writer over a buffer, WriteQuad stores the result, and
 * WriteDiscCatalog scans such files with the real catalog tree.
 */
#include "support/mapdata/quad_fixture.h"

#include <QBuffer>
#include <stdexcept>

#include "mapdata/catalog_tree.h"
#include "mapdata/quad_writer.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "support/temp_folder.h"

namespace kest::test {

Bytes MakeQuad(const QuadSpec& spec) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CQuadWriter writer(buffer);
    writer.SetDefaults();
    writer.header.datum = spec.datum;
    writer.header.scale = spec.scale;
    writer.header.levelCount = 1;
    writer.header.levels[0] = {spec.bounds.GetWest(),
                               spec.bounds.GetNorth(),
                               spec.bounds.GetEast(),
                               spec.bounds.GetSouth(),
                               {".jpg", 24, 1, 1, 1, 256, 256}};
    // The 1 must match levelCount above, and the offset has to be set before the tile is written.
    writer.nextDataOffset = QuadHeader::DataOffsetFor(1);
    writer.WriteTile(AsBytes(spec.tile));
    writer.WriteHeader();
    writer.WriteTileIndex();
    return ToBytes(BytesOf(buffer.data()));
}

void WriteQuad(const Path& path, const QuadSpec& spec) {
    CreateFolders(path.parent_path());
    WriteFile(path, MakeQuad(spec));
}

void WriteDiscCatalog(const Path& discFolder, const Path& catalog) {
    TempSettings pressingPlant;
    // The disc's root is the folder above discFolder. It is added before the scan, so that the
    // quads can be found as lying on a disc.
    pressingPlant.AddDisc(discFolder.parent_path());
    CCatalogTree tree;
    tree.ScanDataFolder(FromPath(discFolder));
    CreateFolders(catalog.parent_path());
    // Throws, so that a fixture without quads fails here and not later in the test.
    if (!tree.WriteCatalog(FromPath(catalog))) throw std::runtime_error("no quads to catalog");
}

}  // namespace kest::test
