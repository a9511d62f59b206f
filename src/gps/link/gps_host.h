#pragma once

#include <QString>
#include <vector>

#include "platform/base/newest_instance.h"
#include "platform/base/types.h"

namespace kest {

class CKestWaypoint;

/// The question "Route Number in GPS Receiver".
struct RouteNumberForm {
    QString routeName;
    /// The proposal, and then the user's choice from 1 to 999.
    int number = 1;
    /// The route has legs that some receivers refuse as too short; only then is `dropShortLegs`
    /// offered.
    bool hasShortLegs = false;
    bool dropShortLegs = true;
};

/// What the links need of the windows. The newest one is in force. As it stands, this class is the
/// host of a program without any: nothing is selected and every question is cancelled.
class CGpsHost : public NewestInstance<CGpsHost> {
public:
    virtual ~CGpsHost() = default;

    /// The waypoints selected in the GPS list, in its order.
    virtual std::vector<CKestWaypoint*> GetSelectedWaypoints() const { return {}; }
    /// True for OK.
    virtual bool AskRouteNumber(RouteNumberForm& /*form*/) { return false; }
    virtual void OpenPdfFile(const Path& /*file*/) {}
};

CGpsHost& GetGpsHost();

}  // namespace kest
