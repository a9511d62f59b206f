#pragma once

#include "platform/base/shared_library.h"
#include "storage/storebridge/uda_context.h"

namespace kest::storebridge {

/// The back end of local volumes: the engine library that lies beside this one.
class hlvCEdbContext : public hlvCUdaContext {
public:
    bool Load() override;

private:
    SharedLibrary m_engine;
};

}  // namespace kest::storebridge
