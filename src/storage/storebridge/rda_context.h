#pragma once

#include "devlink/farcall/ruz_remote_api.h"
#include "storage/storebridge/uda_context.h"

namespace kest::storebridge {

/// The process's one client of the handheld's storage calls.
farcall::hlvCRuzRemoteAPI& RemoteApi();

/// The back end of volumes on the handheld. Each context holds one open of the shared link.
class hlvCRdaContext : public hlvCUdaContext {
public:
    ~hlvCRdaContext() override { hlvCRdaContext::Close(); }

    bool Load() override;
    bool Connect(const char* linkName);

    bool IsRemote() const override { return true; }
    bool IsConnected() const override { return m_connected; }
    bool Close() override;

private:
    bool m_connected = false;
};

}  // namespace kest::storebridge
