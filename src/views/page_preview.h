#pragma once

#include <optional>

#include <QSizeF>

#include "views/sheet_area.h"

class QPainter;

namespace kest {

class CMapCanvas;

/// The thumbnail of the printed page that the upper overview shows, with the print/export area
/// and the part of the map that is on screen.
class CPagePreview {
public:
    CPagePreview(const CSheetArea& sheet, const PageLayout& layout, const CMapCanvas& mainMap);

    /// `hover` is where a click would centre the main map.
    void Draw(QPainter& painter, std::optional<PixelPoint> hover) const;
    /// The place on the map that a pixel of the thumbnail stands for.
    CGeoPoint PixelToGeo(PixelPoint point) const;

private:
    PixelRect GetPageRect() const;
    PixelRect GetPrintableRect() const;
    /// The room for the map, in map pixels.
    QSizeF GetMapFrameSize(bool fitToPage) const;
    PixelRect GetAreaInPrintable(QSizeF frame) const;
    PixelRect MapPrintableToPage(const PixelRect& area, QSizeF frame) const;
    PixelRect GetVisiblePart() const;
    void DrawPaper(QPainter& painter) const;
    void DrawArea(QPainter& painter) const;

    PageLayout m_layout;
    bool m_fullPage;
    CGeoRect m_area;
    PixelRect m_areaOnMap;
    PixelRect m_mapClient;
    PixelRect m_areaOnPage;
};

}  // namespace kest
