#pragma once

#include <optional>

#include <QImage>
#include <QPointer>

#include "views/map_view.h"
#include "views/page_preview.h"

namespace kest {

class CKestView;

/// One of the two small maps beside the main one. The upper frames what the main map shows and
/// the lower what the upper shows; a click on either moves the main map. While the print/export
/// sheet is open the upper previews the page. The lower also holds the hotspot magnifier.
///
/// One that was not given to CKestView::SetOverviews is a plain small map.
class COverviewView final : public CMapView {
public:
    static constexpr PixelSize kMapSize{140, 166};
    /// The map with its caption strip.
    static constexpr PixelSize kPaneSize{140, 182};
    static constexpr PixelRect kCaptionStrip{0, 166, 140, 182};
    /// From here on a level stands for the document's fixed picture `level - 20`.
    static constexpr int kFirstPictureLevel = 20;

    COverviewView(CMapEnvironment& environment, CKestDoc& doc, QWidget* parent = nullptr);

    /// Centres on `center`, which is clamped to the region in place. Level 0 keeps the level, and
    /// a fixed picture never moves. With `square` the map is 140 pixels high.
    void CenterOn(CGeoPoint& center, int level = 0, double magnification = 0, bool square = false);
    /// Shows what an overview code of the document's level table stands for.
    void ShowCode(int code, CGeoPoint center);

    /// What the neighbouring view shows, in this view's pixels.
    PixelRect GetMarker() const;
    const QString& GetCaption() const { return m_strCaption; }

    /// How many pixels of the main map the magnifier has room for; empty in a pane too low for it.
    PixelSize GetMagnifierSourceSize() const;
    /// Shows those pixels enlarged below the caption; a null image removes them.
    void SetMagnifierImage(const QImage& source);

    QSize sizeHint() const override { return kPaneSize; }

protected:
    void OnDraw(QPainter& painter) override;
    bool NeedsLoad() const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class CKestView;

    /// `upper` is null for the upper overview itself.
    void Attach(CKestView& mainView, COverviewView* upper);
    void ShowPicture(int index);
    bool IsPicture() const { return GetLevel() >= kFirstPictureLevel; }
    /// Nothing unless the print/export sheet is open.
    std::optional<CPagePreview> GetPagePreview() const;
    bool CanScroll() const { return m_rcAllowed != GetMarker(); }
    PixelRect HoverMarkerAt(PixelPoint point) const;
    void SetHover(const PixelRect& hover);
    void DrawOverview(QPainter& painter) const;
    void DrawMagnifier(QPainter& painter) const;

    QPointer<CKestView> m_mainView;
    QPointer<COverviewView> m_upper;
    /// Where the marker may lie: the whole map, or the inset that a picture shows the region in.
    PixelRect m_rcAllowed = PixelRect::FromSize(kMapSize);
    /// Where a click would put the marker; in a page preview, the pixel under the mouse.
    PixelRect m_rcHover;
    QString m_strCaption;
    QImage m_magnifier;
};

}  // namespace kest
