/*
 * Offers the ways out of a name clash: type or accept another name, look at either waypoint, or
 * replace the other one. Viewing leaves this dialog open, while replacing ends it and records the
 * decision in m_form for the caller.
 */
#include "document/ui/waypoint_exists_dlg.h"

#include "document/objects/kest_waypoint.h"

namespace kest {
namespace {

// The ids after kIdSuggest count on from it, up to 1044 for kIdViewOther, so their order matters.
enum Id { kIdName = 1027, kIdSuggest = 1041, kIdViewThis, kIdReplace, kIdViewOther };

constexpr int kMaxNameChars = 256;

}  // namespace

CWaypointExistsDlg::CWaypointExistsDlg(const WaypointClashForm& form, bool canReplace)
    : Dialog("KEST! Warning: Waypoint Already Exists!"), m_form(form) {
    SetContent(Column(
        {"A waypoint with this name already exists. Please choose a new name:",
         Row({"Name", Grow(TextEdit(kIdName, m_form.name, kMaxNameChars)),
              Button(kIdSuggest, "Suggest a Name", [this] { Suggest(); })}),
         Group("Or, choose one of the options below:",
               Column({Button(kIdViewThis, "View This Waypoint",
                              [this] { m_form.waypoint->ShowOnMap(); }),
                       Button(kIdReplace, "Replace Other Waypoint with This One",
                              [this] { ReplaceOther(); }),
                       Button(kIdViewOther, "View Properties of Other Waypoint Before Deciding...",
                              [this] { m_form.other->Edit(true); })})),
         kStretch}));
    // The waypoint may be null. Its button is then disabled, which keeps the handler above from
    // using the pointer.
    EnableControls({kIdViewThis}, m_form.waypoint != nullptr);
    EnableControls({kIdReplace}, canReplace);
}

void CWaypointExistsDlg::OnInitDialog() { FocusControl(*Control(kIdName)); }

void CWaypointExistsDlg::Suggest() {
    SetText(kIdName, m_form.suggestion);
    FocusControl(*Control(kIdName));
}

void CWaypointExistsDlg::ReplaceOther() {
    // Accepted alone does not tell the caller that replacing was chosen, so the flag must be set
    // before the dialog ends.
    m_form.replaceOther = true;
    EndDialog(Accepted);
}

}  // namespace kest
