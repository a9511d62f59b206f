#pragma once

#include "storage/storebridge/uda_context.h"

namespace kest::storebridge {

/// Answers for the handheld while there is no link to it.
struct NoHandheld {
    bool RuzActivateStorage(auto...) { return FailWith(kErrorDeviceNotConnected); }
    bool RuzGetProviderCaps(auto...) { return FailWith(kErrorDeviceNotConnected); }
    bool RuzRemoveChildren(auto...) { return FailWith(kErrorDeviceNotConnected); }
    bool RuzLoadFile(auto...) { return FailWith(kErrorDeviceNotConnected); }
};

inline NoHandheld RemoteApi() { return {}; }

}  // namespace kest::storebridge
