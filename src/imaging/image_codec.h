#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imaging/raster_image.h"

// Image files, in memory and on disk. Everything here may run on several threads at once, and
// damaged input gives an error code, never a message or an exit.

namespace kest {

/// PCX and EPS are only written.
enum class ImageFormat { Unknown = 0, Png = 1, Jpeg = 2, Bmp = 3, Gif = 4, Tiff = 5, Pcx, Eps };

struct ImageInfo {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  ///< Of the decoded image: 1, 4, 8, 24, or 32 for a PNG with alpha.
};

enum class Compression {
    None,
    RunLength,  ///< RLE in an 8-bit BMP, PackBits in a TIFF.
    Lzw,        ///< TIFF only.
};

/// Where a picture lies on the earth, in the units of its coordinate system.
struct GeoReference {
    int epsgCode = 0;        ///< Such as 4269 for NAD83 degrees or 26915 for NAD83 UTM zone 15.
    bool projected = false;  ///< Metres on a projection rather than degrees.
    double left = 0;         ///< The outer corner of the top-left pixel.
    double top = 0;
    double pixelWidth = 0;  ///< Both positive.
    double pixelHeight = 0;
};

struct EncodeOptions {
    ImageFormat format = ImageFormat::Png;
    int quality = 75;                             ///< JPEG, 1 to 100. Always baseline.
    Compression compression = Compression::None;  ///< BMP and TIFF.
    int dotsPerInch = 0;                          ///< JPEG, TIFF, BMP, PCX, EPS; 0 means 72.
    int gifVersion = 87;                          ///< 87 or 89.
    std::string comment;                          ///< GIF.
    std::optional<GeoReference> geoReference;     ///< Makes a TIFF a GeoTIFF.
};

/// The format that the first bytes announce.
ImageFormat DetectImageFormat(std::span<const uint8_t> bytes);

/// Reads the header only.
[[nodiscard]] ImageError ReadImageInfo(std::span<const uint8_t> bytes, ImageInfo& info);

/// Replaces `image` by the picture in `bytes`; a failure leaves it empty. With `bitsPerPixel` 0 it
/// has the file's own depth and raw values: no gamma or colour profile is applied and alpha is not
/// premultiplied. 8, 24 and 32 convert as ConvertDepth() does; for a JPEG, 24 and 32 cost nothing.
[[nodiscard]] ImageError DecodeImage(std::span<const uint8_t> bytes, RasterImage& image,
                                     int bitsPerPixel = 0);

/// Replaces `bytes` by the encoded working area of `image`. A depth that the format cannot hold is
/// converted on the way. Only PNG keeps the alpha of a 32-bit image.
[[nodiscard]] ImageError EncodeImage(const RasterImage& image, const EncodeOptions& options,
                                     std::vector<uint8_t>& bytes);

/// DecodeImage() for a file, whatever its name ends in.
[[nodiscard]] ImageError LoadImageFile(const std::filesystem::path& path, RasterImage& image,
                                       int bitsPerPixel = 0);

/// EncodeImage() into a file. A failure leaves an earlier file of that name as it was.
[[nodiscard]] ImageError SaveImageFile(const std::filesystem::path& path, const RasterImage& image,
                                       const EncodeOptions& options);

}  // namespace kest
