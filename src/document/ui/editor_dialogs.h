#pragma once

#include <functional>
#include <vector>

#include "document/document_dialogs.h"

namespace kest {

/// The document's dialogs about waypoints, GPS routes and merging, as windows. The application
/// holds one, adding the region chooser and the question about caching maps.
class CEditorDialogs : public CDocumentDialogs {
public:
    bool EditWaypoint(WaypointForm& form) override;
    bool CorrectWaypointName(GpsNameForm& form) override;
    bool ResolveWaypointClash(WaypointClashForm& form) override;
    bool EditGpsRouteName(GpsNameForm& form) override;
    bool ConfirmMerge(MergeForm& form) override;

    /// Runs the preferences at the receiver's page. While it is empty, "Change GPS Setup..." is
    /// disabled.
    std::function<void()> m_showGpsSetup;

private:
    /// The waypoints of the name clashes that are open, one inside the other.
    std::vector<const CKestWaypoint*> m_underReview;
};

}  // namespace kest
