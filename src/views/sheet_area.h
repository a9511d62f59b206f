#pragma once

#include <QMargins>
#include <QString>
#include <optional>

#include "geo/geo_rect.h"
#include "geo/pixel.h"

namespace kest {

/// The page on which the upper overview shows the print/export area.
struct PageLayout {
    PixelSize paper;      ///< Thousandths of an inch.
    QMargins margins;     ///< Thousandths of an inch.
    QMargins marginalia;  ///< The bands for header, labels and scale bar, in 1/144 inch.
    /// A map pixel prints as this many 72nds of an inch.
    double magnification = 0.5;
    QString pageName = "Printed Page";
};

/// The print/export area, as the main map view shows it and lets the user drag it.
class CSheetArea {
public:
    virtual ~CSheetArea() = default;

    virtual bool IsShown() const = 0;
    /// Hides the area and closes its property sheet.
    virtual void Hide() = 0;
    virtual CGeoRect GetArea() const = 0;
    virtual void SetArea(const CGeoRect& area) = 0;
    virtual void SnapAreaToGrid() = 0;
    virtual void FitAreaToPage() = 0;

    virtual bool IsFullPage() const = 0;
    virtual bool IsFitToOnePage() const = 0;
    virtual bool AreNotesAttached() const = 0;
    virtual void SetAttachNotes(bool attach) = 0;

    /// Nothing unless the property sheet is open.
    virtual std::optional<PageLayout> GetPageLayout() const = 0;
    /// The map has a new level or scale, shown or not: refresh the property sheet and lay the
    /// marginalia out again.
    virtual void OnMapScaleChanged() = 0;

    /// A size-locked area can only be moved.
    bool IsSizeLocked() const { return IsFullPage() && !IsFitToOnePage(); }
};

}  // namespace kest
