#pragma once

namespace kest::palmbridge {

class CPocketPCApi;

/// Connects, showing "Connecting to Pocket PC..." until the device answers. False when the user
/// cancels; a failure throws CMiscException.
bool ConnectToPocketPC(CPocketPCApi& api);

}  // namespace kest::palmbridge
