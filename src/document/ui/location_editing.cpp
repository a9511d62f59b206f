/*
 * Runs the dialog for a position and, on request, its map levels. The dialog works on its own
 * copies, and EditNoteLocation writes them back after OK, so Cancel leaves the caller's values
 * alone.
 */
#include "document/ui/location_editing.h"

#include "document/kest_doc.h"
#include "document/ui/level_choice.h"
#include "document/ui/location_fields.h"
#include "platform/services/prompts.h"
#include "platform/ui/dialog.h"

namespace kest {
namespace {

class CNoteLocationDlg final : public Dialog {
public:
    CNoteLocationDlg(const QString& caption, CGeoPoint position, const LevelChoice& levels)
        : Dialog(caption), m_location(LocationForm::FromPoint(position)), m_levels(levels) {
        SetContent(Column(
            {Fields(MakeLocationRows(*this, m_location)), m_levels.MakeGroup(*this), kStretch}));
    }

    LocationForm m_location;
    LevelChoice m_levels;
};

void ShowOnMap(CGeoPoint position) {
    // Without an active document there is no region to test against, and the view is asked to show
    // the point directly.
    const CKestDoc* doc = GetActiveDocument();
    if (doc && !doc->GetAppHost().GetRegionBounds().ContainsPoint(position)) {
        ShowWarning(
            "Can't view note location because it is not within the current region's boundary!");
    } else if (CMapViewHost* view = GetMapViewHost()) {
        view->ShowPoint(position);
    }
}

}  // namespace

bool EditNoteLocation(CGeoPoint& position, LevelMask* levels, bool goTo, const QString& caption) {
    if (goTo) ShowOnMap(position);
    CNoteLocationDlg dialog(caption, position, levels ? LevelChoice(*levels) : LevelChoice());
    if (!dialog.DoModal()) return false;
    position = dialog.m_location.ToPoint();
    // A null `levels` made a choice that offers nothing, so the pointer is not followed here.
    // Without an active document the mask likewise stays as it was.
    if (dialog.m_levels.IsOffered()) *levels = dialog.m_levels.ToMask();
    return true;
}

}  // namespace kest
