/*
 * Runs two modal dialogs for the document and hands their results back as plain values.
 */
#include "shell/dialogs/shell_dialogs.h"

#include "install/ui/disc_dialogs.h"
#include "shell/dialogs/region_chooser_dlg.h"

namespace kest {

CacheAnswer CShellDialogs::AskCacheMaps() {
    COtherDiscLoadDlg dialog;
    const bool yes = dialog.DoModal();
    // Both flags are passed on whichever way the question was answered.
    return {.yes = yes, .always = dialog.m_bAlwaysCache, .never = dialog.m_bNeverCache};
}

std::optional<CGeoPoint> CShellDialogs::ChooseRegion() {
    CRegionChooserDlg dialog;
    if (!dialog.DoModal()) return std::nullopt;
    return CGeoPoint::FromDegrees(dialog.m_longitude, dialog.m_latitude);
}

}  // namespace kest
