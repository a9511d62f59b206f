#pragma once

#include <list>

#include "geo/pixel.h"
#include "platform/base/safe_file.h"
#include "print/reprojection.h"

namespace kest {

struct GeoreferencedImage {
    Path path;
    PixelSize size;
    GeoReference place;
    CoordinateSystem system;
};

/// The world, projection and table files beside a GeoTIFF (docs/formats/map_export.md), as far as
/// the preferences ask for them. They appear only with Commit.
class CSideFiles {
public:
    // Both stop with a message at the first file that fails.

    /// Comes before the image is written, so that no new image is left beside old side files.
    bool Prepare(const GeoreferencedImage& image);
    bool Commit();

private:
    std::list<SafeFile> m_files;
};

}  // namespace kest
