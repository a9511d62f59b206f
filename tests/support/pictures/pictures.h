#pragma once

#include <string>

#include "imaging/image_codec.h"
#include "platform/base/types.h"

namespace kest::test {

/// A 24-bit picture without symmetry: smooth ramps of many colours beside a flat band.
RasterImage MakePicture(int width, int height);

/// An image of any depth whose pixels all have the stored value `value`.
RasterImage MakeFlat(int width, int height, int bitsPerPixel, uint32_t value);

/// These throw on failure.
Bytes Encoded(const RasterImage& image, const EncodeOptions& options = {});
RasterImage Decoded(ByteSpan bytes);

/// The mean difference of the colour channels, from 0 to 255; 256 if the sizes differ.
double MeanDifference(const RasterImage& a, const RasterImage& b);

/// What a judge such as ImageMagick or GDAL prints. Throws if the shell command fails.
std::string RunJudge(const std::string& command);

/// An image file as ImageMagick, or Ghostscript for EPS, reads it, without any of our decoders.
RasterImage ReadWithJudge(const Path& path);

}  // namespace kest::test
