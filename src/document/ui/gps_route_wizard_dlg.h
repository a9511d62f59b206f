#pragma once

#include "platform/ui/dialog.h"

namespace kest {

/// Asks how many waypoints to put along a freehand route, where, and under which names.
class CGpsRouteWizardDlg final : public Dialog {
public:
    enum class Method { Shape, Even, EveryUnit };

    /// `everyCount` is how many waypoints one to the mile, or to the kilometre, makes. The caller
    /// holds the answer to `maxWaypoints`.
    CGpsRouteWizardDlg(bool metric, int everyCount, int maxWaypoints);

    int m_nWaypointCount = 0;
    Method m_nMethod = Method::Shape;
    QString m_strPrefix;
};

}  // namespace kest
