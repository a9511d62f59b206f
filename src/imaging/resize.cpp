/*
 * Scales pixels either by weighted averages or by taking the nearest one. The public functions
 * differ in the window they scale and in the pixels they allow to be read; ResizeWithin() checks
 * the request, describes both directions as an Axis and picks the method and pixel size. Smooth
 * scaling filters across into a temporary image and then down into the target, while the fast way
 * copies single pixels. Source and target must be different images of equal depth.
 */
#include "imaging/resize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace kest {
namespace {

// One is 16384, which fits a 16-bit weight. As the weights of a pixel add up to one, a sum reaches
// at most 255 * 16384 plus the rounding half, well within 32 bits.
constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

/// How the pixels of one axis of the target lie over the source.
struct Axis {
    double start;  ///< Source position of the target's leading edge.
    double step;   ///< Source pixels per target pixel.
    int count;     ///< Target pixels.
    int first;     ///< The source pixels that may be read: first to last.
    int last;

    // When 100 pixels shrink to 50, step is 2 and the centre of target pixel 0 lies at 1.0, on the
    // border between source pixels 0 and 1.
    double Centre(int index) const { return start + (index + 0.5) * step; }
    int Clamp(double pixel) const {
        return static_cast<int>(std::clamp<double>(std::floor(pixel), first, last));
    }
};

/// A tent filter along one axis: each target pixel is a weighted sum of `taps` adjacent pixels.
class Filter {
public:
    explicit Filter(const Axis& axis) {
        // When enlarging, the radius stays 1 and the tent blends two neighbours. When reducing, it
        // grows with the step, so that no source pixel is skipped.
        const double radius = std::max(1.0, axis.step);
        // A step of 0.5 gives 2 taps and a step of 2 gives 4, but never more than there are
        // readable pixels. The minimum is taken in double, before a huge step could overflow an
        // int.
        m_taps = static_cast<int>(std::min(std::ceil(2 * radius), axis.last - axis.first + 1.0));
        m_weights.resize(static_cast<size_t>(axis.count) * m_taps);
        std::vector<double> tent(m_taps);
        for (int index = 0; index < axis.count; ++index) {
            // Subtracting 0.5 turns a position into pixel indices, where pixel 3 is centred at 3.
            // With a step of 0.5 from 0, target pixel 1 gets 0.75 - 0.5 = 0.25, so source pixels 0
            // and 1 weigh 0.75 and 0.25. Clamping makes the edge pixel stand in for what lies
            // beyond it.
            const double centre =
                std::clamp<double>(axis.Centre(index) - 0.5, axis.first, axis.last);
            // The first pixel inside the tent, moved back where needed so that the last tap stays
            // readable.
            const int start = std::min(axis.Clamp(centre - radius + 1), axis.last - m_taps + 1);
            for (int tap = 0; tap < m_taps; ++tap) {
                tent[tap] = std::max(0.0, radius - std::abs(start + tap - centre));
            }
            m_starts.push_back(start);
            Normalize(tent, &m_weights[static_cast<size_t>(index) * m_taps]);
        }
    }

    int Taps() const { return m_taps; }
    int Start(int index) const { return m_starts[index]; }
    const uint16_t* Weights(int index) const {
        return &m_weights[static_cast<size_t>(index) * m_taps];
    }

private:
    // Rounds the running sum, so that the weights add up to exactly one and flat areas stay flat.
    static void Normalize(const std::vector<double>& tent, uint16_t* weights) {
        // Three equal values give running sums of 5461, 10923 and 16384, hence the weights 5461,
        // 5462 and 5461. Rounded separately they would add up to 16383.
        const double scale = kWeightOne / std::accumulate(tent.begin(), tent.end(), 0.0);
        double sum = 0;
        long given = 0;
        for (const double value : tent) {
            sum += value;
            const long due = std::lround(sum * scale);
            *weights++ = static_cast<uint16_t>(due - given);
            given = due;
        }
    }

