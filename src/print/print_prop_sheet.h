#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QStackedWidget;

namespace kest {

class CMapSheet;
class CPageSetup;

/// The pages of the property sheet, numbered as the preference ExportTab.
enum class ExportTarget { kPrinter = 0, kHandheld = 1, kDisk = 2, kClipboard = 3 };

/// What the buttons of the property sheet ask of the main window.
class CPrintSheetHost {
public:
    virtual CMapSheet& GetSheet() = 0;
    virtual CPageSetup& GetPageSetup() = 0;
    /// The preview shows paper for the printer only.
    virtual void OnPageChanged() = 0;

    virtual void PrintMap() = 0;
    virtual void CopyMap() = 0;
    virtual void ExportMapToDisk() = 0;
    virtual void OrderSheetsByPost() = 0;

    virtual void SetHandheldType(bool palm) = 0;
    virtual void InstallHandheldViewer() = 0;
    virtual bool IsHandheldViewerInstalled() const = 0;
    virtual void ExportMapToHandheld() = 0;

    virtual void ShowPrintPreferences() = 0;

    /// The chosen receiver is a Zephra handheld.
    virtual bool HasZephraReceiver() const = 0;
    /// Its export and import groups, for the clipboard page to own; null when there are none.
    virtual QWidget* CreateZephraGroups() = 0;

protected:
    ~CPrintSheetHost() = default;
};

/// The narrow panel beside the map while the print/export area is shown: a page for each target.
/// Every change on it takes effect at once.
class CPrintPropSheet final : public QWidget {
public:
    CPrintPropSheet(const QString& caption, CPrintSheetHost& host, ExportTarget startPage);

    ExportTarget GetActivePage() const;
    /// Also records it in the preferences.
    void SetActivePage(ExportTarget page);
    /// Refreshes the controls from the settings.
    void UpdateActivePage();

private:
    CPrintSheetHost& m_host;
    QButtonGroup* m_tabs;
    QLabel* m_title;
    QStackedWidget* m_pages;
};

}  // namespace kest
