#pragma once

#include <QSizeF>
#include <vector>

#include "geo/geo_rect.h"
#include "geo/pixel.h"
#include "views/canvas/map_scale.h"

namespace kest {

class CKestDoc;
struct SheetSettings;

/// How an area of one map level divides into pixels, and how those lie on paper. Pixels are the
/// level's own, whatever the magnification of the view, and count from the north-west corner.
class CSheetGeometry {
public:
    /// The level that a print with these settings is drawn from. At a scale of its own, the print
    /// takes the view's level unless that would shrink the level's lettering below two thirds of
    /// its size; then the most detailed coarser level that keeps its lettering at least that
    /// large, or level 1. Every other way of printing, and a view without a level, give
    /// `viewLevel` (at least 1).
    static int ChooseLevel(const CKestDoc& doc, int viewLevel, const SheetSettings& settings);

    /// `frame` is the room that a page has for the map, in dots.
    CSheetGeometry(const CKestDoc& doc, int level, const CGeoRect& area,
                   const SheetSettings& settings, PixelSize frame);

    const MapScale& GetMapScale() const { return m_scale; }
    /// The whole area; never empty.
    PixelRect GetPixels() const { return PixelRect::FromSize(m_pixels); }
    /// Exactly what these pixels show.
    CGeoRect GetAreaOf(const PixelRect& pixels) const;

    /// A pixel prints as this many 72nds of an inch.
    double GetMagnification() const;
    /// The n of 1:n on paper, at the centre.
    double GetScaleDenominator() const;
    /// In dots.
    PixelSize GetPrintedSize(PixelSize pixels) const;

    /// The most that one page takes.
    PixelSize GetPixelsPerPage() const;
    /// Across and down.
    QSize GetPageCount() const;
    /// The pages share the area evenly.
    PixelRect GetPage(int column, int row) const;

private:
    QSizeF ChooseDotsPerPixel(const SheetSettings& settings) const;

    CGeoRect m_area;
    PixelSize m_frame;
    MapScale m_scale;
    PixelSize m_pixels;
    /// The size of a pixel on the ground, in dots.
    QSizeF m_groundPerPixel;
    QSizeF m_dotsPerPixel;
    bool m_onePage;
};

}  // namespace kest
