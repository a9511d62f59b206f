#pragma once

#include "views/side_pane_view_type.h"

namespace kest {

class CKestGroup;
class CKestNote;

/// What the object tree and the GPS list ask of the main window.
class CPaneHost {
public:
    virtual void SetSidePaneView(SidePaneViewType type) = 0;

    virtual void OnNewGpsWaypoint() = 0;
    virtual void OnNewGpsRoute() = 0;
    virtual void OnGpsImport() = 0;
    virtual void OnGpsExport() = 0;

    virtual void PrintNote(CKestNote& note) = 0;
    virtual void PrintNotesOf(CKestGroup& folder) = 0;

protected:
    ~CPaneHost() = default;
};

}  // namespace kest
