#pragma once

// What the map's editing tools and menus hand on to other windows. Constructing one of these puts
// it in force; while there is none, the commands that need it are disabled.

#include "geo/geo_point.h"
#include "platform/base/newest_instance.h"

namespace kest {

class CKestGpsLeg;
class CKestNote;
class CKestObject;
class CKestRoute;
class CKestWaypoint;

/// The object tree with the note editor and the GPS list. They learn of all other changes as
/// observers of the document.
class CSidePanes : public NewestInstance<CSidePanes> {
public:
    /// Adds an empty note to the selected folder and opens it for typing.
    virtual void AddNoteAt(CGeoPoint point, int level) = 0;
    virtual void SelectNote(CKestNote& note, bool edit) = 0;
    /// The note has been dragged to another place.
    virtual void OnNoteMoved(CKestNote& note) = 0;
    virtual void CutNote(CKestNote& note) = 0;
    virtual void CopyNote(CKestNote& note) = 0;
    /// Asks first.
    virtual void DeleteNote(CKestNote& note) = 0;

    virtual void CutWaypoint(CKestWaypoint& waypoint) = 0;
    virtual void CopyWaypoint(CKestWaypoint& waypoint) = 0;
    /// Asks first: while the list shows a route, whether to take it only out of that.
    virtual void DeleteWaypoint(CKestWaypoint& waypoint) = 0;

protected:
    ~CSidePanes() = default;
};

/// The elevation profile. It samples as the map's present level allows, or says why it cannot.
class CProfileBuilder : public NewestInstance<CProfileBuilder> {
public:
    /// For a freehand route, a direction line or a GPS route.
    virtual void BuildProfile(CKestObject& line) = 0;
    virtual void BuildProfile(const CKestGpsLeg& leg) = 0;

protected:
    ~CProfileBuilder() = default;
};

class CFlyOverPilot : public NewestInstance<CFlyOverPilot> {
public:
    /// Flies along the route, which is by now the map view's fly-over route. Opens the 3D
    /// view if it is closed, and otherwise ends the present flight first.
    virtual void FlyAlong(CKestRoute& route) = 0;

protected:
    ~CFlyOverPilot() = default;
};

class CGpsExporter : public NewestInstance<CGpsExporter> {
public:
    /// Runs the export wizard.
    virtual void OnGpsExport() = 0;

protected:
    ~CGpsExporter() = default;
};

}  // namespace kest
