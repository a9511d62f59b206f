/*
 * Turns images of any depth into indexed ones, and changes depth in general. Rows of the source's
 * working area are unpacked into 32-bit colours one at a time and handed to a converter that
 * writes an index for each pixel. A picture with at most 256 colours keeps them exactly; otherwise
 * a palette is built by repeatedly splitting a colour histogram. Results are built in a separate
 * image and moved into place at the end, which is what lets source and result be the same object.
 */
#include "imaging/color_reduction.h"

#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

namespace kest {
namespace {

constexpr size_t kPaletteSize = 256;
constexpr Rgba kOpaque = 0xFF000000u;

/// Hands each row of the working area to `visit` as colours, whatever the image's depth.
template <typename Visit>
ImageError ForEachRow(const RasterImage& image, Visit visit) {
    if (image.IsEmpty()) return ImageError::NoImage;
    const ImageArea area = image.Area();
    RasterImage row;
    if (const auto error = row.Allocate(area.Width(), 1, 32); Failed(error)) return error;
    for (int y = area.top; y < area.bottom; ++y) {
        // One scratch row is used throughout, so the span given to `visit` is valid only during
        // that call. Rows are numbered from the area's top: an area from 10 to 12 gives 0 and 1.
        row.CopyArea(image, {area.left, y, area.right, y + 1}, 0, 0);
        visit(y - area.top, std::span(reinterpret_cast<const Rgba*>(row.Row(0)), area.Width()));
    }
    return ImageError::None;
}

/// Builds an indexed image row by row: `convert` takes the colours and writes the indices.
template <typename Convert>
ImageError MakeIndexed(const RasterImage& source, int bits, RasterImage& result, Convert convert) {
    if (source.IsEmpty()) return ImageError::NoImage;
    RasterImage indexed;
    ImageError error = indexed.Allocate(source.Area().Width(), source.Area().Height(), bits);
    if (Failed(error)) return error;
    // Rows come in order from the top, and `convert` is captured by reference, so state such as
    // the Diffuser's errors carries over from row to row.
    error = ForEachRow(source, [&](int y, auto colors) { convert(colors, indexed.Row(y)); });
    if (!Failed(error)) result = std::move(indexed);
    return error;
}

/// Finds the nearest entry of a palette, and remembers recent answers.
class NearestColor {
public:
    // Keeps only a reference, so the palette must outlive this object.
    explicit NearestColor(const Palette& palette) : m_palette(palette), m_cache(1 << kCacheBits) {}

    uint8_t operator()(Rgba color) {
        // Forcing the alpha makes colours that differ only there share an answer. It also keeps an
        // unused entry, whose colour is 0, from ever matching.
        color |= kOpaque;
        // The multiplication wraps at 32 bits and its top 16 bits pick one of 65536 entries.
        // Colours that fall on the same entry simply replace each other, which costs a new search
        // but never gives a wrong answer.
        Answer& answer = m_cache[color * 2654435761u >> (32 - kCacheBits)];
        if (answer.color != color) answer = {color, Search(color)};
        return answer.index;
    }

private:
    static constexpr int kCacheBits = 16;
    struct Answer {
        Rgba color = 0;
        uint8_t index = 0;
    };

    uint8_t Search(Rgba color) const {
        size_t best = 0;
        int bestDistance = INT_MAX;
        for (size_t index = 0; index < m_palette.size(); ++index) {
            const int red = RedOf(color) - RedOf(m_palette[index]);
            const int green = GreenOf(color) - GreenOf(m_palette[index]);
            const int blue = BlueOf(color) - BlueOf(m_palette[index]);
            const int distance = red * red + green * green + blue * blue;
            // The strict comparison gives a tie to the lowest index. The largest distance, 3 * 255
            // * 255 = 195075, fits easily in an `int`.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = index;
            }
        }
        // Fits in a byte only because palettes here have at most 256 entries.
        return static_cast<uint8_t>(best);
    }

    const Palette& m_palette;
    std::vector<Answer> m_cache;
};

using Channels = std::array<int, 3>;

Channels Split(Rgba color) { return {RedOf(color), GreenOf(color), BlueOf(color)}; }

/// Floyd-Steinberg error diffusion, for rows given from the top down.
class Diffuser {
public:
    explicit Diffuser(const Palette& palette) : m_palette(palette), m_nearest(palette) {}

