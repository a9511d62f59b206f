#pragma once

#include <QWidget>
#include <optional>

#include "views/canvas/map_canvas.h"

namespace kest {

/// A place on three maps, one above the other and each of a wider area: two overview levels and
/// the region's picture. A line leads from each map to its frame in the next.
class CPlacePreview final : public QWidget {
public:
    CPlacePreview(CMapEnvironment& environment, const CKestDoc& doc);

    /// Loads the maps.
    void ShowPlace(const QString& name, CGeoPoint point);
    void Clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Load(CMapCanvas& canvas, int level, PixelSize size);
    /// Returns the right end of the text.
    int DrawLabel(QPainter& painter) const;
    /// Returns where `area` lies in the picture.
    PixelRect DrawRegion(QPainter& painter, const CGeoRect& area) const;
    PixelRect GetPreviewMarker(const CGeoRect& area) const;

    const CKestDoc& m_doc;
    CMapCanvas m_near;
    CMapCanvas m_far;
    QString m_name;
    std::optional<CGeoPoint> m_point;
};

}  // namespace kest
