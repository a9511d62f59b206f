#include "mapdata/qimage_bridge.h"

#include <cstring>

namespace kest {
namespace {

QImage::Format FormatOf(const RasterImage& image) {
    if (image.IsIndexed())
        return image.IsGrey() ? QImage::Format_Grayscale8 : QImage::Format_Indexed8;
    return image.BitsPerPixel() == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32;
}

template <typename Image>
QImage Share(Image& image) {
    if (image.IsEmpty()) return {};
    QImage shared(image.Row(0), image.Width(), image.Height(),
                  static_cast<qsizetype>(image.Stride()), FormatOf(image));
    if (shared.format() == QImage::Format_Indexed8) {
        const Palette palette = FullPalette(image);
        shared.setColorTable({palette.begin(), palette.end()});
    }
    return shared;
}

}  // namespace

QImage ShareAsQImage(RasterImage& image) { return Share(image); }

QImage ShareAsQImage(const RasterImage& image) { return Share(image); }

ImageError CopyFromQImage(const QImage& picture, RasterImage& result, int bitsPerPixel) {
    if (bitsPerPixel < 24) return ImageError::BadDepth;
    if (const auto error = result.Allocate(picture.width(), picture.height(), bitsPerPixel);
        Failed(error)) {
        return error;
    }
    const QImage converted = picture.convertToFormat(FormatOf(result));
    if (converted.isNull()) {
        result.Free();
        return ImageError::OutOfMemory;
    }
    const size_t rowBytes = static_cast<size_t>(result.Width()) * result.BytesPerPixel();
    for (int y = 0; y < result.Height(); ++y)
        std::memcpy(result.Row(y), converted.constScanLine(y), rowBytes);
    return ImageError::None;
}

}  // namespace kest