    void operator()(std::span<const Rgba> colors, uint8_t* indices) {
        m_below.resize(colors.size() + 2);
        // Takes the errors the previous row left for this one and starts a zeroed row for the
        // next. On the first row the resize above has made them all zero.
        std::vector<Channels> errors =
            std::exchange(m_below, std::vector<Channels>(m_below.size()));
        for (size_t x = 0; x < colors.size(); ++x) {
            Channels wanted = Split(colors[x]);
            for (int c = 0; c < 3; ++c) {
                // Entry x + 1 belongs to pixel x. Clamping throws away any error that would push
                // the colour out of range, so it cannot pile up over a long run.
                wanted[c] = std::clamp(wanted[c] + errors[x + 1][c] / 16, 0, 255);
            }
            indices[x] = m_nearest(MakeRgb(wanted[0], wanted[1], wanted[2]));
            const Channels given = Split(m_palette[indices[x]]);
            for (int c = 0; c < 3; ++c) {
                const int missed = wanted[c] - given[c];
                // The shares 7, 3, 5 and 1 add up to 16, and the division waits until the error is
                // used, so small errors are not rounded away one by one. If 100 is wanted and 0
                // given, the right neighbour gets 700, which adds 700 / 16 = 43. The spare entries
                // at both ends take what falls outside the row, so the edges need no tests.
                errors[x + 2][c] += 7 * missed;
                m_below[x][c] += 3 * missed;
                m_below[x + 1][c] += 5 * missed;
                m_below[x + 2][c] += missed;
            }
        }
    }

private:
    const Palette& m_palette;
    NearestColor m_nearest;
    std::vector<Channels> m_below;  ///< Sixteenths, with a spare entry at each end.
};

// The palette is taken by value because the caller's may belong to `result`, which is replaced on
// the way.
ImageError MapToPalette(const RasterImage& source, Palette palette, int bits, Dither dither,
                        RasterImage& result) {
    ImageError error;
    if (dither == Dither::Diffusion) {
        error = MakeIndexed(source, bits, result, Diffuser(palette));
    } else {
        NearestColor nearest(palette);
        error = MakeIndexed(source, bits, result, [&](auto colors, uint8_t* indices) {
            for (const Rgba color : colors) *indices++ = nearest(color);
        });
    }
    // Must come last: MakeIndexed() replaces `result`, and both converters refer to `palette`
    // until they are done.
    if (!Failed(error)) result.SetPalette(std::move(palette));
    return error;
}

/// The picture's own colours, if they fit a palette.
std::optional<Palette> ExactPalette(const RasterImage& image) {
    std::unordered_set<Rgba> seen;
    Rgba previous = 0;
    ForEachRow(image, [&](int, auto colors) {
        for (const Rgba color : colors) {
            // Leaves the current row once a 257th colour is in the set; later rows then return at
            // their first pixel.
            if (seen.size() > kPaletteSize) return;
            // Runs of one colour skip the set. `previous` starts at 0, which no opaque colour
            // equals, so the first pixel is always inserted.
            if ((color | kOpaque) != previous) seen.insert(previous = color | kOpaque);
        }
    });
    if (seen.size() > kPaletteSize) return std::nullopt;
    Palette palette(seen.begin(), seen.end());
    // The set has no fixed order, so sorting makes the palette depend only on which colours occur.
    std::ranges::sort(palette);
    return palette;
}

/// A set of similar pixels.
struct Cluster {
    double count = 0;
    std::array<double, 3> sum = {};

    // Needs a count above zero, which Histogram() ensures by dropping the empty cells.
    double Mean(int channel) const { return sum[channel] / count; }
    void Add(const Cluster& other) {
        count += other.count;
        for (int c = 0; c < 3; ++c) sum[c] += other.sum[c];
    }
};

/// The pixels gathered by the top five bits of each channel.
std::vector<Cluster> Histogram(const RasterImage& image) {
    std::vector<Cluster> cells(1 << 15);
    ForEachRow(image, [&](int, auto colors) {
        for (const Rgba color : colors) {
            const auto [red, green, blue] = Split(color);
            // Packs three 5-bit values into 15 bits: (200, 100, 50) gives 25, 12 and 6, so cell
            // 25600 + 384 + 6 = 25990. The sums keep the full values, so the means are not rounded
            // to steps of eight.
            cells[(red >> 3) << 10 | (green >> 3) << 5 | blue >> 3].Add(
                {1, {1.0 * red, 1.0 * green, 1.0 * blue}});
        }
    });
    std::erase_if(cells, [](const Cluster& cell) { return cell.count == 0; });
    return cells;
}

/// Cells that will share a palette entry, and the channel along which that costs most.
struct Box {
    explicit Box(std::span<Cluster> members) : cells(members) {
        for (const Cluster& cell : cells) total.Add(cell);
        // The error is the squared distance from the mean, weighted by pixels, on the worst
        // channel. Two one-pixel cells at 0 and 10 have mean 5 and error 50. A box with one cell
        // keeps error 0 and is thus never split.
        for (int c = 0; c < 3 && cells.size() > 1; ++c) {
            double squares = 0;
            for (const Cluster& cell : cells) {
                const double deviation = cell.Mean(c) - total.Mean(c);
                squares += cell.count * deviation * deviation;
            }
            if (squares > error) {
                error = squares;
                channel = c;
            }
        }
    }

