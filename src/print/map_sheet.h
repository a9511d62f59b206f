#pragma once

#include <optional>

#include "prefs/prefs_listener.h"
#include "print/sheet_settings.h"
#include "views/sheet_area.h"

namespace kest {

class CKestView;
class CNotePrinter;
class CPageSetup;
class CProfileView;
class CSheetGeometry;
struct Marginalia;

/// What the print/export area asks of the window around the map.
class CMapSheetHost {
public:
    virtual CPageSetup& GetPageSetup() = 0;
    virtual CNotePrinter& GetNotePrinter() = 0;
    /// The primary view, or null.
    virtual const CProfileView* GetProfileView() const = 0;

    /// Shows or hides the area together with its property sheet.
    virtual void OnViewExportArea() = 0;
    virtual bool IsPrintSheetOpen() const = 0;
    /// Refreshes the active page of the property sheet, if that is open.
    virtual void UpdatePrintSheet() = 0;

protected:
    ~CMapSheetHost() = default;
};

/// The print/export area, and its way to the printer, the clipboard or a file. The map view owns
/// it; the host must outlive it.
class CMapSheet final : public CSheetArea, private CPrefsListener {
public:
    /// The kinds of Output without a path.
    enum { kToPrinter = 0, kToClipboard = 1 };

    CMapSheet(CKestView& view, CMapSheetHost& host);
    ~CMapSheet() override;

    // The area.

    bool IsShown() const override { return m_shown; }
    /// A new area lies in the middle of the view. The property sheet is up to the caller.
    void ToggleArea();
    void Hide() override;
    CGeoRect GetArea() const override { return m_area; }
    void SetArea(const CGeoRect& area) override;
    /// Only with SnapToGrid. A size-locked area is moved by its north-west corner.
    void SnapAreaToGrid() override;
    /// Gives a size-locked area the size of one page, from its north-west corner.
    void FitAreaToPage() override;

    // These do nothing while the area is hidden. A flip moves it by its own size.

    void FlipNorth() { Flip(0, -1); }
    void FlipSouth() { Flip(0, 1); }
    void FlipEast() { Flip(1, 0); }
    void FlipWest() { Flip(-1, 0); }
    void ScrollToNWCorner() { ScrollTo(m_area.TopLeft()); }
    void ScrollToNECorner() { ScrollTo(m_area.TopRight()); }
    void ScrollToSWCorner() { ScrollTo(m_area.BottomLeft()); }
    void ScrollToSECorner() { ScrollTo(m_area.BottomRight()); }

    // Settings. Change them in place, then call DrawMarginalia.

    SheetSettings& Settings() { return m_settings; }
    const SheetSettings& Settings() const { return m_settings; }
    bool IsFullPage() const override { return m_settings.FullPage; }
    void SetFullPage(bool fullPage);
    bool IsFitToOnePage() const override { return m_settings.FitsOnePage(); }
    bool AreNotesAttached() const override { return m_attachNotes; }
    /// Numbers the notes inside a shown area, which then print with the map, or clears the numbers.
    void SetAttachNotes(bool attach) override;

    // The header.

    QString GetDateText() const;
    /// The document's name with ".kso", in quotation marks.
    QString GetTitleText() const;
    /// The centre of the area; of the view while the area is hidden.
    QString GetCenterText() const;
    /// HeaderString with those three texts in place of its placeholders.
    QString FormatHeader() const;
    /// The reverse.
    void SetHeaderTemplate(const QString& header);

    // The layout.

    /// Lays the page out again and brings the area, its preview and the property sheet up to date.
    void DrawMarginalia();
    void OnMapScaleChanged() override { DrawMarginalia(); }
    /// A pixel of the unmagnified map prints as this many 72nds of an inch.
    double GetMagnification() const;
    /// How the area lies on paper, in the pixels of the view's level. Only while it is shown.
    CSheetGeometry GetGeometry() const;
    /// The same, in the pixels of the level that the printer gets (CSheetGeometry::ChooseLevel).
    CSheetGeometry GetPrintGeometry() const;
    std::optional<PageLayout> GetPageLayout() const override;

    /// The size of the picture that Output writes for an ImageFileType or kToClipboard.
    PixelSize GetPictureSize(int kind) const;
    /// With an empty path, `kind` is kToPrinter or kToClipboard; otherwise it is an ImageFileType.
    /// False when the area is hidden, the user cancelled, or after a message.
    bool Output(const QString& path, int kind);

private:
    void ReadPrefs(CKestPrefs* prefs) override;
    void WritePrefs(CKestPrefs* prefs) override;

    bool IsLaidOut() const;
    void CenterOn(CGeoPoint center, int64_t width, int64_t height);
    void ResizeToPage();
    void Flip(int east, int south);
    void ScrollTo(CGeoPoint point);
    void MarkNotes();
    void Redraw();
    Marginalia GetMarginalia() const;
    CSheetGeometry GetGeometry(int level) const;
    bool Print();

    CKestView& m_view;
    CMapSheetHost& m_host;
    SheetSettings m_settings;
    CGeoRect m_area;
    bool m_shown = false;
    bool m_attachNotes = false;
};

}  // namespace kest
