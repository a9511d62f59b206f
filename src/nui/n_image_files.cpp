// NImage: loading and saving.

#include <algorithm>
#include <utility>

#include "nui/n_image.h"
#include "platform/base/ascii.h"
#include "platform/base/file_io.h"

namespace kest {
namespace {

constexpr int kJpegQuality = 95;

// The offsets follow from the PNG layout: 8 bytes of signature, 8 of chunk length and type, then 4
// each for width and height, which puts the bit depth at 24 and the colour type at 25. The size is
// tested before either byte is read.
bool IsRgbaPng(ByteSpan file) {
    constexpr size_t kBitDepthAt = 24, kColorTypeAt = 25;
    constexpr uint8_t kRgba = 6;
    return DetectImageFormat(file) == ImageFormat::Png && file.size() > kColorTypeAt &&
           file[kBitDepthAt] == 8 && file[kColorTypeAt] == kRgba;
}

ImageFormat FormatOfName(const Path& path) {
    static constexpr std::pair<const char*, ImageFormat> kExtensions[] = {
        {".png", ImageFormat::Png},  {".bmp", ImageFormat::Bmp},   {".gif", ImageFormat::Gif},
        {".tif", ImageFormat::Tiff}, {".tiff", ImageFormat::Tiff},
    };
    for (const auto& [extension, format] : kExtensions) {
        if (EndsWithNoCase(path.native(), extension)) return format;
    }
    return ImageFormat::Jpeg;
}

EncodeOptions OptionsFor(ImageFormat format, int quality) {
    return {.format = format == ImageFormat::Unknown ? ImageFormat::Jpeg : format,
            .quality = quality < 0 ? kJpegQuality : quality};
}

uint8_t Premultiplied(int color, int alpha) { return color * alpha / 255; }

// Rounds up, so that loading the result gives exactly the same value again.
uint8_t Straight(int color, int alpha) {
    // A stored 100 at alpha 128 gives (25500 + 127) / 128 = 200, and loading turns that into 200 *
    // 128 / 255 = 100 again. Rounded down it would be 199, which loads as 99. Alpha 0 is caught
    // before the division.
    return alpha == 0 ? 0 : std::min((color * 255 + alpha - 1) / alpha, 255);
}

// Needs pixels of 4 bytes with alpha last. The other three are scaled alike, so their order does
// not matter.
void ScaleByAlpha(RasterImage& image, uint8_t (*scale)(int color, int alpha)) {
    constexpr int kAlphaByte = 3;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            uint8_t* pixel = image.At(x, y);
            for (int i = 0; i < kAlphaByte; ++i) pixel[i] = scale(pixel[i], pixel[kAlphaByte]);
        }
    }
}

}  // namespace

int NImage::Load(const Path& path, ImageFormat format) {
    Destroy();
    const auto file = ReadWholeFile(path);
    if (!file) return -1;
    if (!IsRgbaPng(*file)) return Decode(*file, format);

    // Decoding straight into m_owned works because Destroy has just made m_raster point to it.
    if (Failed(DecodeImage(*file, m_owned, 32))) return -1;
    ScaleByAlpha(m_owned, Premultiplied);
    m_flags = kAlpha;
    return 0;
}

int NImage::LoadFromMemory(const NBuffer& buffer, ImageFormat format) {
    return Decode(buffer.GetBytes(), format);
}

int NImage::Decode(ByteSpan bytes, ImageFormat format) {
    ImageInfo info;
    RasterImage decoded;
    // The order counts: the format check and the depth use what ReadImageInfo has filled in.
    // Anything above 24 bits is asked for as 24, because the result is a plain image.
    const bool readable = !Failed(ReadImageInfo(bytes, info)) &&
                          (format == ImageFormat::Unknown || format == info.format) &&
                          !Failed(DecodeImage(bytes, decoded, info.bitsPerPixel > 24 ? 24 : 0));
    // Only now, because the bytes may be this image's own.
    Destroy();
    AttachImage(std::move(decoded));
    return readable ? 0 : -1;
}

int NImage::Save(const Path& path, ImageFormat format, int quality) {
    const EncodeOptions options =
        OptionsFor(format == ImageFormat::Unknown ? FormatOfName(path) : format, quality);
    if (!IsValid() || (HasAlpha() && options.format != ImageFormat::Png)) return -1;

    // ExtractArea takes only the current area, so the full bounds are set for saving.
    const ScopedArea whole(*m_raster, m_raster->Bounds());
    RasterImage straight;
    if (HasAlpha()) {
        if (Failed(m_raster->ExtractArea(straight))) return -1;
        // Works on the extracted copy, so the image itself keeps its premultiplied colours.
        ScaleByAlpha(straight, Straight);
    }
    return Failed(SaveImageFile(path, HasAlpha() ? straight : *m_raster, options)) ? -1 : 0;
}

NBuffer NImage::SaveToMemory(ImageFormat format, int quality) {
    // Emptied first, so a failed call leaves no old bytes behind; the buffer returned below points
    // into m_encoded.
    m_encoded = Bytes();
    if (!IsValid() || HasAlpha()) return {};
    const ScopedArea whole(*m_raster, m_raster->Bounds());
    if (Failed(EncodeImage(*m_raster, OptionsFor(format, quality), m_encoded))) return {};
    return {m_encoded.data(), static_cast<int>(m_encoded.size())};
}

}  // namespace kest
