// Loading and drawing. Shading is in map_image_shading.cpp, export and print in
// map_image_output.cpp.

#include "mapdata/map_image.h"

#include <algorithm>
#include <iterator>

#include <QPainter>

#include "imaging/color_reduction.h"
#include "imaging/resize.h"
#include "mapdata/qimage_bridge.h"
#include "mapdata/quad_reader.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// Resizes in place and does nothing when the size already matches. An empty target is an error, so
// a caller has to settle what a width of 0 means first.
ImageError FitToSize(RasterImage& image, PixelSize size) {
    // Up to this many pixels of difference, dropping or doubling rows looks better than blurring
    // all.
    constexpr int kSlightChange = 10;
    if (size.isEmpty()) return ImageError::BadRange;
    // The larger of the two differences decides: 10 pixels still take the fast way, 11 the smooth
    // one.
    const int change =
        std::max(std::abs(size.width() - image.Width()), std::abs(size.height() - image.Height()));
    if (change == 0) return ImageError::None;
    return ResizeTo(image, size.width(), size.height(),
                    change > kSlightChange ? ResizeMode::Smooth : ResizeMode::Fast);
}

/// A ".gr1" tile is bare levels of grey, from the bottom row up.
ImageError DecodeBareTile(ByteSpan bytes, const QuadLayer& layer, int bitsPerPixel,
                          RasterImage& image) {
    // The product is formed in 64 bits, so large tile sizes cannot overflow it. The row copies
    // below rely on the exact match, as they do not check the length again.
    if (int64_t{layer.tileWidth} * layer.tileHeight != std::ssize(bytes))
        return ImageError::BadRange;
    if (const auto error = image.Allocate(layer.tileWidth, layer.tileHeight, 8); Failed(error))
        return error;
    // The first bytes belong to the bottom row, so y runs downwards while the span moves on by one
    // row.
    for (int y = image.Height() - 1; y >= 0; --y, bytes = bytes.subspan(image.Width())) {
        std::ranges::copy(bytes.first(image.Width()), image.Row(y));
    }
    return ConvertDepth(image, image, bitsPerPixel);
}

}  // namespace

CMapImage::State CMapImage::GetState() const {
    // The pixels are asked first; m_loadFailed only tells the two kinds of empty image apart.
    if (IsLoaded()) return State::Loaded;
    return m_loadFailed ? State::Failed : State::Empty;
}

void CMapImage::Free() {
    image.Free();
    m_loadFailed = false;
}

// The loaders end here, so that the flag and the pixels agree: after an error nothing half loaded
// is left, and a later success clears the flag.
bool CMapImage::FinishLoad(ImageError error) {
    m_loadFailed = Failed(error);
    if (m_loadFailed) image.Free();
    return !m_loadFailed;
}

bool CMapImage::LoadFile(const QString& hostPath, PixelSize size, int bitsPerPixel,
                         std::optional<PixelRect> source) {
    ImageError error = LoadImageFile(ToPath(hostPath), image, bitsPerPixel);
    // A width of 0 gives the factor 1 and a width of -2 the factor 2, so a file of 300 x 200
    // becomes 600 x 400. The height passed in is ignored in both cases.
    if (size.width() <= 0) size = GetSize() * std::max(1.0, -1.0 * size.width());
    if (!Failed(error)) error = FitToSize(image, size);
    // The part is cut out after resizing, so `source` counts in pixels of the fitted image and not
    // of the file.
    if (!Failed(error) && source) {
        image.SetArea(ToImageArea(*source));
        error = image.ExtractArea(image);
    }
    return FinishLoad(error);
}

bool CMapImage::LoadTileFromQuad(const CQuadReader& reader, int column, int row, int width,
                                 int height, int bitsPerPixel) {
    const QuadLayer& layer = reader.GetMapLayer();
    const Bytes bytes = reader.ReadMapTile(column, row);
    const ImageError error = layer.format.compare(u".gr1", Qt::CaseInsensitive) == 0
                                 ? DecodeBareTile(bytes, layer, bitsPerPixel, image)
                                 : DecodeImage(bytes, image, bitsPerPixel);
    return FinishLoad(Failed(error) ? error : FitToSize(image, {width, height}));
}

bool CMapImage::LoadPicture(const QImage& picture) {
    return FinishLoad(CopyFromQImage(picture, image));
}

bool CMapImage::ConvertToGrey() {
    // An area that is still set would confine the work to a part, so the whole image is selected
    // first.
    image.ResetArea();
    return !Failed(kest::ConvertToGrey(image, image));
}

void CMapImage::Draw(QPainter& painter, int x, int y) const {
    if (IsLoaded()) painter.drawImage(x, y, ShareAsQImage(image));
}

}  // namespace kest
