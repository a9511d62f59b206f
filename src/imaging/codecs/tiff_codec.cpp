/*
 * Reads and writes TIFF images that lie wholly in memory, by handing libtiff callbacks in place of
 * a file. Both entry points set up a memory file, open a libtiff handle on it and then work
 * through tags and scanlines. The handle keeps a pointer to that memory file, so the file must be
 * declared before the handle and outlive it. Decoding copies plain 8-bit rows straight across and
 * lets libtiff turn everything else into RGBA. Encoding sets the tags first, since libtiff needs
 * them to lay out the strips, then writes the rows from the top down.
 */
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "imaging/codecs/codecs.h"

namespace kest::codecs {
namespace {

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

/// The library's view of a file: `input` when reading, `output` when writing.
struct MemoryFile {
    Input input;
    Output* output = nullptr;
    // Shared by reads, writes and seeks. It may lie past the end: a read there gives 0 bytes, and
    // a write fills the gap with zeros.
    uint64_t position = 0;

    static MemoryFile& Of(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }
    // While writing, this is what has been written so far, so libtiff can read back its own
    // output. The view is made afresh on each call because growing `output` can move its bytes.
    Input Content() const { return output ? Input(*output) : input; }
};

tmsize_t ReadFile(thandle_t handle, void* data, tmsize_t wanted) {
    MemoryFile& file = MemoryFile::Of(handle);
    const Input content = file.Content();
    if (file.position >= content.size()) return 0;
    // A read near the end is cut short: with 10 bytes, position 8 and 5 wanted, it copies 2. The
    // test above keeps the subtraction from wrapping below zero.
    const size_t count = std::min<size_t>(wanted, content.size() - file.position);
    std::memcpy(data, content.data() + file.position, count);
    file.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t WriteFile(thandle_t handle, void* data, tmsize_t count) {
    MemoryFile& file = MemoryFile::Of(handle);
    if (!file.output) return -1;
    // libtiff goes back to fill in offsets in parts already written, so the size may grow but must
    // not shrink. Writing 4 bytes at position 4 of 100 leaves 100; writing 10 bytes at 95 makes
    // 105.
    file.output->resize(std::max<size_t>(file.output->size(), file.position + count));
    std::memcpy(file.output->data() + file.position, data, count);
    file.position += count;
    return count;
}

toff_t FileSize(thandle_t handle) { return MemoryFile::Of(handle).Content().size(); }

toff_t SeekFile(thandle_t handle, toff_t offset, int origin) {
    MemoryFile& file = MemoryFile::Of(handle);
    const uint64_t base = origin == SEEK_CUR   ? file.position
                          : origin == SEEK_END ? FileSize(handle)
                                               : 0;
    // `toff_t` is unsigned, so a negative offset arrives as a huge number, and the wrapping
    // addition still gives the right place: base 100 with offset -8 ends at 92.
    return file.position = base + offset;
}

// The returned handle holds the address of `file` and calls back into it until it is closed, which
// includes the closing itself. The options are needed only during the open call.
Tiff Open(MemoryFile& file) {
    // Returning 1 marks a message as handled, so libtiff does not pass it on to its global
    // handlers. Setting this per handle leaves no process-wide state to share between threads.
    const auto keepQuiet = [](TIFF*, void*, const char*, const char*, va_list) { return 1; };
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(
        TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepQuiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), keepQuiet, nullptr);
    // Limits what a damaged header can make libtiff allocate in one piece.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), RasterImage::kMaxBytes / 4);
    // The `m` in "rm" turns off memory mapping, for which no callbacks are given. The close
    // callback does nothing, as the caller owns the bytes.
    return {TIFFClientOpenExt(
                "image", file.output ? "w" : "rm", &file, ReadFile, WriteFile, SeekFile,
                [](thandle_t) { return 0; }, FileSize, nullptr, nullptr, options.get()),
            TIFFClose};
}

// `T` must be exactly the type libtiff stores for the tag, 16 bits for the photometric tag and 32
// for the width, because it writes through an untyped pointer. A tag that is absent and has no
// default gives 0.
template <typename T>
T Field(TIFF* tiff, uint32_t tag) {
    T value = 0;
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

/// Whether the rows can be taken as they are, as grey levels or palette indices.
bool IsPlain8Bit(TIFF* tiff) {
    const auto photometric = Field<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC);
    // White-is-zero files are left out because their levels run backwards. Tiled files cannot be
    // read by scanline, and other orientations would need their rows or columns moved. All of
    // these go through ReadTrueColor().
    return (photometric == PHOTOMETRIC_PALETTE || photometric == PHOTOMETRIC_MINISBLACK) &&
           Field<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE) == 8 &&
           Field<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL) == 1 && !TIFFIsTiled(tiff) &&
           Field<uint16_t>(tiff, TIFFTAG_ORIENTATION) == ORIENTATION_TOPLEFT;
}

