#pragma once

#include <functional>

#include "print/map_sheet.h"
#include "print/note_printer.h"
#include "print/page_setup.h"
#include "print/print_prop_sheet.h"
#include "shell/frame/frame_feature.h"

namespace kest {

/// The print/export area with its property sheet, and the commands that put a map or its notes
/// on paper, on the clipboard or into a file.
class CPrintFeature final : public CFrameFeature, private CMapSheetHost, private CPrintSheetHost {
public:
    explicit CPrintFeature(CMainFrame& frame);
    ~CPrintFeature() override;

    CMapSheet& GetSheet() override { return *m_sheet; }
    CPageSetup& GetPageSetup() override { return m_pageSetup; }
    CNotePrinter& GetNotePrinter() override { return m_notePrinter; }
    /// Null while it is closed.
    CPrintPropSheet* GetPrintSheet() const;

    /// Shows or hides the area and the property sheet. It does not show beside the 3D view.
    void OnViewExportArea() override;
    /// Shows the area if it is hidden, and turns to the target's page.
    void OnExportTarget(ExportTarget target);
    /// True if the user can see the area and the target's page. If not, brings them up, and the
    /// output waits for the next command.
    bool PrepareOutput(ExportTarget target);

    void UpdatePrintSheet() override;
    /// After the preferences or the page setup have changed: refreshes the property sheet, numbers
    /// the attached notes and lays the page out again.
    void OnSettingsChanged() { m_sheet->DrawMarginalia(); }

    /// Makes the Zephra export and import groups, 132 pixels wide, each time the property sheet
    /// opens. The clipboard page shows them while a Zephra is the chosen receiver.
    std::function<QWidget*()> m_makeZephraGroups;

private:
    void AddAreaCommands();
    void AddOutputCommands();
    void UpdateDropDown(QAction& areaAction);
    void OnClosing() override { m_sheet->Hide(); }

    const CProfileView* GetProfileView() const override;
    bool IsPrintSheetOpen() const override { return GetPrintSheet() != nullptr; }

    void OnPageChanged() override;
    void PrintMap() override { m_sheet->Output({}, CMapSheet::kToPrinter); }
    void CopyMap() override { m_sheet->Output({}, CMapSheet::kToClipboard); }
    void ExportMapToDisk() override;
    void OrderSheetsByPost() override;
    void SetHandheldType(bool palm) override;
    void InstallHandheldViewer() override;
    bool IsHandheldViewerInstalled() const override;
    void ExportMapToHandheld() override;
    void ShowPrintPreferences() override;
    bool HasZephraReceiver() const override;
    QWidget* CreateZephraGroups() override;

    CPageSetup m_pageSetup;
    CMapSheet* m_sheet;  ///< The map view owns it.
    CNotePrinter m_notePrinter;
};

}  // namespace kest
