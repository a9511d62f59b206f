/*
 * Draws the map into a picture in memory and sends that to printer pages, an ordinary picture file
 * or a GeoTIFF. All three go through Render, which makes a white 24-bit picture and has the view
 * paint the map into it; marginalia or grid lines are drawn over it afterwards. Printing repeats
 * this for each page rectangle of the geometry, while exporting does it once for the whole area.
 */
#include "print/sheet_renderer.h"

#include <algorithm>
#include <optional>

#include <QPainter>

#include "document/kest_doc.h"
#include "mapdata/qimage_bridge.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "print/dots.h"
#include "print/print_job.h"
#include "print/reprojection.h"
#include "print/side_files.h"
#include "views/kest_view.h"

namespace kest {
namespace {

constexpr char kOutOfMemory[] = "Not enough memory to capture map";
/// Painting is not exact beyond this.
constexpr int kMaxPictureEdge = 32767;
/// Up to this many map pixels to the inch of paper, each is large enough for the blur of a lossy
/// encoding to show on the lines and the lettering. Finer ones would cost four times the bytes.
constexpr int kMostExactPixelsPerInch = 200;

bool Fail(const QString& text) {
    ShowWarning(text, kDefaultCaption);
    return false;
}

/// Checks for the 32-bit canvas that the map is drawn on first, so that nothing is filled in vain.
bool CanRender(PixelSize size) {
    // Starting with a size_t keeps the whole product in that type; 32,767 squared times 4 would
    // overflow a 32-bit int.
    return std::max(size.width(), size.height()) <= kMaxPictureEdge &&
           size_t{4} * size.width() * size.height() <= RasterImage::kMaxBytes;
}

}  // namespace

bool CSheetRenderer::Render(CMapImage& picture, PixelSize size, PixelPoint corner,
                            const PixelRect& pixels) const {
    if (!CanRender(size) || Failed(picture.image.AllocateUnfilled(size.width(), size.height(), 24)))
        return Fail(kOutOfMemory);
    // The allocation leaves the pixels undefined, and the map need not cover them all: an exported
    // picture has bands around it.
    picture.image.Fill(255);
    picture.bounds = m_geometry.GetAreaOf(pixels);
    // Painting on `shared` writes to the picture's own pixels. The painter is declared after the
    // image it paints on, so it is destroyed first.
    QImage shared = ShareAsQImage(picture.image);
    QPainter painter(&shared);
    return m_view.RenderMapImage(painter, m_geometry.GetMapScale().level, picture.bounds,
                                 PixelRect::FromSize(corner, pixels.Size()),
                                 m_geometry.GetAreaOf(m_geometry.GetPixels())) ||
           Fail(kOutOfMemory);
}

bool CSheetRenderer::ConfirmPageCount() const {
    constexpr int kMostUnasked = 24;
    const QSize count = m_geometry.GetPageCount();
    // Widened before multiplying. 4 by 6 pages print unasked; 5 by 5 bring up the question.
    const int64_t pages = int64_t{count.width()} * count.height();
    return pages <= kMostUnasked ||
           AskYesNo(QString("At this scale the map takes %1 pages. Print them all?").arg(pages),
                    kWarningCaption, Icon::Warning);
}

bool CSheetRenderer::Print(CPrintJob& job) const {
    const QSize count = m_geometry.GetPageCount();
    for (int row = 0; row < count.height(); ++row) {
        for (int column = 0; column < count.width(); ++column) {
            const QString place = QString("Row %1 of %2\nColumn %3 of %4")
                                      .arg(row + 1)
                                      .arg(count.height())
                                      .arg(column + 1)
                                      .arg(count.width());
            // Called for each page of the grid. Without a painter that page is neither rendered
            // nor drawn, and the loop goes on to the next.
            QPainter* painter = job.NextPage();
            if (painter && !PrintPage(*painter, job.GetPageSize(), m_geometry.GetPage(column, row),
                                      count == QSize(1, 1) ? QString() : place)) {
                return false;
            }
        }
    }
    return true;
}

bool CSheetRenderer::PrintPage(QPainter& painter, PixelSize pageSize, const PixelRect& pixels,
                               const QString& remark) const {
    CMapImage picture;
    if (!Render(picture, pixels.Size(), {}, pixels)) return false;

    const QMargins bands = m_marginalia.GetBands();
    const PixelSize printed = m_geometry.GetPrintedSize(pixels.Size());
    // The room left beside the map and its bands is halved, which centres them together. On a page
    // 2,400 wide, a 1,900 map with a left band of 100 leaves 400, so the map starts at 100 + 200 =
    // 300.
    const PixelSize spare = pageSize - printed.grownBy(bands);
    const PixelRect map = PixelRect::FromSize(
        {bands.left() + spare.width() / 2, bands.top() + spare.height() / 2}, printed);
    // `exact` compares pixels per inch without dividing. Printing at 50 percent gives 144 to the
    // inch and is exact; 25 percent gives 288 and is not.
    if (!picture.Print(painter, {.source = PixelRect::FromSize(pixels.Size()),
                                 .destination = map,
                                 .extra = PixelSize(0, 0).grownBy(bands),
                                 .printableSize = pageSize,
                                 .greyscale = m_marginalia.greyscale,
                                 .exact = pixels.Width() * kDotsPerInch <=
                                          kMostExactPixelsPerInch * printed.width()})) {
        return false;
    }

    // A copy, because the scale and the remark are filled in for this page. It is drawn after the
    // picture, so whatever falls within `map` lies on top.
    Marginalia marginalia = m_marginalia;
    marginalia.printing = true;
    marginalia.scaleText = "Scale " + FormatScale(m_geometry.GetScaleDenominator());
    marginalia.remark = remark;
    marginalia.Draw(painter, PixelRect::FromSize(pageSize), map, picture.bounds);
    return true;
}

bool CSheetRenderer::Export(const QString& path, ImageFileType type) const {
    return type == ImageFileType::GeoTiff ? ExportGeoTiff(path) : ExportPicture(path, type);
}

ImageExportOptions CSheetRenderer::GetExportOptions() const {
    // The resolution follows from the level's own scales; the dots per pixel chosen for paper play
    // no part.
    const MapLevel& level = m_view.GetDocument().m_aLevels.at(m_geometry.GetMapScale().level);
    return {.greyscale = m_marginalia.greyscale,
            .dotsPerInch = ExportResolution(level.srcScale, level.destScale)};
}

Marginalia CSheetRenderer::GetPictureMarginalia() const {
    Marginalia marginalia = m_marginalia;
    // Grid lines alone do not bring in the key. GetPictureSize and ExportPicture both start from
    // this result, so their bands agree.
    marginalia.key = !marginalia.header.isEmpty() || marginalia.gridLabels || marginalia.profile;
    return marginalia;
}

PixelSize CSheetRenderer::GetPictureSize(ImageFileType type) const {
    const PixelRect pixels = m_geometry.GetPixels();
    const PixelSize map = pixels.Size();
    if (type == ImageFileType::GeoTiff) {
        const CGeoRect area = m_geometry.GetAreaOf(pixels);
        const std::optional<CoordinateSystem> system = ChooseExportSystem(area);
        // ExportGeoTiff refuses an area without a system, so the plain size only stands in here.
        return system ? GetReprojectedSize(area, map, *system) : map;
    }
    const Marginalia marginalia = GetPictureMarginalia();
    return map.grownBy(marginalia.GetBands())
        .expandedTo({marginalia.key ? Marginalia::kLeastWidth : 0, 0});
}

bool CSheetRenderer::ExportPicture(const QString& path, ImageFileType type) const {
    const Marginalia marginalia = GetPictureMarginalia();
    const PixelRect pixels = m_geometry.GetPixels();
    const QMargins bands = marginalia.GetBands();
    const PixelSize size = GetPictureSize(type);
    // Centres the map where the key has made the picture wider: 200 pixels in a width of 500 start
    // at 150.
    const PixelRect map = pixels.Translated({(size.width() - pixels.Width()) / 2, bands.top()});
    CMapImage picture;
    if (!Render(picture, size, map.TopLeft(), pixels)) return false;
    {
        // The block ends the painter before Export reads the pixels.
        QImage shared = ShareAsQImage(picture.image);
        QPainter painter(&shared);
        marginalia.Draw(painter, PixelRect::FromSize(size), map, picture.bounds);
    }
    return picture.Export(path, type, GetExportOptions());
}

bool CSheetRenderer::ExportGeoTiff(const QString& path) const {
    const PixelRect pixels = m_geometry.GetPixels();
    // Decided before rendering, so a refused area costs no drawing.
    const std::optional<CoordinateSystem> system = ChooseExportSystem(m_geometry.GetAreaOf(pixels));
    if (!system) {
        return Fail(
            "This area does not fit a UTM zone. Select a smaller one, or export it with "
            "latitude and longitude.");
    }
    CMapImage picture;
    if (!Render(picture, pixels.Size(), {}, pixels)) return false;
    {
        QImage shared = ShareAsQImage(picture.image);
        QPainter painter(&shared);
        // The grid goes on before Reproject, so its lines are resampled with the map and stay in
        // place on it.
        Marginalia{.gridLines = m_marginalia.gridLines, .greyscale = m_marginalia.greyscale}
            .DrawGrid(painter, pixels, picture.bounds);
    }

    ImageExportOptions options = GetExportOptions();
    // This changes the picture, so the size given to the side files has to be read afterwards.
    options.geoReference = Reproject(picture, *system);
    if (!options.geoReference) return Fail(kOutOfMemory);
    CSideFiles sideFiles;
    // The side files are written first but committed last. A failure ends the chain, so Commit is
    // not reached unless the picture was exported.
    return sideFiles.Prepare({ToPath(path), picture.GetSize(), *options.geoReference, *system}) &&
           picture.Export(path, ImageFileType::GeoTiff, options) && sideFiles.Commit();
}

}  // namespace kest
