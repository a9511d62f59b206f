#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/byte_writer.h"

namespace kest::palmbridge {

/// The tiles of one map level, or the elevation grids.
struct ImageSet {
    std::string type;  ///< Such as ".jpg"; empty for an unused set.
    uint32_t bitsPerPixel = 0;
    uint32_t imagesPerCell = 0;
    uint32_t across = 0;
    uint32_t down = 0;
    uint32_t width = 0;  ///< Of all tiles together; in the elevation and relief sets, of one image.
    uint32_t height = 0;
    std::vector<Bytes> images;  ///< An empty one is absent.
};

/// The compiled map inside a document: a header with eight image sets, an offset for each image,
/// and the images.
class MapDataSection {
public:
    static constexpr size_t kElevationSet = 1;
    static constexpr size_t kReliefSet = 2;  ///< Counted, but its images are dropped.

    /// Throws CMiscException for damaged data.
    void Parse(ByteSpan data);
    void Write(ByteWriter& writer) const;
    /// The number of bytes that Write() adds.
    size_t Length() const;

    /// The first set, and the further map levels that are in use.
    std::vector<ImageSet*> TileSets();
    ImageSet& Elevation() { return m_sets[kElevationSet]; }
    bool HasElevation() const { return !m_sets[kElevationSet].images.empty(); }

private:
    size_t ImageCount() const;

    Bytes m_header;
    std::array<ImageSet, 8> m_sets;
};

}  // namespace kest::palmbridge
