#pragma once

#include "devlink/wirelink/socket_io.h"

namespace kest::wirelink {

/// A connection to a host and port. When the other side ends it, its stream is closed once.
class hlvCClient : public SocketIO {
public:
    int32_t Open(const ConnectionDescriptor& descriptor) override;
    bool IsClient() const override { return true; }

private:
    void OnConnectionEnded() override;
};

}  // namespace kest::wirelink