bool ReadIndexed(TIFF* tiff, RasterImage& image) {
    uint16_t *red, *green, *blue;
    if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue)) {
        Palette palette(256);
        for (size_t i = 0; i < palette.size(); ++i) {
            // The file's map has 16 bits per channel and the palette 8, so the high byte is kept:
            // 0xABAB becomes 0xAB. The three arrays belong to libtiff and are not freed here.
            palette[i] = MakeRgb(red[i] >> 8, green[i] >> 8, blue[i] >> 8);
        }
        image.SetPalette(std::move(palette));
    }
    for (int y = 0; y < image.Height(); ++y) {
        if (TIFFReadScanline(tiff, image.Row(y), y) < 0) return false;
    }
    return true;
}

bool ReadTrueColor(TIFF* tiff, RasterImage& image) {
    RasterImage rgba;
    // libtiff fills the raster in one call from Row(0), so this relies on 32-bit rows following
    // one another without padding. The last argument makes it stop at the first read error.
    if (Failed(rgba.Allocate(image.Width(), image.Height(), 32)) ||
        !TIFFReadRGBAImageOriented(tiff, image.Width(), image.Height(),
                                   reinterpret_cast<uint32_t*>(rgba.Row(0)), ORIENTATION_TOPLEFT,
                                   1)) {
        return false;
    }
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* from = rgba.Row(y);
        uint8_t* to = image.Row(y);
        // The raster holds red, green, blue, alpha, while the image's rows hold blue first.
        // Reversing three bytes turns 10, 20, 30, 255 into 30, 20, 10 and drops the alpha.
        // reverse_copy() returns the end of its output, which moves `to` on by one pixel.
        for (int x = 0; x < image.Width(); ++x, from += 4)
            to = std::reverse_copy(from, from + 3, to);
    }
    return true;
}

void SetColorTags(TIFF* tiff, const RasterImage& image) {
    // This must come before the colour map, as libtiff works out from the bit depth how many
    // entries to copy from each array: 256 for 8 bits.
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, image.BytesPerPixel());
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    if (!image.IsIndexed() || image.IsGrey()) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                     image.IsGrey() ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
        return;
    }
    // Multiplying by 0x0101 repeats the byte, so 0xAB becomes 0xABAB and 255 becomes the full
    // 65535. ReadIndexed() takes the high byte and gets the same value back.
    constexpr uint16_t kTo16Bits = 0x0101;
    std::vector<uint16_t> red, green, blue;
    for (const Rgba color : FullPalette(image)) {
        red.push_back(RedOf(color) * kTo16Bits);
        green.push_back(GreenOf(color) * kTo16Bits);
        blue.push_back(BlueOf(color) * kTo16Bits);
    }
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

template <typename T, size_t Count>
void SetArrayTag(TIFF* tiff, uint32_t tag, const char* name, const T (&values)[Count]) {
    const TIFFDataType type = std::is_same_v<T, double> ? TIFF_DOUBLE : TIFF_SHORT;
    const TIFFFieldInfo field{tag,          TIFF_VARIABLE, TIFF_VARIABLE, type,
                              FIELD_CUSTOM, true,          true,          const_cast<char*>(name)};
    // libtiff does not know the GeoTIFF tags by itself and refuses to set them until they are
    // registered on this handle.
    TIFFMergeFieldInfo(tiff, &field, 1);
    // The tag is declared with a passed count, which libtiff fetches from the variable arguments
    // as an `int`, so the cast is needed where `size_t` is wider.
    TIFFSetField(tiff, tag, static_cast<int>(Count), values);
}

