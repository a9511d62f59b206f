#pragma once

#include <utility>

#include "mapdata/map_image.h"
#include "print/marginalia.h"
#include "print/sheet_geometry.h"

namespace kest {

class CKestView;
class CPrintJob;

/// Puts an area of the view's map, with its objects and marginalia, on pages or into a picture.
/// The view is left as it was. Whatever returns false has told the user why.
class CSheetRenderer {
public:
    CSheetRenderer(CKestView& view, const CSheetGeometry& geometry, Marginalia marginalia)
        : m_view(view), m_geometry(geometry), m_marginalia(std::move(marginalia)) {}

    /// Asks before a slip of the scale uses up a ream of paper.
    bool ConfirmPageCount() const;
    /// Row by row from the north-west.
    bool Print(CPrintJob& job) const;
    /// One map pixel to a pixel. An empty path stands for the clipboard. A GeoTIFF has no
    /// marginalia, and comes with the side files that the preferences ask for.
    bool Export(const QString& path, ImageFileType type) const;
    /// The size of the picture that Export writes for `type`.
    PixelSize GetPictureSize(ImageFileType type) const;

private:
    /// Makes `picture` a white one of `size` with the map of `pixels` at `corner`.
    bool Render(CMapImage& picture, PixelSize size, PixelPoint corner,
                const PixelRect& pixels) const;
    bool PrintPage(QPainter& painter, PixelSize pageSize, const PixelRect& pixels,
                   const QString& remark) const;
    /// A picture's marginalia: the bare map once the user has switched the header, the grid
    /// labels and the profile off.
    Marginalia GetPictureMarginalia() const;
    bool ExportPicture(const QString& path, ImageFileType type) const;
    bool ExportGeoTiff(const QString& path) const;
    ImageExportOptions GetExportOptions() const;

    CKestView& m_view;
    const CSheetGeometry m_geometry;
    const Marginalia m_marginalia;
};

}  // namespace kest
