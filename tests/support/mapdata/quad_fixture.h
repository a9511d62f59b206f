#pragma once

#include <QString>

#include "geo/geo_rect.h"
#include "platform/base/types.h"

namespace kest::test {

/// A quad of one tile, whose bytes are `tile` and no picture: enough for catalogs.
struct QuadSpec {
    CGeoRect bounds = CGeoRect::FromDegrees(-122.125, 37.125, -122, 37);
    int scale = 24000;
    QString datum = "GEO83";
    std::string tile = "tile";
};

Bytes MakeQuad(const QuadSpec& spec = {});
/// Creates the folders on the way.
void WriteQuad(const Path& path, const QuadSpec& spec = {});

/// Writes the catalog that comes with a disc: its quads below "0:\" and its disc folder.
void WriteDiscCatalog(const Path& discFolder, const Path& catalog);

}  // namespace kest::test
