/*
 * Picks a codec for an image and wraps it in the conversions and error handling that all formats
 * share. Reading detects the format from the first bytes, decodes, and converts if the caller
 * asked for another depth. Writing looks the format up in a table, converts the image if the
 * encoder cannot take its kind, and encodes into memory before any file is touched. Failed calls
 * leave an empty image or empty bytes behind, not partial ones.
 */
#include "imaging/image_codec.h"

#include <cerrno>
#include <iterator>
#include <new>
#include <string_view>
#include <utility>

#include "imaging/codecs/codecs.h"
#include "imaging/color_reduction.h"
#include "platform/base/file_io.h"
#include "platform/base/safe_file.h"

namespace kest {
namespace {

using namespace codecs;

constexpr int kScreenDotsPerInch = 72;

/// The kinds of image that an encoder takes.
enum Accepts : unsigned { kFewBits = 1, kIndexed = 2, kGrey = 4, kTrueColor = 8, kFourBytes = 16 };

struct Codec {
    ImageFormat format;
    // Null for a format that is only written. Decode() does not test for this, so
    // DetectImageFormat() must return only formats that have a decoder.
    ImageError (*decode)(Input, Decoding&);
    ImageError (*encode)(const RasterImage&, const EncodeOptions&, Output&);
    // A set of Accepts flags. Encode() converts any image whose kind is missing here.
    unsigned accepts;
};

constexpr Codec kCodecs[] = {
    {ImageFormat::Png, DecodePng, EncodePng, kFewBits | kIndexed | kGrey | kTrueColor | kFourBytes},
    {ImageFormat::Jpeg, DecodeJpeg, EncodeJpeg, kGrey | kTrueColor | kFourBytes},
    {ImageFormat::Bmp, DecodeBmp, EncodeBmp, kFewBits | kIndexed | kGrey | kTrueColor},
    {ImageFormat::Gif, DecodeGif, EncodeGif, kIndexed | kGrey},
    {ImageFormat::Tiff, DecodeTiff, EncodeTiff, kIndexed | kGrey | kTrueColor},
    {ImageFormat::Pcx, nullptr, EncodePcx, kIndexed | kGrey | kTrueColor},
    {ImageFormat::Eps, nullptr, EncodeEps, kIndexed | kGrey | kTrueColor},
};

const Codec* FindCodec(ImageFormat format) {
    const auto found = std::ranges::find(kCodecs, format, &Codec::format);
    return found == std::end(kCodecs) ? nullptr : found;
}

// Gives exactly one flag. Depth is tested first, so an image below 8 bits counts as kFewBits even
// if its colours are grey.
Accepts KindOf(const RasterImage& image) {
    if (image.BitsPerPixel() < 8) return kFewBits;
    if (image.IsIndexed()) return image.IsGrey() ? kGrey : kIndexed;
    return image.BitsPerPixel() == 24 ? kTrueColor : kFourBytes;
}

ImageError Decode(Input bytes, Decoding& decoding) {
    decoding.info.format = DetectImageFormat(bytes);
    const Codec* codec = FindCodec(decoding.info.format);
    if (!codec) return ImageError::UnknownFormat;
    const ImageError error = codec->decode(bytes, decoding);
    const bool hasSize = decoding.info.width > 0 && decoding.info.height > 0;
    // A decoder's own error wins; a success without a positive width and height becomes BadRange.
    return Failed(error) || hasSize ? error : ImageError::BadRange;
}

ImageError Encode(const Codec& codec, const RasterImage& image, const EncodeOptions& options,
                  Output& bytes) {
    if (codec.accepts & KindOf(image)) return codec.encode(image, options, bytes);
    // An indexed image stays indexed where the encoder allows it, so 1 bit becomes 8 for a TIFF.
    // Otherwise true colour is preferred: an indexed image becomes 24 bits for a JPEG, and a
    // 32-bit one does for a BMP. A GIF takes no true colour, so a 24-bit image is reduced to 8.
    const bool staysIndexed = image.IsIndexed() && (codec.accepts & kIndexed);
    const int bits = staysIndexed || !(codec.accepts & kTrueColor) ? 8 : 24;
    RasterImage converted;
    const ImageError error = ConvertDepth(image, converted, bits);
    return Failed(error) ? error : codec.encode(converted, options, bytes);
}

}  // namespace

ImageFormat DetectImageFormat(Input bytes) {
    using namespace std::string_view_literals;
    // The TIFF signatures contain a zero byte, at which a plain literal would end. The `sv` suffix
    // keeps all four characters; without it "MM\0*" would match anything that starts with "MM".
    constexpr std::pair<std::string_view, ImageFormat> kSignatures[] = {
        {"\x89PNG", ImageFormat::Png},  {"\xFF\xD8", ImageFormat::Jpeg},
        {"BM", ImageFormat::Bmp},       {"GIF8", ImageFormat::Gif},
        {"II*\0"sv, ImageFormat::Tiff}, {"MM\0*"sv, ImageFormat::Tiff},
    };
    for (const auto& [signature, format] : kSignatures) {
        if (AsText(bytes).starts_with(signature)) return format;
    }
    return ImageFormat::Unknown;
}

ImageError ReadImageInfo(Input bytes, ImageInfo& info) {
    Decoding decoding;
    // No image is set in `decoding`, which tells the decoder to stop after the header.
    const ImageError error = Decode(bytes, decoding);
    info = Failed(error) ? ImageInfo{} : decoding.info;
    return error;
}

ImageError DecodeImage(Input bytes, RasterImage& image, int bitsPerPixel) {
    Decoding decoding{.image = &image, .preferredBits = bitsPerPixel};
    ImageError error = Decode(bytes, decoding);
    // The preferred depth is only a hint to the decoder, so the depth that came out is checked.
    // Source and result may be the same because ConvertDepth() replaces its result last. If 4 bits
    // are asked for and the file gives 8, this fails with BadDepth.
    if (!Failed(error) && bitsPerPixel != 0 && bitsPerPixel != image.BitsPerPixel()) {
        error = ConvertDepth(image, image, bitsPerPixel);
    }
    if (Failed(error)) image.Free();
    return error;
}

ImageError EncodeImage(const RasterImage& image, const EncodeOptions& options, Output& bytes) {
    bytes.clear();
    const Codec* codec = FindCodec(options.format);
    if (!codec) return ImageError::UnknownFormat;
    if (image.IsEmpty()) return ImageError::NoImage;
    if (image.Area().IsEmpty()) return ImageError::BadRange;

    EncodeOptions complete = options;
    if (complete.dotsPerInch <= 0) complete.dotsPerInch = kScreenDotsPerInch;
    ImageError error;
    try {
        error = Encode(*codec, image, complete, bytes);
    } catch (const std::bad_alloc&) {
        error = ImageError::OutOfMemory;
    }
    // An encoder may stop halfway, so what it has written is dropped.
    if (Failed(error)) bytes.clear();
    return error;
}

ImageError LoadImageFile(const std::filesystem::path& path, RasterImage& image, int bitsPerPixel) {
    // Done first so that the image is also empty when the file cannot be read and DecodeImage() is
    // never reached.
    image.Free();
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    return bytes ? DecodeImage(*bytes, image, bitsPerPixel) : ImageError::CannotOpen;
}

ImageError SaveImageFile(const std::filesystem::path& path, const RasterImage& image,
                         const EncodeOptions& options) {
    Output bytes;
    if (const auto error = EncodeImage(image, options, bytes); Failed(error)) return error;
    if (SafeReplace(path, bytes)) return ImageError::None;
    // Has to follow SafeReplace() directly, as another call could change `errno`. A full disk, a
    // used-up quota and a file over the size limit all count as DiskFull.
    const bool full = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
    return full ? ImageError::DiskFull : ImageError::CannotCreate;
}

}  // namespace kest