void SetGeoTags(TIFF* tiff, const GeoReference& place) {
    constexpr uint32_t kPixelScaleTag = 33550, kTiePointTag = 33922, kKeyDirectoryTag = 34735;
    constexpr uint16_t kModelKey = 1024, kRasterKey = 1025, kPixelIsArea = 1;
    // The model and the key for the system code must agree. For projected code 26915 the directory
    // holds 1024 = 1, 1025 = 1 and 3072 = 26915. For code 4269 in degrees it holds 1024 = 2, 1025
    // = 1 and 2048 = 4269.
    const uint16_t model = place.projected ? 1 : 2;
    const uint16_t systemKey = place.projected ? 3072 : 2048;
    const auto system = static_cast<uint16_t>(place.epsgCode);

    SetArrayTag(tiff, kPixelScaleTag, "ModelPixelScale",
                {place.pixelWidth, place.pixelHeight, 0.0});
    // Ties raster point (0, 0) to `left` and `top`. With pixels taken as areas, that point is the
    // outer corner of the first pixel. Both scales stay positive although y falls as the rows go
    // down.
    SetArrayTag(tiff, kTiePointTag, "ModelTiepoint", {0.0, 0.0, 0.0, place.left, place.top, 0.0});
    // After the header, each row is a key, 0 for a value stored in place, a count of 1, and the
    // value. GeoTIFF wants the keys in ascending order.
    const uint16_t keys[] = {1,          1, 0, 3,             // version 1.1.0, three keys
                             kModelKey,  0, 1, model,         //
                             kRasterKey, 0, 1, kPixelIsArea,  //
                             systemKey,  0, 1, system};
    SetArrayTag(tiff, kKeyDirectoryTag, "GeoKeyDirectory", keys);
}

int CompressionTag(Compression compression) {
    if (compression == Compression::Lzw) return COMPRESSION_LZW;
    return compression == Compression::RunLength ? COMPRESSION_PACKBITS : COMPRESSION_NONE;
}

}  // namespace

ImageError DecodeTiff(Input bytes, Decoding& decoding) {
    MemoryFile file{.input = bytes};
    const Tiff tiff = Open(file);
    if (!tiff) return ImageError::BadTiff;
    // A size above INT_MAX turns negative here. When only the header is wanted, Decode() then
    // reports it as BadRange.
    decoding.info.width = static_cast<int>(Field<uint32_t>(tiff.get(), TIFFTAG_IMAGEWIDTH));
    decoding.info.height = static_cast<int>(Field<uint32_t>(tiff.get(), TIFFTAG_IMAGELENGTH));
    decoding.info.bitsPerPixel = IsPlain8Bit(tiff.get()) ? 8 : 24;
    // Without an image to fill, the caller wants only the header.
    if (!decoding.image) return ImageError::None;

    if (const auto error = decoding.AllocateImage(); Failed(error)) return error;
    const auto read = decoding.image->IsIndexed() ? ReadIndexed : ReadTrueColor;
    return read(tiff.get(), *decoding.image) ? ImageError::None : ImageError::BadTiff;
}

ImageError EncodeTiff(const RasterImage& image, const EncodeOptions& options, Output& bytes) {
    MemoryFile file{.output = &bytes};
    const Tiff owner = Open(file);
    TIFF* tiff = owner.get();
    if (!tiff) return ImageError::OutOfMemory;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.Area().Width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.Area().Height());
    SetColorTags(tiff, image);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, CompressionTag(options.compression));
    // The default strip size is worked out from the width, depth, samples and compression, so
    // those tags must already be set.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, 1.0 * options.dotsPerInch);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, 1.0 * options.dotsPerInch);
    if (options.geoReference) SetGeoTags(tiff, *options.geoReference);

    for (int y = 0; y < image.Area().Height(); ++y) {
        if (TIFFWriteScanline(tiff, AreaRowAsRgb(image, y).data(), y) < 0)
            return ImageError::BadTiff;
    }
    // Writes out the last strip and the directory while a failure can still be reported, since
    // TIFFClose() returns nothing.
    return TIFFFlush(tiff) ? ImageError::None : ImageError::BadTiff;
}

}  // namespace kest::codecs
