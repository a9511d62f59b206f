#include "document/objects/note_photo.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "geo/rounding.h"
#include "imaging/image_codec.h"
#include "imaging/resize.h"
#include "mapdata/qimage_bridge.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr int kTrueColor = 24;
constexpr int kJpegQuality = 66;
/// A note keeps its photo small, so no camera's picture needs more. The path may come from anyone's
/// document: what is not a regular file (a device that never ends, a pipe) is not read at all.
constexpr size_t kLargestPhotoFile = 100 << 20;

QImage Fail(const QString& message) {
    ShowWarning(message);
    return {};
}

QSize FitInto(QSize size, QSize box) {
    if (box.isEmpty() || (size.width() <= box.width() && size.height() <= box.height()))
        return size;
    const double aspect = static_cast<double>(size.width()) / size.height();
    QSize fitted(std::min(size.width(), box.width()), 0);
    fitted.setHeight(RoundToInt(fitted.width() / aspect));
    if (fitted.height() > box.height()) fitted = {RoundToInt(box.height() * aspect), box.height()};
    return fitted.expandedTo({1, 1});
}

/// Null when there is no memory for it.
QImage Reduce(RasterImage& image, QSize box) {
    const QSize size(image.Width(), image.Height());
    const QSize fitted = FitInto(size, box);
    if (fitted != size &&
        ResizeTo(image, fitted.width(), fitted.height(), ResizeMode::Smooth) != ImageError::None) {
        return {};
    }
    return ShareAsQImage(image).copy();
}

}  // namespace

QImage ReadPhotoFile(const QString& path, QSize box) {
    const QString unreadable = "There was an error loading image from disk.";
    const Path host = ResolveStoredPath(path);
    errno = 0;
    const auto file = FileExists(host) ? ReadWholeFile(host, kLargestPhotoFile) : std::nullopt;
    if (!file && errno == EFBIG)
        return Fail("The photo file is larger than 100 MB, too large to be imported.");
    // The kind of picture comes from what the file holds, whatever its name ends in: "summit.jpeg"
    // is as much a JPEG as "summit.jpg". Each kind that can be read decodes to 1, 8 or 24 bits.
    RasterImage image;
    if (!file || DecodeImage(*file, image, kTrueColor) != ImageError::None) return Fail(unreadable);
    const QImage photo = Reduce(image, box);
    return photo.isNull() ? Fail(unreadable) : photo;
}

QImage ReducePhoto(const QImage& photo, QSize box) {
    if (photo.isNull()) return {};
    RasterImage image;
    const QImage reduced =
        CopyFromQImage(photo, image) == ImageError::None ? Reduce(image, box) : QImage();
    return reduced.isNull() ? Fail("There was an error reducing image size.") : reduced;
}

QByteArray EncodePhoto(const QImage& photo) {
    RasterImage image;
    Bytes jpeg;
    if (CopyFromQImage(photo, image) != ImageError::None ||
        EncodeImage(image, {.format = ImageFormat::Jpeg, .quality = kJpegQuality}, jpeg) !=
            ImageError::None) {
        Fail("There was an error loading image into memory.");
        return {};
    }
    return ToByteArray(jpeg);
}

QImage DecodePhoto(const QByteArray& jpeg) {
    RasterImage image;
    if (DecodeImage(BytesOf(jpeg), image, kTrueColor) != ImageError::None) {
        return Fail("There was an error getting image from memory.");
    }
    return ShareAsQImage(image).copy();
}

}  // namespace kest
