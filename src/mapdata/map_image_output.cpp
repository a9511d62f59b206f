/*
 * Turns a finished image into a file, a clipboard picture or printed bands. Export looks up the
 * encoding for the file type, reduces the colours in the image itself where the options or the
 * format ask for it, and then encodes. Print checks that the job fits the page, then cuts the
 * source into bands, which are copied out and placed by their share of the destination. Failures
 * show a warning and come back as false, except that an image that is not loaded returns false
 * silently.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>

#include "geo/image_error_name.h"
#include "imaging/color_reduction.h"
#include "mapdata/map_image.h"
#include "mapdata/qimage_bridge.h"
#include "platform/base/publisher.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr char kGreyFailure[] = "Error in creating grayscale image";
constexpr char kPrintFailure[] =
    "An error occurred while sending image to printer.\n"
    "Check that the margins you selected in Page Setup\n"
    "are supported by your printer. Also make sure the\n"
    "size of the export area does not exceed the size\n"
    "of your printer memory.";

// Returns false so that a caller can show the message and leave in one statement.
bool Fail(const QString& text) {
    ShowWarning(text, kDefaultCaption);
    return false;
}

// The table is built anew on each call, because it holds the credit text and a preference that may
// have changed. A type that is not in it, such as 12, gives nullopt.
std::optional<EncodeOptions> EncodingOf(ImageFileType type) {
    using enum ImageFileType;
    const std::string credit = "Created from KEST! by Vellora Maps [" + PublisherWebAddress() + "]";
    const bool packGeoTiff = Prefs().PrintSettings.ProExportComp == 1;
    const std::pair<ImageFileType, EncodeOptions> encodings[] = {
        {Bmp, {.format = ImageFormat::Bmp}},
        {BmpRle, {.format = ImageFormat::Bmp, .compression = Compression::RunLength}},
        {Eps, {.format = ImageFormat::Eps}},
        {Gif87, {.format = ImageFormat::Gif, .gifVersion = 87, .comment = credit}},
        {Gif89, {.format = ImageFormat::Gif, .gifVersion = 89, .comment = credit}},
        {JpegBest, {.format = ImageFormat::Jpeg, .quality = 95}},
        {JpegGood, {.format = ImageFormat::Jpeg, .quality = 66}},
        {JpegFair, {.format = ImageFormat::Jpeg, .quality = 33}},
        {Pcx, {.format = ImageFormat::Pcx}},
        {Tiff, {.format = ImageFormat::Tiff}},
        {TiffPackBits, {.format = ImageFormat::Tiff, .compression = Compression::RunLength}},
        {GeoTiff,
         {.format = ImageFormat::Tiff,
          .compression = packGeoTiff ? Compression::RunLength : Compression::None}},
        {TiffLzw, {.format = ImageFormat::Tiff, .compression = Compression::Lzw}},
    };
    for (const auto& [candidate, encoding] : encodings) {
        if (candidate == type) return encoding;
    }
    return std::nullopt;
}

// Any compression rules true colour out, so BmpRle, TiffPackBits, TiffLzw and a packed GeoTiff are
// written with 256 colours, as are the Eps, Gif and Pcx types.
bool TakesTrueColor(const EncodeOptions& encoding) {
    const ImageFormat format = encoding.format;
    return encoding.compression == Compression::None &&
           (format == ImageFormat::Bmp || format == ImageFormat::Jpeg ||
            format == ImageFormat::Tiff);
}

QString SaveFailureText(ImageError error) {
    switch (error) {
    case ImageError::OutOfMemory:
        return "Not enough memory to capture map";
    case ImageError::CannotCreate:
        return "Could not create file";
    case ImageError::DiskFull:
        return "Disk is full";
    default:
        return QString("Error in saving map: ") + GetImageErrorName(static_cast<int>(error));
    }
}

bool CopyToClipboard(const RasterImage& image) {
    // The clipboard needs a QGuiApplication. The cast gives null when there is just a
    // QCoreApplication or no application at all.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail("Could not open clipboard");
    // The clipboard can outlive this image, so it gets pixels of its own.
    const QImage copy = ShareAsQImage(image).copy();
    if (copy.isNull()) return Fail("Not enough memory to copy");
    QGuiApplication::clipboard()->setImage(copy);
    return true;
}

/// The more a pixel is enlarged, the fewer of them a printer is given at once.
int BandEdge(const ImagePrintJob& job) {
    // The stronger enlargement of the two axes counts. A source 100 pixels wide on 1250 page units
    // is enlarged 12.5 times, which gives an edge of 256 if the height is enlarged no more than
    // that.
    const double scale = std::max(1.0 * job.destination.Width() / job.source.Width(),
                                  1.0 * job.destination.Height() / job.source.Height());
    return scale >= 48 ? 64 : scale >= 24 ? 128 : scale >= 12 ? 256 : 512;
}

/// Exactly the share of the destination that `band` has of the source, so that no band drifts.
QRectF DestinationOf(const ImageArea& band, const ImagePrintJob& job) {
    // The results stay fractional. With 300 source pixels on 1000 units, the band from 100 to 200
    // starts at 333.3 and ends at 666.7, just where the next one begins.
    const double across = 1.0 * job.destination.Width() / job.source.Width();
    const double down = 1.0 * job.destination.Height() / job.source.Height();
    return {job.destination.left + (band.left - job.source.left) * across,
            job.destination.top + (band.top - job.source.top) * down, band.Width() * across,
            band.Height() * down};
}

bool PrintBands(QPainter& painter, RasterImage& image, const ImagePrintJob& job) {
    const PixelRect& source = job.source;
    // The inner division counts the bands and the outer one spreads the pixels over them: 1000
    // pixels with an edge of 512 make two bands of 500, not 512 and a remainder. An empty source
    // would divide by zero here, which is why Print tests for it first.
    const int stepAcross = CeilDiv(source.Width(), CeilDiv(source.Width(), BandEdge(job)));
    const int stepDown = CeilDiv(source.Height(), CeilDiv(source.Height(), BandEdge(job)));
    for (int top = source.top; top < source.bottom; top += stepDown) {
        for (int left = source.left; left < source.right; left += stepAcross) {
            // Intersecting trims the last band of a row or column to the source. The area has to
            // stay set until the band is drawn, because DestinationOf reads it back from the
            // image.
            const ScopedArea area(
                image,
                ToImageArea(source.Intersected({left, top, left + stepAcross, top + stepDown})));
            RasterImage band;
            // A painter that has stopped being active ends the job, and Print then reports a
            // failure.
            if (Failed(image.ExtractArea(band)) || !painter.isActive()) return false;
            // A print preview keeps the picture, so it needs pixels of its own.
            painter.drawImage(DestinationOf(image.Area(), job), ShareAsQImage(band).copy());
        }
    }
    return true;
}

}  // namespace

int ExportResolution(int srcScale, int destScale) {
    // A series of 1:24000 shown at 1:48000 gives half of kPointsPerInch. A destination scale of 0
    // or less cannot be divided by and gives kPointsPerInch itself.
    return destScale > 0 ? RoundToInt(1.0 * kPointsPerInch * srcScale / destScale) : kPointsPerInch;
}

bool CMapImage::Export(const QString& hostPath, ImageFileType type,
                       const ImageExportOptions& options) {
    if (!IsLoaded()) return false;
    std::optional<EncodeOptions> encoding = EncodingOf(type);
    if (!encoding) return Fail(SaveFailureText(ImageError::CannotCreate));

    // The colour changes and the encoding below are meant for the whole image, whatever area was
    // set before.
    image.ResetArea();
    // The caller's wish counts only if the encoding can carry true colour.
    const bool keepTrueColor = options.keepTrueColor && TakesTrueColor(*encoding);
    if (options.greyscale) {
        if (!ConvertToGrey()) return Fail(kGreyFailure);
    } else if (!image.IsIndexed() && !keepTrueColor) {
        // An image that is already indexed does not get here and keeps its palette.
        if (Failed(ReduceTo256Colors(image, image)))
            return Fail("Could not create appropriate bitmap");
    }
    // This comes after the colour steps, so a clipboard picture is made grey or reduced just as a
    // file would be.
    if (hostPath.isEmpty()) {
        return type == ImageFileType::Bmp ? CopyToClipboard(image)
                                          : Fail(SaveFailureText(ImageError::CannotCreate));
    }

    if (encoding->format == ImageFormat::Jpeg || encoding->format == ImageFormat::Tiff) {
        encoding->dotsPerInch = options.dotsPerInch;
    }
    if (type == ImageFileType::GeoTiff) encoding->geoReference = options.geoReference;
    const ImageError error = SaveImageFile(ToPath(hostPath), image, *encoding);
    // On failure Fail shows the message and supplies the false.
    return !Failed(error) || Fail(SaveFailureText(error));
}

bool CMapImage::Print(QPainter& painter, const ImagePrintJob& job) {
    if (!IsLoaded()) return false;
    if (job.greyscale && !ConvertToGrey()) return Fail(kGreyFailure);
    // An exact fit still prints. boundedTo takes the smaller value on each axis, so one axis that
    // is too long makes the sizes differ: 8000 x 11000 on a page of 8000 x 10500 is left out.
    const PixelSize needed = job.destination.Size() + job.extra;
    // What does not fit is left out, so that the marginalia and the other pages still print.
    if (needed.boundedTo(job.printableSize) != needed) return true;
    // Saving and restoring keeps the render hint from spilling over into what the caller paints
    // next.
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering, job.exact);
    // An empty source counts as a failure and brings up the warning.
    const bool printed = !job.source.IsEmpty() && PrintBands(painter, image, job);
    painter.restore();
    if (printed) return true;
    ShowWarning(kPrintFailure);
    return false;
}

}  // namespace kest
