#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "imaging/image_error.h"

namespace kest {

/// A colour as 0xAARRGGBB, like QRgb.
using Rgba = uint32_t;
using Palette = std::vector<Rgba>;

constexpr Rgba MakeRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return 0xFF000000u | Rgba{red} << 16 | Rgba{green} << 8 | blue;
}
constexpr uint8_t RedOf(Rgba color) { return color >> 16 & 0xFF; }
constexpr uint8_t GreenOf(Rgba color) { return color >> 8 & 0xFF; }
constexpr uint8_t BlueOf(Rgba color) { return color & 0xFF; }
/// The brightness that the eye sees. A grey keeps its value.
constexpr uint8_t GreyOf(Rgba color) {
    return (77 * RedOf(color) + 150 * GreenOf(color) + 29 * BlueOf(color) + 128) >> 8;
}

/// A rectangle of pixels that excludes its right and bottom edges.
struct ImageArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    /// The common part; all zero when there is none.
    ImageArea Intersected(const ImageArea& other) const {
        const ImageArea common{std::max(left, other.left), std::max(top, other.top),
                               std::min(right, other.right), std::min(bottom, other.bottom)};
        return common.IsEmpty() ? ImageArea{} : common;
    }
    bool operator==(const ImageArea&) const = default;
};

/// Pixels from the heap go back to it; those with a mapping of their own are unmapped.
struct RasterPixelsDeleter {
    size_t mappedBytes = 0;
    void operator()(uint8_t* pixels) const;
};

/// While one lives, the pictures of some hundred kilobytes that its thread allocates get mappings
/// of their own, which go back to the system as soon as they are freed, on whatever thread. For
/// pictures made ahead of need, in numbers, on worker threads: from the heap, each of those
/// threads' heaps would keep as much as it ever held of them. Elsewhere the heap is faster,
/// because its memory has been touched before.
class ScopedOwnPixelMappings {
public:
    ScopedOwnPixelMappings();
    ~ScopedOwnPixelMappings();
    ScopedOwnPixelMappings(const ScopedOwnPixelMappings&) = delete;
    ScopedOwnPixelMappings& operator=(const ScopedOwnPixelMappings&) = delete;

private:
    bool m_before;
};

/// Pixels in memory, with a working area that the operations act on.
///
/// Rows run from the top down and start on four-byte boundaries, so a QImage can share them:
///
///     bits      bytes of a pixel            QImage format
///     1, 4, 8   one palette index           Indexed8, or Grayscale8 when IsGrey()
///     24        blue, green, red            BGR888
///     32        blue, green, red, alpha     RGB32, or ARGB32 when alpha is in use
///
/// Images of 1 and 4 bits differ from 8 bits only in their palette's size and in files.
/// Different images may be used on different threads; const use of one image may be shared.
class RasterImage {
public:
    static constexpr int kMaxEdge = 65535;
    static constexpr size_t kMaxBytes = size_t{1} << 30;

    RasterImage() = default;
    RasterImage(RasterImage&& other) noexcept { *this = std::move(other); }
    RasterImage& operator=(RasterImage&& other) noexcept;

    /// Replaces the pixels by zeros. An indexed image gets a ramp of greys as its palette.
    /// A failure leaves the image empty.
    [[nodiscard]] ImageError Allocate(int width, int height, int bitsPerPixel);
    /// As Allocate(), but the pixels are left undefined, for a caller that writes every one.
    [[nodiscard]] ImageError AllocateUnfilled(int width, int height, int bitsPerPixel);
    /// As Allocate(), with the depth and palette of `model`, which must be another image.
    [[nodiscard]] ImageError AllocateLike(const RasterImage& model, int width, int height);
    void Free() { *this = RasterImage(); }

    bool IsEmpty() const { return !m_pixels; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    int BytesPerPixel() const { return (m_bitsPerPixel + 7) / 8; }
    bool IsIndexed() const { return m_bitsPerPixel <= 8; }
    /// Whether the image has 8 bits and each value stands for that level of grey.
    bool IsGrey() const;

    /// Bytes from one row to the next.
    size_t Stride() const { return m_stride; }
    uint8_t* Row(int y) { return m_pixels.get() + y * m_stride; }
    const uint8_t* Row(int y) const { return m_pixels.get() + y * m_stride; }
    uint8_t* At(int x, int y) { return Row(y) + ptrdiff_t{x} * BytesPerPixel(); }
    const uint8_t* At(int x, int y) const { return Row(y) + ptrdiff_t{x} * BytesPerPixel(); }

    /// Empty unless the image is indexed. Indices beyond the palette show black.
    const Palette& GetPalette() const { return m_palette; }
    /// Keeps as many entries as the depth can address.
    void SetPalette(Palette palette);

    ImageArea Bounds() const { return {0, 0, m_width, m_height}; }
    /// The working area: always within Bounds(), and the whole image after Allocate().
    const ImageArea& Area() const { return m_area; }
    void SetArea(const ImageArea& area) { m_area = area.Intersected(Bounds()); }
    void ResetArea() { m_area = Bounds(); }

    /// The stored value: an index, 0xRRGGBB or 0xAARRGGBB by depth. 0 outside the image.
    uint32_t GetPixel(int x, int y) const;
    /// Does nothing outside the image.
    void SetPixel(int x, int y, uint32_t value);
    /// The colour that a pixel shows, at any depth.
    Rgba GetColor(int x, int y) const;

    /// Sets every index or colour byte of the working area. Alpha becomes opaque.
    void Fill(uint8_t value);
    /// The same for the rows from `top` up to `bottom` of the working area alone. Calls for rows
    /// that do not overlap may run on several threads at once.
    void FillRows(int top, int bottom, uint8_t value);
    /// The same for `area`, within the image but regardless of the working area. Calls for areas
    /// that do not overlap may run on several threads at once.
    void FillArea(const ImageArea& area, uint8_t value);

    /// Copies the working area of `source` to the top left of this one's, as much as fits both.
    ImageError CopyArea(const RasterImage& source);
    /// Copies `from` of `source` so that its corner lands at (x, y), cut to both images whatever
    /// their working areas. `source` may be this image, and the two places may overlap.
    /// Any depth converts to 24 or 32 bits; between indexed images the indices are copied.
    ImageError CopyArea(const RasterImage& source, const ImageArea& from, int x, int y);

    /// Makes `result`, which may be this image, a copy of the working area.
    [[nodiscard]] ImageError ExtractArea(RasterImage& result) const;

private:
    ImageError Acquire(int width, int height, int bitsPerPixel, bool zeroed);

    std::unique_ptr<uint8_t, RasterPixelsDeleter> m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    size_t m_stride = 0;
    Palette m_palette;
    ImageArea m_area;
};

/// Sets the working area of an image until the end of the scope.
class ScopedArea {
public:
    ScopedArea(RasterImage& image, const ImageArea& area) : m_image(image), m_before(image.Area()) {
        image.SetArea(area);
    }
    ~ScopedArea() { m_image.SetArea(m_before); }
    ScopedArea(const ScopedArea&) = delete;
    ScopedArea& operator=(const ScopedArea&) = delete;

private:
    RasterImage& m_image;
    ImageArea m_before;
};

/// The palette of `image` filled up with black to 256 entries, so that any index may be looked up.
Palette FullPalette(const RasterImage& image);

}  // namespace kest
