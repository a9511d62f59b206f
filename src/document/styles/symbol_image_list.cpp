/*
 * Cuts strips of symbol pictures into one-bit layers and indexes, draws, saves and reloads them.
 * Strips from the program and from documents both end in Add, which appends one entry to m_arIndex
 * per cell and stores a picture only when no earlier call brought the same one. Lookups run from
 * the index through the id to the picture. Entries are appended and not reordered, so an index
 * keeps its meaning until RemoveAll. Serialize and ReadLibrary have to agree on the order of their
 * fields.
 */
#include "document/styles/symbol_image_list.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

#include "document/format/kest_archive.h"
#include "imaging/image_codec.h"

namespace kest {
namespace {

constexpr int kHalfCell = CSymbolImageList::kCellSize / 2;
constexpr Rgba kInk = MakeRgb(255, 255, 255);
/// A name, a position and the four numbers of the ink rectangle.
constexpr size_t kSmallestCellEntry = 6;
constexpr int kInkRectCounts = 4;

bool IsSamePicture(const CSymbolCell& a, const CSymbolCell& b) {
    return a.m_nStripPos == b.m_nStripPos &&
           a.m_strName.compare(b.m_strName, Qt::CaseInsensitive) == 0;
}

}  // namespace

void CSymbolImageList::RemoveAll() {
    m_pictures.clear();
    // The entry for index 0 has to come back, as it makes the next symbol added get index 1 and
    // leaves 0 free to mean failure.
    m_arIndex = {0};
}

int CSymbolImageList::AddStrip(const RasterImage& strip, const QString& name) {
    std::vector<CSymbolCell> cells;
    // The division drops a partial column at the right, and Add then refuses the strip: a width of
    // 100 gives 3 cells, which need exactly 96 pixels.
    for (int column = 0; column < strip.Width() / kCellSize; ++column) {
        cells.push_back({name, column + 1});
    }
    return Add(strip, cells);
}

int CSymbolImageList::Add(const RasterImage& strip, const std::vector<CSymbolCell>& cells) {
    if (cells.empty() || strip.Width() != std::ssize(cells) * kCellSize ||
        strip.Height() != kStripHeight) {
        return 0;
    }
    // The picture in column c gets index firstIndex + c, whether it is stored now or shared with
    // an earlier strip.
    const int firstIndex = static_cast<int>(m_arIndex.size());
    // Counted before the loop, so cells are compared with the pictures of earlier calls and not
    // with each other.
    const int known = GetPictureCount();
    for (int column = 0; column < std::ssize(cells); ++column) {
        int picture = 0;
        while (picture < known && !IsSamePicture(m_pictures[picture].cell, cells[column]))
            ++picture;
        if (picture == known) {
            // A library that is wider than an image can be would make every document unsavable.
            const bool full = GetPictureCount() == RasterImage::kMaxEdge / kCellSize;
            // When the library is full, a new picture shows picture 0 instead. Its index is still
            // appended, so that the columns after it keep their places.
            picture = full ? 0 : GetPictureCount();
            if (!full) m_pictures.push_back(CutPicture(strip, column, cells[column]));
        }
        m_arIndex.push_back(picture);
    }
    return firstIndex;
}

CSymbolImageList::Picture CSymbolImageList::CutPicture(const RasterImage& strip, int column,
                                                       const CSymbolCell& cell) {
    // Read by the row, as the pixel by pixel way through GetColor took a few milliseconds of
    // every start. A pixel is ink when it shows kInk.
    std::array<bool, 256> inkIndex{};
    const Palette& palette = strip.GetPalette();
    // The table covers all 256 values of a one-byte pixel, so a pixel whose value lies past the
    // end of a short palette reads as no ink.
    for (size_t index = 0; index < std::min(palette.size(), inkIndex.size()); ++index)
        inkIndex[index] = palette[index] == kInk;
    const int bytes = strip.BytesPerPixel();
    const auto isInk = [&](const uint8_t* pixel) {
        // White has all bytes at 0xFF, so this test doesn't depend on the order of the colour
        // bytes.
        return strip.IsIndexed()
                   ? inkIndex[*pixel]
                   : std::all_of(pixel, pixel + bytes, [](uint8_t part) { return part == 0xFF; });
    };

    Picture picture{.cell = cell};
    for (int y = 0; y < kStripHeight; ++y) {
        const uint8_t* pixel = strip.At(column * kCellSize, y);
        for (int x = 0; x < kCellSize; ++x, pixel += bytes) {
            // Layers are stacked, so strip row 70 is row 6 of the third layer (70 / 32 = 2, 70 %
            // 32 = 6). A pixel in column 5 of the cell sets bit 5 there.
            if (isInk(pixel)) picture.layers[y / kCellSize][y % kCellSize] |= 1u << x;
        }
    }
    picture.ink = ComputeInkRect(picture);
    return picture;
}

PixelRect CSymbolImageList::ComputeInkRect(const Picture& picture) {
    PixelRect ink;
    for (const Layer& layer : picture.layers) {
        for (int y = 0; y < kCellSize; ++y) {
            // The right edge is exclusive: bits 5 and 6 (0x60) give left 5 and right 7. A row
            // without ink gives left 32 and right 0, an empty rectangle that United has to pass
            // over.
            const int right = static_cast<int>(std::bit_width(layer[y]));
            ink = ink.United({std::countr_zero(layer[y]), y, right, y + 1});
        }
    }
    // A picture without ink gets the one pixel at its centre, so that its rectangle isn't empty.
    // GetSymbolRect turns that into {0, 0, 1, 1}, the same as with no pictures at all.
    return ink.IsEmpty() ? PixelRect::FromSize({kHalfCell, kHalfCell}, {1, 1}) : ink;
}

int CSymbolImageList::GetSymbolId(int index) const {
    // Index 0 needs its own test because its entry in m_arIndex is 0, which would otherwise give
    // id 1, that of the first picture.
    return index > 0 && index < std::ssize(m_arIndex) ? m_arIndex[index] + 1 : 0;
}

// Several indexes can share a picture: with m_arIndex {0, 0, 1, 0}, id 1 gives index 1 rather than
// 3, and id 2 gives index 2.
int CSymbolImageList::FindSymbol(int id) const {
    for (int index = 1; index < std::ssize(m_arIndex); ++index) {
        if (GetSymbolId(index) == id) return index;
    }
    return 1;
}

const CSymbolImageList::Picture* CSymbolImageList::GetPicture(int index) const {
    // An unknown index has id 0, and max raises the resulting -1 to the first picture. The pointer
    // leads into m_pictures, so it must not be kept across a call of Add or RemoveAll.
    return m_pictures.empty() ? nullptr : &m_pictures[std::max(GetSymbolId(index) - 1, 0)];
}

PixelRect CSymbolImageList::GetSymbolRect(int index) const {
    const Picture* picture = GetPicture(index);
    return picture ? picture->ink.Translated({-kHalfCell, -kHalfCell}) : PixelRect{0, 0, 1, 1};
}

/// Ink is black, and the colours of the layers that cover a pixel combine by exclusive or.
QImage CSymbolImageList::Colorize(const Picture& picture, const LayerColors& colors) {
    QImage image(kCellSize, kCellSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const QRgb color = ColorFromRef(colors[layer]).rgb();
        for (int y = 0; y < kCellSize; ++y) {
            for (int x = 0; x < kCellSize; ++x) {
                if (!(picture.layers[layer][y] >> x & 1)) continue;
                // The exclusive or also acts on alpha: a second layer turns 0xFF back to 0, so the
                // last term makes the pixel opaque again. Red over yellow gives green, and two
                // layers of equal colour give black.
                image.setPixel(x, y, (image.pixel(x, y) ^ color) | qRgb(0, 0, 0));
            }
        }
    }
    return image;
}

void CSymbolImageList::Draw(QPainter& painter, int x, int y, int index,
                            const LayerColors& colors) const {
    const Picture* picture = GetPicture(index);
    if (!picture) return;
    // Each combination of colours is worked out once per picture. The lookup inserts a null image
    // for a new combination, which the next line recognises and fills.
    QImage& image = picture->colored[colors];
    if (image.isNull()) image = Colorize(*picture, colors);
    painter.drawImage(QRect(x - kHalfCell, y - kHalfCell, kCellSize, kCellSize), image);
}

Bytes CSymbolImageList::EncodeStrip() const {
    RasterImage strip;
    if (strip.Allocate(GetPictureCount() * kCellSize, kStripHeight, 1) != ImageError::None)
        return {};
    for (int y = 0; y < kStripHeight; ++y) {
        uint8_t* pixel = strip.Row(y);
        for (const Picture& picture : m_pictures) {
            // Undoes the stacking of CutPicture, with ink written as index 1 and the rest as 0.
            const uint32_t bits = picture.layers[y / kCellSize][y % kCellSize];
            for (int x = 0; x < kCellSize; ++x) *pixel++ = bits >> x & 1;
        }
    }
    Bytes png;
    return EncodeImage(strip, {.format = ImageFormat::Png}, png) == ImageError::None ? png
                                                                                     : Bytes();
}

void CSymbolImageList::Serialize(CKestArchive& archive) const {
    const Bytes png = EncodeStrip();
    // When the strip can't be encoded, the count is 0 to match the missing pictures. The empty
    // block is still written, because ReadLibrary reads one after any count.
    archive.WriteCount(png.empty() ? 0 : m_pictures.size());
    archive.WriteBlock(png);
    if (png.empty()) return;
    for (const auto& [cell, layers, ink, colored] : m_pictures) {
        archive.WriteString(cell.m_strName);
        for (const int count : {cell.m_nStripPos, ink.left, ink.top, ink.Width(), ink.Height()}) {
            archive.WriteCount(static_cast<uint32_t>(count));
        }
    }
}

int CSymbolImageList::ReadLibrary(CKestArchive& archive) {
    const size_t count = archive.ReadRecordCount(kSmallestCellEntry);
    const ByteSpan png = archive.ReadBlock();
    ImageInfo info;
    RasterImage strip;
    // The height is checked from the image's header, before the work of decoding all its pixels.
    if (ReadImageInfo(png, info) != ImageError::None || info.height != kStripHeight ||
        DecodeImage(png, strip) != ImageError::None) {
        return 0;
    }
    std::vector<CSymbolCell> cells(count);
    for (CSymbolCell& cell : cells) {
        cell.m_strName = archive.ReadString();
        cell.m_nStripPos = static_cast<int>(archive.ReadCount());
        // The ink rectangle is taken from the picture itself, which cannot be wrong about it.
        for (int i = 0; i < kInkRectCounts; ++i) archive.ReadCount();
    }
    // Add compares the number of entries with the width of the image, so 3 entries with an image
    // that isn't 96 pixels wide add nothing and give 0.
    return Add(strip, cells);
}

}  // namespace kest
