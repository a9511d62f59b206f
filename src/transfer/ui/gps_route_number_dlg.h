#pragma once

#include "gps/link/gps_host.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Asks under which number a route goes into the receiver. OK changes `form`.
class CGpsRouteNumberDlg final : public Dialog {
public:
    enum Id { kIdNumber = 1026, kIdRouteName, kIdDropShortLegs };

    explicit CGpsRouteNumberDlg(RouteNumberForm& form);
};

}  // namespace kest
