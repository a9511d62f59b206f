#pragma once

#include "platform/ui/form.h"
#include "print/print_prop_sheet.h"

namespace kest {

/// A page of the print/export sheet. It offers those of the choices below that its target has a
/// use for, and applies each as it is made.
class CPrintPage final : public FormPage {
public:
    enum {
        kIdFullPage = 1295,
        kIdGreyscale = 1296,
        kIdPortrait = 1317,
        kIdLandscape = 1318,
        kIdAttachNotes = 1502,
        kIdPalm = 1510,
        kIdPocketPc,
        kIdAllLevels,
        kIdSummary,
        kIdOutput,  ///< Print, export or copy.
        kIdSheetsByPost,
        kIdInstall,
        kIdMoreSettings,
    };

    CPrintPage(CPrintSheetHost& host, ExportTarget target);

    /// Shows the settings as they are now.
    void Refresh();

private:
    LayoutItems PrinterItems();
    LayoutItems HandheldItems();
    LayoutItems DiskItems();
    LayoutItems ClipboardItems();

    QWidget* FullPageBox();
    QWidget* GreyscaleBox();
    QWidget* AttachNotesBox();
    QWidget* Summary();
    QWidget* MoreSettingsButton();
    QWidget* ActionButton(int id, const QString& text, void (CPrintSheetHost::*action)());
    /// Has Apply follow each change that the user makes to `control`.
    QWidget* Applied(QWidget* control);

    void Apply();
    QString FormatSummary() const;

    CPrintSheetHost& m_host;
    const ExportTarget m_target;
    QWidget* m_zephraGroups = nullptr;

    bool m_bFullPage = false;
    bool m_bGreyscale = false;
    bool m_bAttachNotes = false;
    bool m_bPortrait = false;
    bool m_bPalm = false;
    bool m_bAllLevels = false;
    QString m_strSummary;
};

}  // namespace kest
