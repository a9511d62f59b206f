#pragma once

#include "platform/base/settings.h"

namespace kest {

/// The publisher's web site as texts name it, without a scheme.
inline std::string PublisherWebAddress() {
    return ReadSetting("Web/Publisher", "www.vellora.example");
}

/// Where users send diagnostic files.
inline std::string PublisherSupportAddress() {
    return ReadSetting("Web/SupportEmail", "support@vellora.example");
}

}  // namespace kest
