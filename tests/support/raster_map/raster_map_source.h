#pragma once

#include <map>
#include <optional>

#include "handheld/quadraster/quadraster.h"
#include "imaging/image_codec.h"
#include "platform/base/types.h"

namespace kest::test {

struct SourceLevel {
    /// Cuts `picture` into tiles. `header` gives the bounds and the tile size.
    SourceLevel(const RasterImage& picture, const RmpLevelHeader& header,
                const EncodeOptions& encoding = {});

    RmpLevelHeader header;
    std::map<std::pair<int, int>, Bytes> tiles;  ///< By column and row.
};

/// Plays the caller of ImportKSQ().
struct RasterMapSource {
    int Import(const Path& outputPath, const char* product = nullptr,
               const char* provider = nullptr);

    std::vector<std::optional<SourceLevel>> levels;  ///< The header of an empty one is refused.
    std::vector<std::pair<double, int>> progress;    ///< Percent and state of each report.
    size_t tilesFetched = 0;
};

}  // namespace kest::test
