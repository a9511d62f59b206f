/*
 * Reads and writes PNG through libpng, with callbacks that take bytes from a span or append them
 * to a vector. DecodePng() and EncodePng() create and destroy the library's structures, while
 * Read() and Write() set the jump target and do the work between. Transformations make the
 * library's rows match the image: one byte per pixel up to 8 bits, and blue before red in colour.
 */
#include <png.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "imaging/codecs/codecs.h"

// An error in the library jumps back to the setjmp() of Read() or Write(), past any destructor.

namespace kest::codecs {
namespace {

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

void TakeBytes(png_structp png, png_bytep data, size_t count) {
    Input& rest = *static_cast<Input*>(png_get_io_ptr(png));
    if (count > rest.size()) png_error(png, "cut short");
    std::memcpy(data, rest.data(), count);
    rest = rest.subspan(count);
}

void AppendBytes(png_structp png, png_bytep data, size_t count) {
    Output& bytes = *static_cast<Output*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + count);
}

/// Asks for the rows in the layout of a RasterImage, and returns that image's depth.
int ChooseDepth(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    const int bits = png_get_bit_depth(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_bgr(png);
    if (type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (type & PNG_COLOR_MASK_ALPHA) return 32;
    if (type == PNG_COLOR_TYPE_RGB) return 24;
    if (type == PNG_COLOR_TYPE_GRAY && bits == 2) {
        // Grey levels of 2 bits are spread over the 8-bit range, so 0 to 3 become 0, 85, 170 and
        // 255.
        png_set_expand_gray_1_2_4_to_8(png);
        return 8;
    }
    // Palette indices of 2 bits keep their values in a 4-bit image; 16-bit grey was cut to 8
    // above.
    return bits == 2 ? 4 : std::min(bits, 8);
}

void ReadPalette(png_structp png, png_infop info, RasterImage& image) {
    png_colorp entries = nullptr;
    int count = 0;
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return;
    png_get_PLTE(png, info, &entries, &count);
    // Created after the last library call here, so no jump can skip its destructor.
    Palette palette;
    for (const png_color& entry : std::span(entries, count)) {
        palette.push_back(MakeRgb(entry.red, entry.green, entry.blue));
    }
    image.SetPalette(std::move(palette));
}

ImageError Read(png_structp png, png_infop info, Decoding& decoding) {
    if (setjmp(png_jmpbuf(png))) return ImageError::BadPng;
    png_read_info(png, info);
    decoding.info.width = static_cast<int>(png_get_image_width(png, info));
    decoding.info.height = static_cast<int>(png_get_image_height(png, info));
    decoding.info.bitsPerPixel = ChooseDepth(png, info);
    if (!decoding.image) return ImageError::None;

    if (const auto error = decoding.AllocateImage(); Failed(error)) return error;
    ReadPalette(png, info, *decoding.image);
    // Gives 7 passes for an interlaced file and 1 otherwise. It has to be requested before the row
    // layout is updated.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The library writes this many bytes to each row, so a row longer than the image's would
    // overrun it.
    if (png_get_rowbytes(png, info) > decoding.image->Stride()) return ImageError::BadPng;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < decoding.info.height; ++y) {
            // Later passes fill in pixels among those of earlier ones, so each pass must get the
            // same rows.
            png_read_row(png, decoding.image->Row(y), nullptr);
        }
    }
    return ImageError::None;
}

int ColorType(const RasterImage& image) {
    if (image.IsIndexed()) return image.IsGrey() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
    return image.BitsPerPixel() == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
}

ImageError Write(png_structp png, png_infop info, const RasterImage& image,
                 std::span<const png_color> palette) {
    if (setjmp(png_jmpbuf(png))) return ImageError::BadPng;
    png_set_IHDR(png, info, image.Area().Width(), image.Area().Height(),
                 std::min(image.BitsPerPixel(), 8), ColorType(image), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (ColorType(image) == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), 1 << image.BitsPerPixel());
    }
    png_write_info(png, info);
    // On writing, this joins one-byte pixels into the smaller ones of a file below 8 bits.
    png_set_packing(png);
    png_set_bgr(png);
    for (int y = 0; y < image.Area().Height(); ++y) png_write_row(png, AreaRow(image, y).data());
    png_write_end(png, nullptr);
    return ImageError::None;
}

}  // namespace

ImageError DecodePng(Input bytes, Decoding& decoding) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png_create_info_struct(png);
    png_set_read_fn(png, &bytes, TakeBytes);
    // Creating the info structure from a null `png` gives null, so this one test covers both
    // failures.
    const ImageError error = info ? Read(png, info, decoding) : ImageError::OutOfMemory;
    png_destroy_read_struct(&png, &info, nullptr);
    return error;
}

ImageError EncodePng(const RasterImage& image, const EncodeOptions&, Output& bytes) {
    // Built out here, so that a jump back into Write() does not pass its destructor.
    std::vector<png_color> palette;
    for (const Rgba color : FullPalette(image)) {
        palette.push_back({RedOf(color), GreenOf(color), BlueOf(color)});
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png_create_info_struct(png);
    // The empty flush function replaces the default one, which would treat the vector as a FILE.
    png_set_write_fn(png, &bytes, AppendBytes, [](png_structp) {});
    const ImageError error = info ? Write(png, info, image, palette) : ImageError::OutOfMemory;
    png_destroy_write_struct(&png, &info);
    return error;
}

}  // namespace kest::codecs
