#pragma once

#include "platform/base/settings.h"

namespace kest {

/// The publisher's web site as texts name it, without a scheme.
inline std::string PublisherWebAddress() {
    return ReadSetting("Web/Publisher", "www.vellora.example");
}

}  // namespace kest
