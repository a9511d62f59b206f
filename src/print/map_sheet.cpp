/*
 * Keeps a rectangle of the map as the area to print or export, sizes it to the page and hands it
 * to a CSheetRenderer. Settings come from the preferences and are changed in place; DrawMarginalia
 * then resizes, snaps and refits the area and refreshes the view and the property sheet. Geometry
 * and marginalia are not stored but built anew from the area and the settings at each use, so they
 * must be fetched again after a change. Notes are numbered from the same area before a picture is
 * written or a map printed.
 */
#include "print/map_sheet.h"

#include <algorithm>
#include <utility>

#include "document/kest_doc.h"
#include "document/position_text.h"
#include "platform/services/input_check.h"
#include "prefs/kest_prefs.h"
#include "print/dots.h"
#include "print/grid_snapping.h"
#include "print/marginalia.h"
#include "print/note_printer.h"
#include "print/page_setup.h"
#include "print/print_job.h"
#include "print/sheet_geometry.h"
#include "print/sheet_renderer.h"
#include "views/grid/coordinate_grid.h"
#include "views/kest_view.h"
#include "views/profile/profile_view.h"

namespace kest {
namespace {

// Walked in both directions, so a switch added here is loaded and saved alike. ElevationProfile is
// absent and keeps its value when the preferences are read.
constexpr std::pair<bool SheetSettings::*, int PrintPrefs::*> kSavedSwitches[] = {
    {&SheetSettings::Header, &PrintPrefs::Header},
    {&SheetSettings::GridLabels, &PrintPrefs::GridLabels},
    {&SheetSettings::Photos, &PrintPrefs::Photos},
    {&SheetSettings::NoteCoords, &PrintPrefs::NoteCoords},
    {&SheetSettings::NoteWrap, &PrintPrefs::NoteWrap},
    {&SheetSettings::OmitShortcuts, &PrintPrefs::OmitShortcuts},
    {&SheetSettings::UseCustomScale, &PrintPrefs::UseCustomScale},
    {&SheetSettings::FullPage, &PrintPrefs::FullPage},
    {&SheetSettings::Greyscale, &PrintPrefs::Greyscale},
    {&SheetSettings::SnapToGrid, &PrintPrefs::SnapToGrid},
};

// Suppose the title is "07/04/20" on that very day: looking for the date first would turn the
// quoted name into "#d!.kso", and the title would no longer be found.
constexpr std::pair<QStringView, QString (CMapSheet::*)() const> kPlaceholders[] = {
    // The title may hold a date or a position, so it is the first to be recognised.
    {u"#t!", &CMapSheet::GetTitleText},
    {u"#c!", &CMapSheet::GetCenterText},
    {u"#d!", &CMapSheet::GetDateText},
};

/// Cut to the longitudes and latitudes that there are, where CGeoRect would wrap around.
CGeoRect AreaOnEarth(int64_t left, int64_t top, int64_t width, int64_t height) {
    // The upper end is one unit short of 160 degrees, since that meridian is the same as -200. An
    // area from -210 to -190 degrees is cut to -200 to -190, so it shrinks instead of moving.
    const auto x = [](int64_t units) {
        return std::clamp(units, DegreesToFixed(-200), DegreesToFixed(160) - 1);
    };
    return {CGeoPoint(x(left), top), CGeoPoint(x(left + width), top + height)};
}

}  // namespace

CMapSheet::CMapSheet(CKestView& view, CMapSheetHost& host) : m_view(view), m_host(host) {
    ReadPrefs(&Prefs());
    Prefs().AddListener(this);
}

CMapSheet::~CMapSheet() { Prefs().RemoveListener(this); }

void CMapSheet::ReadPrefs(CKestPrefs* prefs) {
    const PrintPrefs& saved = prefs->PrintSettings;
    for (const auto& [setting, pref] : kSavedSwitches) m_settings.*setting = saved.*pref != 0;
    m_settings.HeaderString = saved.HeaderString;
    // A stored 7 is read as 2 and -1 as 0, so a stray number cannot become an unknown mode.
    m_settings.CustomScaleType =
        static_cast<CustomScaleMode>(std::clamp(saved.CustomScaleType, 0, 2));
    m_settings.CustomMag = saved.CustomMag;
    m_settings.CustomScale = saved.CustomScale;
}

void CMapSheet::WritePrefs(CKestPrefs* prefs) {
    PrintPrefs& saved = prefs->PrintSettings;
    for (const auto& [setting, pref] : kSavedSwitches) saved.*pref = m_settings.*setting;
    saved.HeaderString = m_settings.HeaderString;
    saved.CustomScaleType = static_cast<int>(m_settings.CustomScaleType);
    saved.CustomMag = m_settings.CustomMag;
    saved.CustomScale = m_settings.CustomScale;
}

// m_shown changes first, because the layout and the note marks depend on it: hiding needs just
// Redraw, which clears the marks. The area itself is kept.
void CMapSheet::ToggleArea() {
    m_shown = !m_shown;
    if (m_shown) {
        m_host.GetPageSetup().LoadDefaultPrinter();
        const CGeoRect visible = m_view.GetCanvas().GetVisibleArea();
        CenterOn(visible.CenterPoint(), visible.Width() * 2 / 3, visible.Height() * 2 / 3);
        DrawMarginalia();
    } else {
        Redraw();
    }
}

void CMapSheet::Hide() {
    // The host call toggles, so without this check Hide would bring a hidden area up.
    if (m_shown) m_host.OnViewExportArea();
}

bool CMapSheet::IsLaidOut() const { return m_shown && m_view.GetLevel() > 0; }

void CMapSheet::SetArea(const CGeoRect& area) {
    m_area = AreaOnEarth(area.left, area.top, area.Width(), area.Height());
    m_host.UpdatePrintSheet();
}

// Unlike SetArea this leaves the property sheet alone, so a caller can place the area in steps and
// refresh once.
void CMapSheet::CenterOn(CGeoPoint center, int64_t width, int64_t height) {
    m_area = AreaOnEarth(center.x - width / 2, center.y - height / 2, width, height);
}

void CMapSheet::SnapAreaToGrid() {
    if (!m_shown || !m_settings.SnapToGrid) return;
    if (!IsSizeLocked()) return SetArea(SnapToGrid(m_area));
    const CGeoPoint corner = SnapToGrid(m_area.TopLeft());
    SetArea(AreaOnEarth(corner.x, corner.y, m_area.Width(), m_area.Height()));
}

void CMapSheet::FitAreaToPage() {
    if (!IsLaidOut() || !IsSizeLocked()) return;
    // The width of a page depends on the latitude of its centre, which the first round settles.
    for (int round = 0; round < 2; ++round) {
        // Built inside the loop, because it takes in the area that the previous round has set.
        const CSheetGeometry geometry = GetGeometry();
        SetArea(geometry.GetAreaOf(PixelRect::FromSize(geometry.GetPixelsPerPage())));
    }
}

/// Keeps the centre, unless the user has zoomed in somewhere else and would lose sight of it.
void CMapSheet::ResizeToPage() {
    const CGeoRect before = m_area;
    FitAreaToPage();
    if (m_area == before) return;
    const int64_t width = m_area.Width();
    const int64_t height = m_area.Height();
    const CGeoRect visible = m_view.GetCanvas().GetVisibleArea();
    // FitAreaToPage has resized it from the north-west corner. If 0 to 100 became 0 to 140, the
    // old centre 50 gives -20 to 120.
    CenterOn(before.CenterPoint(), width, height);
    if (!m_area.Intersects(visible)) CenterOn(visible.CenterPoint(), width, height);
}

void CMapSheet::Flip(int east, int south) {
    if (!m_shown) return;
    CGeoRect next = m_area;
    next.OffsetRect(east * m_area.Width(), south * m_area.Height());
    if (!next.Intersects(m_view.GetEnvironment().GetRegionBounds())) return;
    SetArea(next);
    FitAreaToPage();
    if (!m_view.GetCanvas().GetVisibleArea().ContainsPoint(m_area.CenterPoint()))
        ScrollTo(m_area.CenterPoint());
    Redraw();
}

void CMapSheet::ScrollTo(CGeoPoint point) {
    if (m_shown) m_view.GoTo(point);
}

void CMapSheet::SetFullPage(bool fullPage) {
    m_settings.FullPage = fullPage;
    DrawMarginalia();
}

void CMapSheet::SetAttachNotes(bool attach) {
    m_attachNotes = attach;
    Redraw();
}

void CMapSheet::MarkNotes() {
    CKestGroup& objects = m_view.GetDocument().m_rootGroup;
    // The view's level counts here, as it does when Print collects the notes, even if the map
    // itself prints from another level.
    if (m_shown && m_attachNotes) {
        objects.NumberNotesInRect(m_area, m_view.GetLevel());
    } else {
        objects.ClearAttachMarks();
    }
}

// Marks come first, as the screen rectangles depend on them. The property sheet is told even when
// the canvas has no position yet.
void CMapSheet::Redraw() {
    MarkNotes();
    if (m_view.GetCanvas().IsPositioned()) {
        // A marker with a number has another size than one without.
        m_view.UpdateObjectScreenRects(true);
        m_view.InvalidateSheetArea();
        m_view.Invalidate();
    }
    m_host.UpdatePrintSheet();
}

// The order matters. Resizing restores the centre, snapping then moves the corner and perhaps the
// latitude, so the last step fits the size once more; it starts from the north-west corner and so
// keeps it on the grid.
void CMapSheet::DrawMarginalia() {
    if (!IsLaidOut()) return;
    ResizeToPage();
    SnapAreaToGrid();
    FitAreaToPage();
    Redraw();
}

QString CMapSheet::GetDateText() const { return FormatPrintDate(); }

QString CMapSheet::GetTitleText() const {
    const QString title = m_view.GetDocument().GetDocTitle();
    // "Trip" becomes "Trip.kso", while "TRIP.KSO" stays as it is.
    return '"' + title + (title.endsWith(".kso", Qt::CaseInsensitive) ? "" : ".kso") + '"';
}

QString CMapSheet::GetCenterText() const {
    return FormatPosition(m_shown ? m_area.CenterPoint() : m_view.GetCanvas().GetVisibleCenter(),
                          true);
}

QString CMapSheet::FormatHeader() const {
    QString header = m_settings.HeaderString;
    for (const auto& [placeholder, text] : kPlaceholders)
        header.replace(placeholder.toString(), (this->*text)());
    return header;
}

// On 07/04/20 the header "Hike, 07/04/20" is stored as "Hike, #d!" and shows the new date on
// another day. Text typed by hand counts too if it matches.
void CMapSheet::SetHeaderTemplate(const QString& header) {
    m_settings.HeaderString = header;
    for (const auto& [placeholder, text] : kPlaceholders)
        m_settings.HeaderString.replace((this->*text)(), placeholder.toString());
}

Marginalia CMapSheet::GetMarginalia() const {
    const CProfileView* profile = m_settings.ElevationProfile ? m_host.GetProfileView() : nullptr;
    return {.header = m_settings.Header ? FormatHeader() : QString(),
            .gridLines = IsGridShownOnLevel(m_view.GetLevel()),
            .gridLabels = m_settings.GridLabels,
            .magneticNorth = m_view.GetDocument().m_bDeclination,
            .profile = profile && !profile->IsEmpty() ? profile : nullptr,
            .greyscale = m_settings.Greyscale};
}

CSheetGeometry CMapSheet::GetGeometry() const { return GetGeometry(m_view.GetLevel()); }

CSheetGeometry CMapSheet::GetPrintGeometry() const {
    return GetGeometry(
        CSheetGeometry::ChooseLevel(m_view.GetDocument(), m_view.GetLevel(), m_settings));
}

CSheetGeometry CMapSheet::GetGeometry(int level) const {
    // The bands come off the page before the map is fitted. With labels, header and key but no
    // profile, that is 52 dots of the width and 190 of the height.
    const PixelSize page = MilsToDots(m_host.GetPageSetup().GetPrintableSize());
    return {m_view.GetDocument(), std::max(level, 1), m_area, m_settings,
            page.shrunkBy(GetMarginalia().GetBands())};
}

double CMapSheet::GetMagnification() const { return GetGeometry().GetMagnification(); }

std::optional<PageLayout> CMapSheet::GetPageLayout() const {
    if (!m_host.IsPrintSheetOpen()) return std::nullopt;
    const CPageSetup& setup = m_host.GetPageSetup();
    // The preview measures the area in the pixels of the view.
    return PageLayout{setup.GetPaperSize(), setup.GetMargins(), GetMarginalia().GetBands(),
                      GetMagnification() / m_view.GetMagnification(), setup.GetPageName()};
}

bool CMapSheet::Output(const QString& path, int kind) {
    if (!IsLaidOut()) return false;
    const BackgroundHold hold;
    if (path.isEmpty() && kind == kToPrinter) return Print();

    // Print does this through DrawMarginalia; the export has to do it itself.
    MarkNotes();
    const WaitCursor wait;
    return CSheetRenderer(m_view, GetGeometry(), GetMarginalia())
        .Export(path, static_cast<ImageFileType>(kind));
}

PixelSize CMapSheet::GetPictureSize(int kind) const {
    return CSheetRenderer(m_view, GetGeometry(), GetMarginalia())
        .GetPictureSize(static_cast<ImageFileType>(kind));
}

bool CMapSheet::Print() {
    QPrinter* printer = m_host.GetPageSetup().DoPrintDialog();
    if (!printer) return false;
    // The dialog may have changed the paper.
    DrawMarginalia();
    CSheetRenderer renderer(m_view, GetPrintGeometry(), GetMarginalia());
    // Asked before the job opens, so a refusal sends nothing to the printer.
    if (!renderer.ConfirmPageCount()) return false;

    const WaitCursor wait;
    CPrintJob job(*printer, m_host.GetPageSetup(), "KEST! Map");
    if (!job.IsOpen() || !renderer.Print(job)) return false;
    // The notes follow the map in the same job, and must be added before Finish.
    if (m_attachNotes) {
        m_host.GetNotePrinter().AppendNumberedNotes(
            job, m_view.GetDocument().m_rootGroup.CollectNotesInRect(m_area, m_view.GetLevel(),
                                                                     m_settings.OmitShortcuts));
    }
    return job.Finish();
}

}  // namespace kest
