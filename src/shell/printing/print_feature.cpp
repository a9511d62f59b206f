/*
 * Ties the print/export area on the map to the pane of print options and to the commands that
 * print, copy or export. The view owns the sheet and the feature keeps a plain pointer to it. The
 * chosen target is kept in the preferences, from where both the command states and a newly made
 * pane read it. An output command runs only when the pane already shows its target; otherwise it
 * first brings up that page. Handheld work is passed on to CHandheldViewerFeature.
 */
#include "shell/printing/print_feature.h"

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "document/kest_doc.h"
#include "platform/base/settings.h"
#include "print/save_dialogs.h"
#include "print/sheets_by_post_dlg.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "shell/prefs/pref_page_index.h"
#include "shell/printing/handheld_viewer_feature.h"
#include "shell/profiles/profile_feature.h"

namespace kest {
namespace {

// The toolbar button's menu must begin with as many entries as this table has, because
// UpdateDropDown skips that number.
constexpr std::pair<int, ExportTarget> kTargetCommands[] = {
    {kIdExportToPrinter, ExportTarget::kPrinter},
    {kIdExportToPda, ExportTarget::kHandheld},
    {kIdExportToDisk, ExportTarget::kDisk},
    {kIdExportToClipboard, ExportTarget::kClipboard},
};

constexpr std::pair<int, void (CMapSheet::*)()> kAreaCommands[] = {
    {kIdFlipNorth, &CMapSheet::FlipNorth},
    {kIdFlipSouth, &CMapSheet::FlipSouth},
    {kIdFlipEast, &CMapSheet::FlipEast},
    {kIdFlipWest, &CMapSheet::FlipWest},
    {kIdScrollToNWCorner, &CMapSheet::ScrollToNWCorner},
    {kIdScrollToNECorner, &CMapSheet::ScrollToNECorner},
    {kIdScrollToSWCorner, &CMapSheet::ScrollToSWCorner},
    {kIdScrollToSECorner, &CMapSheet::ScrollToSECorner},
};

ExportTarget GetExportTarget() {
    return static_cast<ExportTarget>(Prefs().PrintSettings.ExportTab);
}

// Ownership goes to the view. The pointer returned is good until the view is given another sheet.
CMapSheet* GiveSheetTo(CKestView& view, CMapSheetHost& host) {
    view.SetSheet(std::make_unique<CMapSheet>(view, host));
    return static_cast<CMapSheet*>(view.GetSheet());
}

}  // namespace

// The note printer takes the sheet's settings, so m_sheet has to be initialised first; the order
// of declaration in the class decides that.
CPrintFeature::CPrintFeature(CMainFrame& frame)
    : CFrameFeature(frame),
      m_sheet(GiveSheetTo(MapView(), *this)),
      m_notePrinter(m_pageSetup, m_sheet->Settings()) {
    // The target is read when the pane is made, not now, so the pane opens on the latest choice.
    Panes().SetPrintSheetFactory(
        [this] { return new CPrintPropSheet("Print Options", *this, GetExportTarget()); });
    AddAreaCommands();
    AddOutputCommands();
}

// The factory captures this feature and the sheet has it as host, so both are withdrawn before it
// goes.
CPrintFeature::~CPrintFeature() {
    Panes().SetPrintSheetFactory({});
    MapView().SetSheet(nullptr);
}

void CPrintFeature::AddAreaCommands() {
    Commands()[kIdExportArea]
        .Run([this] { OnViewExportArea(); })
        .EnabledIf([this] { return CanShowExportArea(); })
        .CheckedIf([this] { return m_sheet->IsShown(); })
        .OnUpdate([this](QAction& action) { UpdateDropDown(action); });
    for (const auto& [id, target] : kTargetCommands) {
        // Each command carries its own copy of the target, as the loop variables are gone when it
        // runs.
        Commands()[id]
            .Run([this, target = target] { OnExportTarget(target); })
            .EnabledIf([this] { return CanShowExportArea(); })
            .SelectedIf([target = target] { return GetExportTarget() == target; });
    }
    for (const auto& [id, operation] : kAreaCommands)
        Commands()[id].Run([this, operation = operation] { std::invoke(operation, m_sheet); });
}

/// What follows the targets in the menu of the toolbar button acts on a shown area.
void CPrintFeature::UpdateDropDown(QAction& areaAction) {
    const auto* button =
        static_cast<QToolButton*>(m_frame.GetToolBar().widgetForAction(&areaAction));
    // With four targets in the table, the entries from the fifth on are shown or hidden.
    for (QAction* item : button->menu()->actions().mid(std::size(kTargetCommands)))
        item->setVisible(m_sheet->IsShown());
}

void CPrintFeature::AddOutputCommands() {
    const auto addOutput = [this](int id, ExportTarget target, void (CPrintFeature::*output)()) {
        // The first use may only turn the pane to the right page; the output then waits for the
        // command to be given again.
        Commands()[id].Run([this, target, output] {
            if (PrepareOutput(target)) std::invoke(output, this);
        });
        // The handheld viewer's feature decides when its export is offered.
        if (target != ExportTarget::kHandheld)
            Commands()[id].EnabledIf([this] { return CanShowExportArea(); });
    };
    addOutput(kIdPrintMap, ExportTarget::kPrinter, &CPrintFeature::PrintMap);
    addOutput(kIdExportMapToHandheld, ExportTarget::kHandheld, &CPrintFeature::ExportMapToHandheld);
    addOutput(kIdExportMapToDisk, ExportTarget::kDisk, &CPrintFeature::ExportMapToDisk);
    addOutput(kIdCopyMap, ExportTarget::kClipboard, &CPrintFeature::CopyMap);

    Commands()[kIdPageSetup].Run([this] {
        if (m_pageSetup.DoPageSetup()) OnSettingsChanged();
    });
    Commands()[kIdSheetsByPost].Run([this] { OrderSheetsByPost(); });
    Commands()[kIdPrintNotes].Run([this] {
        // The note printer was given the same page setup and sheet settings as the map, so the
        // feature is told afterwards that they may have changed.
        m_notePrinter.PrintNotesOf(&Doc().m_rootGroup);
        OnSettingsChanged();
    });
}

// Null while no pane is open. The cast holds because the factory set in the constructor makes this
// type.
CPrintPropSheet* CPrintFeature::GetPrintSheet() const {
    return static_cast<CPrintPropSheet*>(Panes().GetPrintSheet());
}

void CPrintFeature::UpdatePrintSheet() {
    if (CPrintPropSheet* sheet = GetPrintSheet()) sheet->UpdateActivePage();
}

void CPrintFeature::OnPageChanged() { MapView().InvalidateSheetArea(); }

// Closes or opens the pane and then toggles the area, so that the two go together. While the 3D
// view is shown a hidden area stays hidden, but a shown one can still be closed.
void CPrintFeature::OnViewExportArea() {
    if (m_sheet->IsShown()) {
        Panes().ClosePrintSheet();
    } else if (Panes().Is3DViewShown()) {
        return;
    } else {
        Panes().ShowPrintSheet();
    }
    m_sheet->ToggleArea();
}

void CPrintFeature::OnExportTarget(ExportTarget target) {
    // Stored before the pane is opened, because the factory picks the first page from this
    // preference. A pane that is already open is turned to the page instead.
    Prefs().PrintSettings.ExportTab = static_cast<int>(target);
    if (!m_sheet->IsShown()) {
        OnViewExportArea();
    } else if (CPrintPropSheet* sheet = GetPrintSheet()) {
        sheet->SetActivePage(target);
    }
}

// True only if the pane is open at this target. For example, an export to disk with the printer
// page open turns to the disk page and returns false; the same command given again returns true
// and goes ahead.
bool CPrintFeature::PrepareOutput(ExportTarget target) {
    if (GetPrintSheet() && GetPrintSheet()->GetActivePage() == target) return true;
    OnExportTarget(target);
    // The magnifier may have taken the sheet's pane, or the overviews may be hidden.
    if (m_sheet->IsShown()) Panes().ShowPrintSheet();
    return false;
}

void CPrintFeature::ExportMapToDisk() {
    // Without a chosen file nothing is written.
    if (const std::optional<ImageFileChoice> file = ChooseMapFile())
        m_sheet->Output(file->path, static_cast<int>(file->type));
}

void CPrintFeature::OrderSheetsByPost() {
    if (!CSheetsByPostDlg().DoModal()) return;
    // A shown area gives its own centre; otherwise the middle of the window is converted to a
    // position on the map.
    const CGeoPoint center = m_sheet->IsShown()
                                 ? m_sheet->GetArea().CenterPoint()
                                 : MapView().ClientToGeo(MapView().GetClientRect().CenterPoint());
    const std::string service = ReadSetting("Web/SheetsByPost", "https://sheets.vellora.example");
    // Five decimals are about a metre of latitude: 40.1234567 is sent as 40.12346. The numbered
    // arg places use a decimal point whatever the user's locale.
    m_frame.OpenURL(QString::fromStdString(service) +
                    QString("/kest/order?lat=%1&lon=%2")
                        .arg(center.GetLatitude(), 0, 'f', 5)
                        .arg(center.GetStandardLongitude(), 0, 'f', 5));
}

// Null if there is no profile feature, so callers must test the result.
const CProfileView* CPrintFeature::GetProfileView() const {
    const auto* profiles = m_frame.FindFeature<CProfileFeature>();
    return profiles ? &profiles->GetProfileView() : nullptr;
}

// The feature is looked up at each call and not in the constructor, as it is made after this one.
// It calls back to UpdatePrintSheet once the type is stored.
void CPrintFeature::SetHandheldType(bool palm) {
    m_frame.FindFeature<CHandheldViewerFeature>()->SetHandheldType(palm);
}

void CPrintFeature::InstallHandheldViewer() {
    m_frame.FindFeature<CHandheldViewerFeature>()->InstallHandheldViewer();
}

bool CPrintFeature::IsHandheldViewerInstalled() const { return App().HasHandheldSetupFiles(); }

void CPrintFeature::ExportMapToHandheld() {
    m_frame.FindFeature<CHandheldViewerFeature>()->ExportMapToHandheld();
}

void CPrintFeature::ShowPrintPreferences() { m_frame.Hooks().showPreferences(kPrefPagePrint); }

bool CPrintFeature::HasZephraReceiver() const { return m_frame.m_bZephraReceiver; }

// Null unless a maker for these groups has been set.
QWidget* CPrintFeature::CreateZephraGroups() {
    return m_makeZephraGroups ? m_makeZephraGroups() : nullptr;
}

}  // namespace kest
