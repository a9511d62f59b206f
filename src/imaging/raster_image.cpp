/*
 * Owns the memory behind RasterImage and does the pixel work that needs no scaling: filling,
 * copying, cropping and converting between depths. Allocate(), AllocateUnfilled() and
 * AllocateLike() lead to Acquire(), which empties the image, checks the request, finds memory and
 * only then sets the size, depth, stride, palette and working area. The deleter inside the pixel
 * pointer remembers how the memory was obtained, so it moves with the pixels. Copies end in the
 * longer CopyArea(), which cuts the rectangle to both images before it touches a row.
 */
#include "imaging/raster_image.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace kest {
namespace {

// The low byte comes first in memory, so the first three bytes of 0xAARRGGBB are blue, green and
// red, and a copy of three bytes simply drops alpha.
static_assert(std::endian::native == std::endian::little, "pixels are read as whole words");

constexpr Rgba kOpaque = 0xFF000000u;

Palette GreyRamp(int bitsPerPixel) {
    const int last = (1 << bitsPerPixel) - 1;
    Palette ramp;
    for (int index = 0; index <= last; ++index) {
        // With 4 bits, last is 15 and index 5 becomes 5 * 255 / 15 = 85. With 8 bits each index is
        // its own level, which IsGrey() relies on.
        const auto level = static_cast<uint8_t>(index * 255 / last);
        ramp.push_back(MakeRgb(level, level, level));
    }
    return ramp;
}

/// Memory for pixels, cleared or not, and the size of its own mapping if it has one.
struct Pixels {
    void* memory = nullptr;
    // Zero means that the memory came from the heap. The deleter chooses between free() and
    // munmap() by this alone.
    size_t mappedBytes = 0;
};

/// Whether this thread's pictures get mappings of their own; see ScopedOwnPixelMappings.
thread_local bool t_ownMappings = false;

/// The first touch of fresh memory faults page by page, which for a map-sized image costs more
/// than drawing into it; large images therefore ask for huge pages, which the kernel may grant or
/// not. Only for the huge pages that the pixels fill: a huge page is held whole once touched, and
/// the rest of the last one would be held for nothing.
Pixels AllocatePixels(size_t bytes, bool zeroed) {
    constexpr size_t kOwnMapping = size_t{256} << 10;
    constexpr size_t kHugePage = size_t{2} << 20;
    if (bytes >= kOwnMapping && bytes < 2 * kHugePage && t_ownMappings) {
        // Fresh anonymous pages are zero.
        void* pixels =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels == MAP_FAILED) return {};
        return {pixels, bytes};
    }
    if (bytes < 2 * kHugePage) return {zeroed ? std::calloc(1, bytes) : std::malloc(bytes)};
    const size_t whole = bytes / kHugePage * kHugePage;
    // aligned_alloc() gets a multiple of the alignment. For 5 MiB, whole is 4 MiB and rounded is 6
    // MiB: the first two blocks ask for huge pages and the partly used third declines them.
    const size_t rounded = bytes == whole ? whole : whole + kHugePage;
    void* pixels = std::aligned_alloc(kHugePage, rounded);
    if (!pixels) return {};
    madvise(pixels, whole, MADV_HUGEPAGE);
    if (rounded > whole) madvise(static_cast<uint8_t*>(pixels) + whole, kHugePage, MADV_NOHUGEPAGE);
    // Clearing is the first touch of the memory, so it has to follow the advice on page sizes.
    if (zeroed) std::memset(pixels, 0, bytes);
    return {pixels};
}

// Converts one row between pixel sizes. An index is looked up without a range check, so the
// palette needs 256 entries. Alpha in the source is ignored, and a four-byte target gets opaque
// pixels. The rows cannot overlap, since pixels of different sizes belong to different images.
template <int From, int To>
void ConvertRow(const uint8_t* __restrict from, uint8_t* __restrict to, int count,
                const Rgba* palette) {
    for (int x = 0; x < count; ++x, from += From, to += To) {
        const Rgba color = From == 1 ? palette[*from] : MakeRgb(from[2], from[1], from[0]);
        std::memcpy(to, &color, To);
    }
}

// Expects two different sizes and a target of 3 or 4 bytes. CopyArea() has dealt with the other
// cases before it asks.
auto RowConverter(int fromBytes, int toBytes) {
    if (toBytes == 3) return fromBytes == 1 ? ConvertRow<1, 3> : ConvertRow<4, 3>;
    return fromBytes == 1 ? ConvertRow<1, 4> : ConvertRow<3, 4>;
}

}  // namespace

