#pragma once

#include "document/objects/kest_group.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Asks which kinds of objects "Delete Contents" takes, and from where.
class CConfirmDeleteDlg final : public Dialog {
public:
    CConfirmDeleteDlg();

    /// The map has no selection rectangle, so that choice is not offered.
    void SetNoSelection();
    /// The ticked boxes, for CKestGroup::DeleteObjectsByType.
    ObjectKinds GetKinds() const;

    bool m_bRoutes = false;
    bool m_bAzimuths = false;
    bool m_bTexts = false;
    bool m_bSymbols = false;
    /// With their folders.
    bool m_bNotes = false;
    /// With the GPS routes.
    bool m_bWaypoints = false;
    RectMode m_nRectMode = RectMode::Everywhere;
};

}  // namespace kest
