/*
 * Decodes an elevation cell into two byte images and an optional shading image, and interpolates
 * heights from them. Load sets the size that IsGrid then holds each image to, so it must be known
 * before the first image is decoded. GetElevationAt answers only when both byte images passed and
 * the caller has set `bounds` around the point.
 */
#include "mapdata/elevation_tile.h"

#include <algorithm>

#include "geo/rounding.h"
#include "imaging/image_codec.h"
#include "mapdata/quad_reader.h"

namespace kest {
namespace {

/// A position between two posts of one axis.
struct Between {
    // Posts lie on both edges, so 11 posts make 10 steps: offset 250 of 1000 is position 2.5, or
    // `first` 2 and `fraction` 0.5. The far edge becomes 9 and 1.0, which keeps `first` + 1 inside
    // the grid. Needs at least two posts.
    Between(int64_t offset, int64_t extent, int posts) {
        const double position =
            static_cast<double>(offset) / static_cast<double>(extent) * (posts - 1);
        first = std::clamp(static_cast<int>(position), 0, posts - 2);
        fraction = std::clamp(position - first, 0.0, 1.0);
    }
    double Weight(int step) const { return step == 0 ? 1 - fraction : fraction; }

    int first;
    double fraction;
};

}  // namespace

bool CElevationTile::Load(const CQuadReader& reader, int column, int row, bool withRelief) {
    Free();
    width = reader.GetElevationLayer().tileWidth;
    height = reader.GetElevationLayer().tileHeight;
    const auto decode = [this](const Bytes& bytes, RasterImage& image) {
        if (Failed(DecodeImage(bytes, image)) || !IsGrid(image)) image.Free();
    };
    if (withRelief) decode(reader.ReadReliefImage(column, row), relief);
    decode(reader.ReadElevationImage(column, row, 0), highBytes);
    decode(reader.ReadElevationImage(column, row, 1), lowBytes);
    return !relief.IsEmpty() || !highBytes.IsEmpty() || !lowBytes.IsEmpty();
}

void CElevationTile::Free() {
    relief.Free();
    highBytes.Free();
    lowBytes.Free();
    width = height = 0;
}

bool CElevationTile::IsGrid(const RasterImage& image) const {
    return width >= 2 && height >= 2 && image.Width() == width && image.Height() == height &&
           image.BitsPerPixel() == 8;
}

int CElevationTile::GetPost(int column, int row) const {
    // Bytes 128 and 100 give 32868, which is 100 metres.
    return static_cast<int>(highBytes.GetPixel(column, row) << 8 | lowBytes.GetPixel(column, row));
}

int CElevationTile::GetElevationAt(CGeoPoint point) const {
    constexpr double kLeastWeight = 0.0001;
    if (!HasElevations() || !bounds.ContainsPoint(point)) return kNoElevation;

    const Between across(point.DeltaX(bounds.TopLeft()), bounds.Width(), width);
    const Between down(point.DeltaY(bounds.TopLeft()), bounds.Height(), height);
    double sum = 0;
    double weights = 0;
    for (const int south : {0, 1}) {
        for (const int east : {0, 1}) {
            const int post = GetPost(across.first + east, down.first + south);
            // A post without data adds to neither sum. With three good posts of weight 0.25, the
            // division by 0.75 still gives their plain average.
            const double weight = post == 0 ? 0 : across.Weight(east) * down.Weight(south);
            sum += weight * post;
            weights += weight;
        }
    }
    // Also keeps the division below from a zero divisor when the posts around the point have no
    // data.
    if (weights < kLeastWeight) return kNoElevation;
    // Rounded both ways: adding a half and cutting would put a place below sea level a foot high.
    return RoundToInt((sum / weights - kZeroMeters) * kFeetPerMeter);
}

}  // namespace kest
