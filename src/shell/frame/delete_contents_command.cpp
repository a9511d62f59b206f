/*
 * Asks which kinds of objects to delete and where, removes them from the document's root group,
 * and then tells the map and the other views.
 */
#include "shell/frame/delete_contents_command.h"

#include <algorithm>
#include <optional>

#include "document/kest_doc.h"
#include "document/ui/confirm_delete_dlg.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"

namespace kest {

CDeleteContentsCommand::CDeleteContentsCommand(CMainFrame& frame) : CFrameFeature(frame) {
    Commands()[kIdDeleteContents].Run([this] { OnDeleteContents(); });
}

void CDeleteContentsCommand::OnDeleteContents() {
    const std::optional<ExportArea> area = MapView().GetExportArea();
    CConfirmDeleteDlg dialog;
    // The preference is a plain integer, so it is clamped to the enum's range before the cast.
    dialog.m_nRectMode = static_cast<RectMode>(
        std::clamp(Prefs().ObjectKillType, 0, static_cast<int>(RectMode::Outside)));
    if (!area) dialog.SetNoSelection();
    if (!dialog.DoModal()) return;
    // Without an area the mode was no real choice, so the remembered one is kept.
    if (area) Prefs().ObjectKillType = static_cast<int>(dialog.m_nRectMode);

    const ObjectKinds kinds = dialog.GetKinds();
    if (kinds == ObjectKinds{}) return;
    Doc().m_rootGroup.DeleteObjectsByType(kinds, dialog.m_nRectMode,
                                          area ? area->rect : CGeoRect());
    // Reached only when at least one kind was chosen, so an empty choice leaves the document
    // unmodified.
    Doc().SetModifiedFlag();
    MapView().ClearHotObjects();
    MapView().Invalidate();
    if (kinds.notes) AnnounceNotesChanged();
    if (kinds.waypoints) Doc().OnObjectsChanged(nullptr, true);
}

}  // namespace kest
