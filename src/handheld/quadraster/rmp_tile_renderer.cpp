#include "handheld/quadraster/rmp_tile_renderer.h"

#include <algorithm>

#include "imaging/image_codec.h"

namespace kest::quadraster {
namespace {

constexpr int kBitsPerPixel = 24;
constexpr int kJpegQuality = 75;

/// The source tiles under an output tile, along one axis.
struct Cover {
    Cover(const RmpAxis& axis, int tile)
        : start(tile * kTileSize - axis.offset),
          first(std::max(start, 0) / axis.sourceTileSize),
          last((std::min(start + kTileSize, axis.pixels) - 1) / axis.sourceTileSize),
          firstOfNext(std::min(start + kTileSize, axis.pixels) / axis.sourceTileSize) {}

    int start;  ///< The level's pixel at the output tile's edge; negative in the first tile.
    int first;
    int last;
    int firstOfNext;  ///< Those before it lie under no later output tile.
};

}  // namespace

RmpResult RmpTileRenderer::RenderTile(int row, int column) {
    if (m_tile.IsEmpty() && Failed(m_tile.Allocate(kTileSize, kTileSize, kBitsPerPixel)))
        return kRmpErrorTileOutput;
    m_tile.Fill(0);

    const Cover across(m_geometry.across, column);
    const Cover down(m_geometry.down, row);
    for (int y = down.first; y <= down.last; ++y) {
        for (int x = across.first; x <= across.last; ++x) {
            const RasterImage* source = GetSourceTile(y, x);
            if (!source) return kRmpErrorSourceTile;
            if (!source->IsEmpty()) {
                m_tile.CopyArea(*source, source->Bounds(), x * source->Width() - across.start,
                                y * source->Height() - down.start);
            }
            // Freed at once, so that the next one decodes into memory that is still in the cache.
            if (x < across.firstOfNext && y < down.firstOfNext) m_sourceTiles.erase({y, x});
        }
    }
    return kRmpOk;
}

RmpResult RmpTileRenderer::EncodeJpeg(Bytes& jpeg) const {
    const EncodeOptions options{.format = ImageFormat::Jpeg, .quality = kJpegQuality};
    return Failed(EncodeImage(m_tile, options, jpeg)) ? kRmpErrorTileOutput : kRmpOk;
}

const RasterImage* RmpTileRenderer::GetSourceTile(int row, int column) {
    if (const auto known = m_sourceTiles.find({row, column}); known != m_sourceTiles.end())
        return &known->second;
    RasterImage image;
    if (int size = 0; m_getTileSize(m_level, column, row, &size)) {
        if (size <= 0) return nullptr;
        Bytes bytes(size);
        m_getTileData(m_level, column, row, bytes.data());
        const ImageArea expected{0, 0, m_geometry.across.sourceTileSize,
                                 m_geometry.down.sourceTileSize};
        if (Failed(DecodeImage(bytes, image, kBitsPerPixel)) || image.Bounds() != expected)
            return nullptr;
    }
    return &(m_sourceTiles[{row, column}] = std::move(image));
}

}  // namespace kest::quadraster
