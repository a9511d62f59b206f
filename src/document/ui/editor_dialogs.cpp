/*
 * Answers the document's questions by running a modal dialog for each. Every dialog edits a copy
 * of the form, which Run copies back only on acceptance, so a cancelled dialog leaves the caller's
 * form unchanged. Name clashes can nest, and m_underReview carries the waypoints of the outer ones
 * inwards.
 */
#include "document/ui/editor_dialogs.h"

#include "document/ui/confirm_merge_dlg.h"
#include "document/ui/gps_name_dlgs.h"
#include "document/ui/waypoint_dlg.h"
#include "document/ui/waypoint_exists_dlg.h"
#include "platform/base/scope_guard.h"

namespace kest {
namespace {

template <typename Editor, typename Fields, typename... Options>
bool Run(Fields& form, const Options&... options) {
    Editor dialog(form, options...);
    if (!dialog.DoModal()) return false;
    form = dialog.m_form;
    return true;
}

}  // namespace

bool CEditorDialogs::EditWaypoint(WaypointForm& form) { return Run<CWaypointDlg>(form); }

bool CEditorDialogs::CorrectWaypointName(GpsNameForm& form) {
    return Run<CInvalidWaypointNameDlg>(form, m_showGpsSetup);
}

bool CEditorDialogs::ResolveWaypointClash(WaypointClashForm& form) {
    // Replacing deletes the other waypoint, which a dialog further out may still be working on.
    const bool canReplace = std::ranges::count(m_underReview, form.other) == 0;
    // Comes after canReplace, since the next line lists form.other itself. The longer list lasts
    // only for this call. With A and B under review, an inner clash of C with A can't replace A,
    // but one of C with D can replace D.
    const ScopedValue restore(m_underReview, std::vector(m_underReview));
    m_underReview.insert(m_underReview.end(), {form.waypoint, form.other});
    return Run<CWaypointExistsDlg>(form, canReplace);
}

bool CEditorDialogs::EditGpsRouteName(GpsNameForm& form) {
    return Run<CGpsRouteNameDlg>(form, m_showGpsSetup);
}

bool CEditorDialogs::ConfirmMerge(MergeForm& form) { return Run<CConfirmMergeDlg>(form); }

}  // namespace kest
