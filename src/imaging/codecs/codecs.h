#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "imaging/image_codec.h"

// The single formats behind image_codec.h; not for use outside this folder's library.

namespace kest::codecs {

using Input = std::span<const uint8_t>;
using Output = std::vector<uint8_t>;

/// A decoder fills in `info` and, unless `image` is null, the pixels.
struct Decoding {
    ImageInfo info;
    RasterImage* image = nullptr;
    int preferredBits = 0;  ///< A decoder may deliver this depth if that comes cheap.

    ImageError AllocateImage() {
        return image->Allocate(info.width, info.height, info.bitsPerPixel);
    }
};

ImageError DecodeBmp(Input bytes, Decoding& decoding);
ImageError DecodeGif(Input bytes, Decoding& decoding);
ImageError DecodeJpeg(Input bytes, Decoding& decoding);
ImageError DecodePng(Input bytes, Decoding& decoding);
ImageError DecodeTiff(Input bytes, Decoding& decoding);

// An encoder gets a working area that is not empty, at a depth that its row of the format table
// allows, and a resolution above 0.
ImageError EncodeBmp(const RasterImage& image, const EncodeOptions& options, Output& bytes);
ImageError EncodeEps(const RasterImage& image, const EncodeOptions& options, Output& bytes);
ImageError EncodeGif(const RasterImage& image, const EncodeOptions& options, Output& bytes);
ImageError EncodeJpeg(const RasterImage& image, const EncodeOptions& options, Output& bytes);
ImageError EncodePcx(const RasterImage& image, const EncodeOptions& options, Output& bytes);
ImageError EncodePng(const RasterImage& image, const EncodeOptions& options, Output& bytes);
ImageError EncodeTiff(const RasterImage& image, const EncodeOptions& options, Output& bytes);

/// The bytes of row `y` of the working area, counted from the area's top.
inline Input AreaRow(const RasterImage& image, int y) {
    const ImageArea& area = image.Area();
    return {image.At(area.left, area.top + y), image.At(area.right, area.top + y)};
}

/// As AreaRow() for an 8-bit or 24-bit image, with the colours in the order red, green, blue.
inline Output AreaRowAsRgb(const RasterImage& image, int y) {
    const Input row = AreaRow(image, y);
    Output rgb(row.begin(), row.end());
    if (!image.IsIndexed()) {
        for (size_t i = 0; i < rgb.size(); i += 3) std::swap(rgb[i], rgb[i + 2]);
    }
    return rgb;
}

/// How often the first byte of `bytes` repeats at its start, up to `limit`.
inline size_t RunLength(Input bytes, size_t limit) {
    size_t length = 1;
    while (length < std::min(limit, bytes.size()) && bytes[length] == bytes[0]) ++length;
    return length;
}

}  // namespace kest::codecs
