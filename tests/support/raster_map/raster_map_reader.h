#pragma once

#include <map>
#include <string>

#include "imaging/raster_image.h"
#include "platform/base/types.h"

// Reads a raster map as a handheld would, with none of the writer's code. Whatever breaks the
// format throws std::runtime_error, and so fails the test.

namespace kest::test {

/// The content of files by name, such as "trail1.tlm".
using RasterFiles = std::map<std::string, Bytes>;

struct RasterLayer {
    /// Walks the tree of "<name>.tlm", checking its order, balance and counts, and fetches each
    /// tile.
    RasterLayer(const RasterFiles& files, const std::string& name);

    /// All tiles decoded and put side by side; the first of `tiles` is at the top left.
    RasterImage Mosaic() const;
    /// What the handheld shows at a place. Throws where there is no tile.
    Rgba ColorAt(double longitude, double latitude) const;

    double tileWidth = 0, tileHeight = 0;  ///< Degrees.
    double west = 0, north = 0, east = 0, south = 0;
    int treeDepth = 0;
    std::map<std::pair<int, int>, Bytes> tiles;  ///< JPEG files by column and row.
};

struct RasterMap {
    /// Checks the directory, the tags and both checksums.
    explicit RasterMap(ByteSpan container);

    std::string Text(const std::string& name) const { return std::string(AsText(files.at(name))); }
    RasterLayer Layer(const std::string& name) const { return {files, name}; }

    std::vector<std::string> names;  ///< In the order of the directory.
    RasterFiles files;
};

}  // namespace kest::test
