#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "geo/geo_point.h"
#include "platform/base/newest_instance.h"

namespace kest {

class CKestWaypoint;
struct WaypointForm;

/// What a receiver takes in a name: which characters, and how many.
struct GpsNameLimits {
    QString acceptedChars;
    int maxChars = 0;
};

/// The fields of the dialogs that ask for a name that a receiver will take.
struct GpsNameForm {
    QString name;
    QString acceptedChars;
    int maxChars = 0;
    /// What "Suggest a Name" puts into the name.
    QString suggestion;
    /// Routes only: "Show this editor each time a new route is created".
    bool showEditor = false;
    /// The limits as they stand once the GPS setup has changed, for a receiver whose uploads do
    /// not follow the setup (a Suunto's library); when empty, those of the setup.
    std::function<GpsNameLimits()> limits;
};

/// The fields of the dialog about two waypoints of one name.
struct WaypointClashForm {
    QString name;
    QString suggestion;
    CKestWaypoint* waypoint = nullptr;
    CKestWaypoint* other = nullptr;
    /// Set by "Replace Other Waypoint with This One".
    bool replaceOther = false;
};

/// What an older document brings into a merge, and what the user keeps of it.
struct MergeForm {
    struct Kind {
        int count = 0;
        bool wanted = true;
    };

    Kind routes;
    Kind azimuths;
    Kind texts;
    Kind symbols;
    Kind bookmarks;
};

/// The answer to the question whether to cache nearby maps before a disc is ejected.
struct CacheAnswer {
    bool yes = false;
    bool always = false;
    bool never = false;
};

/// The modal dialogs that the document runs. Each shows its form, writes the user's entries back
/// and returns true for OK. Constructing one makes it the one that GetDocumentDialogs() returns.
/// As it stands, this class answers every dialog with Cancel.
class CDocumentDialogs : public NewestInstance<CDocumentDialogs> {
public:
    virtual ~CDocumentDialogs() = default;

    virtual bool EditWaypoint(WaypointForm& /*form*/) { return false; }
    virtual bool CorrectWaypointName(GpsNameForm& /*form*/) { return false; }
    virtual bool ResolveWaypointClash(WaypointClashForm& /*form*/) { return false; }
    virtual bool EditGpsRouteName(GpsNameForm& /*form*/) { return false; }
    virtual bool ConfirmMerge(MergeForm& /*form*/) { return false; }
    virtual CacheAnswer AskCacheMaps() { return {}; }
    /// The centre of a new map, whichever button closed the region chooser.
    virtual std::optional<CGeoPoint> ChooseRegion() { return std::nullopt; }
};

CDocumentDialogs& GetDocumentDialogs();

}  // namespace kest