// Keeping the earlier value lets scopes nest. The flag belongs to the thread, so a scope must end
// on the thread where it began.
ScopedOwnPixelMappings::ScopedOwnPixelMappings() : m_before(std::exchange(t_ownMappings, true)) {}

ScopedOwnPixelMappings::~ScopedOwnPixelMappings() { t_ownMappings = m_before; }

void RasterPixelsDeleter::operator()(uint8_t* pixels) const {
    if (mappedBytes == 0) {
        std::free(pixels);
    } else {
        munmap(pixels, mappedBytes);
    }
}

// Taking over m_pixels also takes its deleter and releases the old memory by the old one. The
// other image is left empty with zero sizes, and Free() uses this by assigning a new image.
RasterImage& RasterImage::operator=(RasterImage&& other) noexcept {
    m_pixels = std::move(other.m_pixels);
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_bitsPerPixel = std::exchange(other.m_bitsPerPixel, 0);
    m_stride = std::exchange(other.m_stride, 0);
    m_palette = std::exchange(other.m_palette, {});
    m_area = std::exchange(other.m_area, {});
    return *this;
}

ImageError RasterImage::Allocate(int width, int height, int bitsPerPixel) {
    return Acquire(width, height, bitsPerPixel, true);
}

ImageError RasterImage::AllocateUnfilled(int width, int height, int bitsPerPixel) {
    return Acquire(width, height, bitsPerPixel, false);
}

ImageError RasterImage::Acquire(int width, int height, int bitsPerPixel, bool zeroed) {
    // Memory of the same size is kept: touching it again costs far less than fresh pages.
    decltype(m_pixels) kept = std::move(m_pixels);
    // Has to be read before Free() zeroes the stride and height. The pixels were moved out first
    // so that Free() does not release them; if a check below fails, `kept` releases them on
    // return.
    const size_t keptBytes = m_stride * m_height;
    Free();
    constexpr int kDepths[] = {1, 4, 8, 24, 32};
    if (std::ranges::count(kDepths, bitsPerPixel) == 0) return ImageError::BadDepth;
    if (width < 1 || height < 1) return ImageError::BadRange;
    if (width > kMaxEdge || height > kMaxEdge) return ImageError::OutOfMemory;

    // Depths below 8 bits still take a whole byte per pixel. A row of 5 pixels at 24 bits has 15
    // bytes and is padded to 16.
    const size_t stride = (static_cast<size_t>(width) * ((bitsPerPixel + 7) / 8) + 3) / 4 * 4;
    if (stride * height > kMaxBytes) return ImageError::OutOfMemory;
    // Only the total counts, so another shape or depth can reuse the memory. Without zeroing, the
    // old pixels are still in it.
    if (kept && keptBytes == stride * height) {
        m_pixels = std::move(kept);
        if (zeroed) std::memset(m_pixels.get(), 0, keptBytes);
    } else {
        // Releases the old memory before asking for more, so that the two are not held at once.
        kept.reset();
        const Pixels pixels = AllocatePixels(stride * height, zeroed);
        m_pixels = decltype(m_pixels)(static_cast<uint8_t*>(pixels.memory),
                                      RasterPixelsDeleter{pixels.mappedBytes});
    }
    if (!m_pixels) return ImageError::OutOfMemory;

    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_stride = stride;
    // IsIndexed() and ResetArea() read the fields set just above. At 24 and 32 bits the palette
    // stays empty, as Free() left it.
    if (IsIndexed()) m_palette = GreyRamp(bitsPerPixel);
    ResetArea();
    return ImageError::None;
}

ImageError RasterImage::AllocateLike(const RasterImage& model, int width, int height) {
    if (model.IsEmpty()) return ImageError::NoImage;
    const ImageError error = Allocate(width, height, model.m_bitsPerPixel);
    // Allocate() has just replaced the palette, so the copy must come after it. This is also why
    // the model cannot be this image.
    if (!Failed(error)) m_palette = model.m_palette;
    return error;
}

bool RasterImage::IsGrey() const {
    static const Palette kGreys = GreyRamp(8);
    // Sizes are compared too, so the shorter ramps of 1 and 4 bits do not count as grey.
    return m_palette == kGreys;
}

void RasterImage::SetPalette(Palette palette) {
    if (IsEmpty() || !IsIndexed()) return;
    // An empty palette becomes one black entry, and 20 entries at 4 bits are cut to 16. A short
    // one is not filled up; GetColor() and FullPalette() cover the missing indices.
    palette.resize(std::clamp(palette.size(), size_t{1}, size_t{1} << m_bitsPerPixel), kOpaque);
    m_palette = std::move(palette);
}

