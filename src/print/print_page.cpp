/*
 * Builds the controls for one export target and keeps them in step with the settings. Refresh
 * copies the settings into the fields and from there into the controls. A change by the user runs
 * Apply, which takes the opposite way and then has the sheet draw its marginalia again. The
 * settings themselves live in the sheet, the page setup and the preferences, so the fields here
 * are only a copy between the two directions. The action buttons bypass all this and call the host
 * directly.
 */
#include "print/print_page.h"

#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "mapdata/map_image.h"
#include "prefs/kest_prefs.h"
#include "print/map_sheet.h"
#include "print/marginalia.h"
#include "print/page_setup.h"
#include "print/sheet_geometry.h"

namespace kest {

CPrintPage::CPrintPage(CPrintSheetHost& host, ExportTarget target)
    : m_host(host), m_target(target) {
    // Indexed by ExportTarget, so the order must follow its values: printer 0, handheld 1, disk 2,
    // clipboard 3.
    constexpr LayoutItems (CPrintPage::*kItems[])() = {
        &CPrintPage::PrinterItems, &CPrintPage::HandheldItems, &CPrintPage::DiskItems,
        &CPrintPage::ClipboardItems};
    // Under the sanitizers, GCC 12 miscompiles ->* whose operands are elements or members.
    LayoutItems items = std::invoke(kItems[static_cast<int>(target)], this);
    items.emplace_back(kStretch);
    SetContent(Column(items));
    layout()->setContentsMargins(4, 2, 4, 4);
    layout()->setSpacing(3);
}

LayoutItems CPrintPage::PrinterItems() {
    return {
        ActionButton(kIdOutput, "Print...", &CPrintSheetHost::PrintMap),
        Summary(),
        FullPageBox(),
        AttachNotesBox(),
        GreyscaleBox(),
        Applied(RadioButton(kIdPortrait, "Portrait", m_bPortrait, true)),
        Applied(RadioButton(kIdLandscape, "Landscape", m_bPortrait, false)),
        MoreSettingsButton(),
        ActionButton(kIdSheetsByPost, "Sheets by Post...", &CPrintSheetHost::OrderSheetsByPost)};
}

LayoutItems CPrintPage::HandheldItems() {
    return {ActionButton(kIdOutput, "Export Map...", &CPrintSheetHost::ExportMapToHandheld),
            Summary(),
            FullPageBox(),
            AttachNotesBox(),
            Applied(CheckBox(kIdAllLevels, "All Map Levels", m_bAllLevels)),
            Applied(RadioButton(kIdPalm, "Palm", m_bPalm, true)),
            Applied(RadioButton(kIdPocketPc, "Pocket PC", m_bPalm, false)),
            ActionButton(kIdInstall, "Install Viewer...", &CPrintSheetHost::InstallHandheldViewer)};
}

LayoutItems CPrintPage::DiskItems() {
    return {ActionButton(kIdOutput, "Export Map...", &CPrintSheetHost::ExportMapToDisk), Summary(),
            FullPageBox(), GreyscaleBox(), MoreSettingsButton()};
}

LayoutItems CPrintPage::ClipboardItems() {
    LayoutItems items = {ActionButton(kIdOutput, "Copy Map", &CPrintSheetHost::CopyMap), Summary(),
                         FullPageBox(), GreyscaleBox(), MoreSettingsButton()};
    // The host may return null. The pointer is kept because Refresh shows or hides the groups as
    // the receiver changes, and they go above the copy button.
    m_zephraGroups = m_host.CreateZephraGroups();
    if (m_zephraGroups) items.insert(items.begin(), m_zephraGroups);
    return items;
}

QWidget* CPrintPage::FullPageBox() {
    return Applied(CheckBox(kIdFullPage, "Select 1 Full Page", m_bFullPage));
}

QWidget* CPrintPage::GreyscaleBox() {
    return Applied(CheckBox(kIdGreyscale, "Grayscale", m_bGreyscale));
}

QWidget* CPrintPage::AttachNotesBox() {
    return Applied(CheckBox(kIdAttachNotes, "Attach Notes", m_bAttachNotes));
}

QWidget* CPrintPage::Summary() {
    QLabel* label = FieldLabel(kIdSummary, m_strSummary);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QWidget* CPrintPage::MoreSettingsButton() {
    return ActionButton(kIdMoreSettings, "More Settings...",
                        &CPrintSheetHost::ShowPrintPreferences);
}

QWidget* CPrintPage::ActionButton(int id, const QString& text, void (CPrintSheetHost::*action)()) {
    // The lambda reaches the host through this page, so the action runs on whatever host the page
    // was built with.
    return Button(id, text, [this, action] { std::invoke(action, m_host); });
}

QWidget* CPrintPage::Applied(QWidget* control) {
    // One handler serves all controls: Apply reads every field again, whichever control was
    // changed.
    OnUserChange(*control, [this] { Apply(); });
    return control;
}

// Reads everything afresh from its owner, so it can be called after a change made anywhere. A
// choice that has not yet gone through Apply is overwritten.
void CPrintPage::Refresh() {
    const CMapSheet& sheet = m_host.GetSheet();
    m_bFullPage = sheet.IsFullPage();
    m_bGreyscale = sheet.Settings().Greyscale;
    m_bAttachNotes = sheet.AreNotesAttached();
    m_bPortrait = m_host.GetPageSetup().IsPortrait();
    m_bPalm = Prefs().PrintSettings.PDATypePalm != 0;
    m_bAllLevels = Prefs().PrintSettings.PDAAllLevels != 0;
    // The summary is computed from the sheet's geometry, so it stays empty while no sheet is
    // shown.
    m_strSummary = sheet.IsShown() ? FormatSummary() : QString();
    UpdateControls();

    // Exporting to a handheld needs the viewer, so the button stays disabled until it is
    // installed. FormatSummary tells the user why.
    if (m_target == ExportTarget::kHandheld)
        EnableControls({kIdOutput}, m_host.IsHandheldViewerInstalled());
    if (m_zephraGroups) m_zephraGroups->setVisible(m_host.HasZephraReceiver());
}

// Writes all fields to their owners, including those that this target has no control for. Those
// still hold what Refresh last read.
void CPrintPage::Apply() {
    UpdateFields();
    // Each of the host's setters refreshes this page, which would undo the other fields.
    const bool palm = m_bPalm;
    const bool attachNotes = m_bAttachNotes;
    CMapSheet& sheet = m_host.GetSheet();
    sheet.Settings().FullPage = m_bFullPage;
    sheet.Settings().Greyscale = m_bGreyscale;
    m_host.GetPageSetup().SetPortrait(m_bPortrait);
    Prefs().PrintSettings.PDAAllLevels = m_bAllLevels;

    // Called only on a real change of type. The preference is compared with the saved copy, as
    // m_bPalm may be overwritten once the host refreshes this page.
    if (palm != (Prefs().PrintSettings.PDATypePalm != 0)) m_host.SetHandheldType(palm);
    // Takes the copy made above, since SetHandheldType may have reset m_bAttachNotes to the
    // sheet's old value.
    sheet.SetAttachNotes(attachNotes);
    sheet.DrawMarginalia();
}

// The printer gets a page count and a scale, the other targets a size in pixels. Only the printer
// uses the print geometry of the sheet.
QString CPrintPage::FormatSummary() const {
    const CMapSheet& sheet = m_host.GetSheet();
    const CSheetGeometry geometry =
        m_target == ExportTarget::kPrinter ? sheet.GetPrintGeometry() : sheet.GetGeometry();
    if (m_target == ExportTarget::kPrinter) {
        const QSize count = geometry.GetPageCount();
        // Widened before multiplying, so that a large grid of pages cannot overflow an int. A grid
        // of 3 by 2 gives "6 pages at" and the scale.
        const int64_t pages = int64_t{count.width()} * count.height();
        return QString(pages == 1 ? "%1 page at %2" : "%1 pages at %2")
            .arg(pages)
            .arg(FormatScale(geometry.GetScaleDenominator()));
    }
    if (m_target == ExportTarget::kHandheld && !m_host.IsHandheldViewerInstalled())
        return "Install the viewer first";
    const auto format = [](PixelSize size) {
        return QString("%1 × %2").arg(size.width()).arg(size.height());
    };
    // The handheld size comes from the geometry, while disk and clipboard ask the sheet for the
    // size of the finished picture.
    if (m_target == ExportTarget::kHandheld) return format(geometry.GetPixels().Size()) + " pixels";
    const PixelSize picture = sheet.GetPictureSize(CMapSheet::kToClipboard);
    const QString summary = format(picture) + " pixels";
    if (m_target == ExportTarget::kClipboard) return summary;
    // A GeoTIFF holds the map alone, in the rows and columns of its coordinate system.
    const PixelSize geoTiff = sheet.GetPictureSize(static_cast<int>(ImageFileType::GeoTiff));
    // The second line appears only when the sizes differ, as they can when the GeoTIFF is
    // reprojected.
    return geoTiff == picture ? summary : summary + "\nGeoTIFF " + format(geoTiff);
}

}  // namespace kest