    std::span<Cluster> cells;
    Cluster total;
    double error = 0;
    int channel = 0;
};

/// Splits the box with the largest error at its mean until the palette is full.
Palette ChoosePalette(const RasterImage& image) {
    // The boxes are spans into this vector, so it must not be resized while they exist. The image
    // must have pixels, or the first box would have no mean.
    std::vector<Cluster> cells = Histogram(image);
    std::vector<Box> boxes{Box(cells)};
    while (boxes.size() < kPaletteSize) {
        Box& worst = *std::ranges::max_element(boxes, {}, &Box::error);
        // No box can be split any further, so the palette stays shorter than 256. Many similar
        // colours may share a few cells.
        if (worst.error == 0) break;
        // A copy, because `worst` is overwritten below and emplace_back() may move the boxes.
        const Box box = worst;
        const auto upper = std::ranges::partition(box.cells, [&box](const Cluster& cell) {
            return cell.Mean(box.channel) < box.total.Mean(box.channel);
        });
        // partition() returns the cells at or above the mean, so the rest of the count is where to
        // cut. Rounding could put every cell on one side; the clamp leaves at least one on each,
        // and a box with an error has at least two.
        const size_t cut =
            std::clamp(box.cells.size() - upper.size(), size_t{1}, box.cells.size() - 1);
        worst = Box(box.cells.first(cut));
        boxes.emplace_back(box.cells.subspan(cut));
    }
    Palette palette;
    for (const Box& box : boxes) {
        const auto level = [&box](int c) {
            return static_cast<uint8_t>(std::lround(box.total.Mean(c)));
        };
        palette.push_back(MakeRgb(level(0), level(1), level(2)));
    }
    return palette;
}

}  // namespace

ImageError ConvertDepth(const RasterImage& source, RasterImage& result, int bitsPerPixel) {
    if (source.IsEmpty()) return ImageError::NoImage;
    if (bitsPerPixel < 8) return ImageError::BadDepth;
    // Only an image without a palette needs one chosen; an indexed one keeps its own below.
    if (bitsPerPixel == 8 && !source.IsIndexed()) return ReduceTo256Colors(source, result);
    RasterImage converted;
    const ImageArea area = source.Area();
    const ImageError error = converted.Allocate(area.Width(), area.Height(), bitsPerPixel);
    if (Failed(error)) return error;
    converted.SetPalette(source.GetPalette());
    converted.CopyArea(source);
    result = std::move(converted);
    return ImageError::None;
}

ImageError ReduceTo256Colors(const RasterImage& source, RasterImage& result) {
    if (source.IsEmpty()) return ImageError::NoImage;
    std::optional<Palette> palette = ExactPalette(source);
    if (!palette) palette = ChoosePalette(source);
    return MapToPalette(source, std::move(*palette), 8, Dither::None, result);
}

ImageError ConvertToGrey(const RasterImage& source, RasterImage& result) {
    return MakeIndexed(source, 8, result, [](auto colors, uint8_t* levels) {
        for (const Rgba color : colors) *levels++ = GreyOf(color);
    });
}

ImageError MatchPalette(const RasterImage& source, const Palette& palette, RasterImage& result,
                        Dither dither) {
    // An empty palette has no nearest entry, and an index above 255 would not fit in a byte.
    if (palette.empty() || palette.size() > kPaletteSize) return ImageError::BadRange;
    return MapToPalette(source, palette, 8, dither, result);
}

ImageError ConvertToBlackAndWhite(const RasterImage& source, RasterImage& result, Dither dither) {
    RasterImage grey;
    if (const auto error = ConvertToGrey(source, grey); Failed(error)) return error;
    // Working from grey makes the choice depend on brightness alone. Without dithering, level 127
    // is nearer to black and 128 nearer to white.
    return MapToPalette(grey, {MakeRgb(0, 0, 0), MakeRgb(255, 255, 255)}, 1, dither, result);
}

}  // namespace kest
