#pragma once

#include <string>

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

inline std::string ProductPage() {
    return ReadSetting("Web/ProductPage", "https://www.vellora.example/kest");
}

/// Where a PDF reader can be had.
inline std::string PdfReaderPage() {
    return ReadSetting("Web/PdfReaderPage", "https://www.vellora.example/kest/pdf-reader");
}

/// The two pages that the 3D troubleshooting tips offer.
inline std::string SystemUpdatePage() {
    return ReadSetting("Web/SystemUpdatePage", "https://www.vellora.example/kest/system-updates");
}
inline std::string HardwareMakersPage() {
    return ReadSetting("Web/HardwareMakersPage", "https://www.vellora.example/kest/video-drivers");
}

}  // namespace kest