    int m_taps = 0;
    std::vector<int> m_starts;
    std::vector<uint16_t> m_weights;
};

template <int Bytes, int FixedTaps>
void FilterRow(const uint8_t* __restrict from, uint8_t* __restrict to, const Filter& filter,
               int count) {
    // A FixedTaps above zero makes the count a constant for the compiler and must equal
    // filter.Taps(), because `weight` runs on from one target pixel to the next without being set
    // again.
    const int taps = FixedTaps ? FixedTaps : filter.Taps();
    const uint16_t* weight = filter.Weights(0);
    for (int x = 0; x < count; ++x, to += Bytes) {
        const uint8_t* pixel = from + ptrdiff_t{filter.Start(x)} * Bytes;
        uint32_t sums[Bytes] = {};
        for (int tap = 0; tap < taps; ++tap, ++weight) {
            for (int c = 0; c < Bytes; ++c) sums[c] += *weight * *pixel++;
        }
        for (int c = 0; c < Bytes; ++c) to[c] = (sums[c] + kWeightOne / 2) >> kWeightBits;
    }
}

template <int Bytes>
ImageError ResizeSmooth(const RasterImage& source, const Axis& across, const Axis& down,
                        RasterImage& target) {
    const Filter columns(across);
    const Filter rows(down);
    const int top = rows.Start(0);
    RasterImage widened;
    // Only the rows that the second pass reads are filtered. Starts never decrease from one target
    // row to the next, so the first and last rows mark the range.
    const int height = rows.Start(down.count - 1) + rows.Taps() - top;
    if (const auto error = widened.Allocate(across.count, height, Bytes * 8); Failed(error)) {
        return error;
    }
    // Two taps are the usual case when enlarging.
    const auto filterRow = columns.Taps() == 2 ? FilterRow<Bytes, 2> : FilterRow<Bytes, 0>;
    for (int y = 0; y < height; ++y) {
        filterRow(source.Row(top + y), widened.Row(y), columns, across.count);
    }

    const int rowBytes = across.count * Bytes;
    std::vector<uint32_t> rowSums(rowBytes);
    uint32_t* __restrict sums = rowSums.data();
    for (int y = 0; y < down.count; ++y) {
        // Starting from one half makes the shift at the end round to nearest. Summing whole rows,
        // instead of column by column, reads memory in order.
        std::fill_n(sums, rowBytes, kWeightOne / 2);
        for (int tap = 0; tap < rows.Taps(); ++tap) {
            const uint8_t* from = widened.Row(rows.Start(y) - top + tap);
            const uint16_t weight = rows.Weights(y)[tap];
            for (int i = 0; i < rowBytes; ++i) sums[i] += weight * from[i];
        }
        uint8_t* to = target.At(target.Area().left, target.Area().top + y);
        for (int i = 0; i < rowBytes; ++i) to[i] = sums[i] >> kWeightBits;
    }
    return ImageError::None;
}

template <int Bytes>
ImageError ResizeFast(const RasterImage& source, const Axis& across, const Axis& down,
                      RasterImage& target) {
    std::vector<int> offsets(across.count);
    // The columns are the same for each row, so they are worked out once. Enlarging 2 pixels to 4
    // puts the centres at 0.25, 0.75, 1.25 and 1.75, which gives pixels 0, 0, 1, 1.
    for (int x = 0; x < across.count; ++x) offsets[x] = across.Clamp(across.Centre(x)) * Bytes;
    for (int y = 0; y < down.count; ++y) {
        const uint8_t* from = source.Row(down.Clamp(down.Centre(y)));
        uint8_t* to = target.At(target.Area().left, target.Area().top + y);
        for (const int offset : offsets) {
            std::memcpy(to, from + offset, Bytes);
            to += Bytes;
        }
    }
    return ImageError::None;
}

/// Scales `window`, reading no pixel outside `readable`.
ImageError ResizeWithin(const RasterImage& source, const SourceWindow& window,
                        const ImageArea& readable, RasterImage& target, ResizeMode mode) {
    if (source.IsEmpty() || target.IsEmpty()) return ImageError::NoImage;
    if (source.BitsPerPixel() != target.BitsPerPixel()) return ImageError::BadDepth;
    const ImageArea to = target.Area();
    const double width = window.right - window.left;
    const double height = window.bottom - window.top;
    // The negated comparison also catches NaN, which fails every comparison; isfinite() catches
    // infinite edges.
    if (to.IsEmpty() || !(width > 0 && height > 0) || !std::isfinite(width + height)) {
        return ImageError::BadRange;
    }
    const Axis across{window.left, width / to.Width(), to.Width(), readable.left,
                      readable.right - 1};
    const Axis down{window.top, height / to.Height(), to.Height(), readable.top,
                    readable.bottom - 1};
    // Does nothing at 24 and 32 bits. The palette changes even if the smooth pass then runs out of
    // memory.
    target.SetPalette(source.GetPalette());

    // Images of 1 and 4 bits are never IsGrey(), so they take the fast way even with a ramp of
    // greys.
    const bool smooth = mode == ResizeMode::Smooth && (!source.IsIndexed() || source.IsGrey());
    switch (source.BytesPerPixel()) {
    case 1:
        return (smooth ? ResizeSmooth<1> : ResizeFast<1>)(source, across, down, target);
    case 3:
        return (smooth ? ResizeSmooth<3> : ResizeFast<3>)(source, across, down, target);
    default:
        return (smooth ? ResizeSmooth<4> : ResizeFast<4>)(source, across, down, target);
    }
}

}  // namespace

ImageError Resize(const RasterImage& source, RasterImage& target, ResizeMode mode) {
    const ImageArea& area = source.Area();
    const SourceWindow window{1.0 * area.left, 1.0 * area.top, 1.0 * area.right, 1.0 * area.bottom};
    // The working area is also the limit for reading, so pixels around it do not bleed into the
    // edges.
    return ResizeWithin(source, window, area, target, mode);
}

ImageError Resize(const RasterImage& source, const SourceWindow& window, RasterImage& target,
                  ResizeMode mode) {
    // The filter may reach past the window into the rest of the image, so neighbouring windows
    // weigh the same pixels along their common edge.
    return ResizeWithin(source, window, source.Bounds(), target, mode);
}

ImageError ResizeTo(RasterImage& image, int width, int height, ResizeMode mode) {
    RasterImage scaled;
    ImageError error = scaled.AllocateLike(image, width, height);
    if (!Failed(error)) error = Resize(image, scaled, mode);
    // The image is replaced only after both steps succeed. Its working area then covers the whole
    // result.
    if (!Failed(error)) image = std::move(scaled);
    return error;
}

}  // namespace kest