uint32_t RasterImage::GetPixel(int x, int y) const {
    // Only one or three bytes may be copied into the value, so the upper ones must start at zero.
    uint32_t value = 0;
    if (x >= 0 && x < m_width && y >= 0 && y < m_height) {
        std::memcpy(&value, At(x, y), BytesPerPixel());
    }
    return value;
}

void RasterImage::SetPixel(int x, int y, uint32_t value) {
    if (x >= 0 && x < m_width && y >= 0 && y < m_height) {
        std::memcpy(At(x, y), &value, BytesPerPixel());
    }
}

Rgba RasterImage::GetColor(int x, int y) const {
    const uint32_t value = GetPixel(x, y);
    // An empty image has a depth of 0, which counts as indexed, and its empty palette gives opaque
    // black here.
    if (IsIndexed()) return value < m_palette.size() ? m_palette[value] : kOpaque;
    return m_bitsPerPixel == 32 ? value : value | kOpaque;
}

void RasterImage::Fill(uint8_t value) { FillRows(m_area.top, m_area.bottom, value); }

void RasterImage::FillRows(int top, int bottom, uint8_t value) {
    FillArea(
        {m_area.left, std::max(top, m_area.top), m_area.right, std::min(bottom, m_area.bottom)},
        value);
}

void RasterImage::FillArea(const ImageArea& area, uint8_t value) {
    // An empty or inverted area becomes all zero here, so the loop does not run.
    const ImageArea filled = area.Intersected(Bounds());
    for (int y = filled.top; y < filled.bottom; ++y) {
        uint8_t* row = At(filled.left, y);
        // A plain memset() would write the value into alpha as well.
        if (m_bitsPerPixel == 32) {
            std::fill_n(reinterpret_cast<Rgba*>(row), filled.Width(), MakeRgb(value, value, value));
        } else {
            std::memset(row, value, static_cast<size_t>(filled.Width()) * BytesPerPixel());
        }
    }
}

ImageError RasterImage::CopyArea(const RasterImage& source) {
    ImageArea from = source.Area();
    // The other overload ignores working areas, so the rectangle is first cut to the size of this
    // one's. Otherwise a larger source would spill beyond it.
    from.right = std::min(from.right, from.left + m_area.Width());
    from.bottom = std::min(from.bottom, from.top + m_area.Height());
    return CopyArea(source, from, m_area.left, m_area.top);
}

ImageError RasterImage::CopyArea(const RasterImage& source, const ImageArea& from, int x, int y) {
    if (IsEmpty() || source.IsEmpty()) return ImageError::NoImage;
    if (IsIndexed() && !source.IsIndexed()) return ImageError::BadDepth;
    const int dx = x - from.left;
    const int dy = y - from.top;
    // Expresses this image's bounds in source coordinates. If from.left is 10 and x is -5, dx is
    // -15, so the columns start at 15 and the first five are dropped.
    const ImageArea part =
        from.Intersected(source.Bounds()).Intersected({-dx, -dy, m_width - dx, m_height - dy});
    if (part.IsEmpty()) return ImageError::BadRange;

    if (BytesPerPixel() != source.BytesPerPixel()) {
        const auto convert = RowConverter(source.BytesPerPixel(), BytesPerPixel());
        const Palette palette = FullPalette(source);
        for (int row = part.top; row < part.bottom; ++row) {
            convert(source.At(part.left, row), At(part.left + dx, row + dy), part.Width(),
                    palette.data());
        }
        return ImageError::None;
    }
    // Moving down within one image, start at the bottom so that no row is overwritten unread.
    const size_t rowBytes = static_cast<size_t>(part.Width()) * BytesPerPixel();
    for (int i = 0; i < part.Height(); ++i) {
        const int row = dy > 0 ? part.bottom - 1 - i : part.top + i;
        // Overlap within a row, as when moving sideways, is left to memmove(). Indices are copied
        // as they are, and this image's palette does not change.
        std::memmove(At(part.left + dx, row + dy), source.At(part.left, row), rowBytes);
    }
    return ImageError::None;
}

ImageError RasterImage::ExtractArea(RasterImage& result) const {
    // Building a separate copy allows `result` to be this image, and leaves it unchanged if the
    // allocation fails.
    RasterImage copy;
    const ImageError error = copy.AllocateLike(*this, m_area.Width(), m_area.Height());
    if (Failed(error)) return error;
    copy.CopyArea(*this);
    result = std::move(copy);
    return ImageError::None;
}

Palette FullPalette(const RasterImage& image) {
    Palette palette = image.GetPalette();
    palette.resize(256, kOpaque);
    return palette;
}

}  // namespace kest
