/*
 * Offers a list of formats that a test can thin out, and wraps the making of contexts in hooks and
 * chosen failures.
 */
#pragma once

#include <functional>

#include "views/gl/config/gl_display.h"

namespace kest::test {

/// The real display while this lives, with fewer formats or a worse driver.
class FakeDisplay final : public CGLDisplay {
public:
    std::vector<PixelFormat> GetFormats() const override { return formats; }

    std::unique_ptr<OffscreenContext> CreateContext(const PixelFormat& format) const override {
        if (beforeContext) beforeContext();
        // The hook above has run even when the context is refused here. Generic formats heed
        // softwareFails, all others hardwareFails.
        if (format.Has(PixelFormat::kGeneric) ? softwareFails : hardwareFails) return nullptr;
        auto context = CGLDisplay::CreateContext(format);
        if (context && adjustDriver) adjustDriver(context->driver);
        return context;
    }

    // True drops the generic formats, false all the others.
    void RemoveFormats(bool generic) {
        std::erase_if(formats, [&](const PixelFormat& format) {
            return format.Has(PixelFormat::kGeneric) == generic;
        });
    }

    // Copied once, when the fake is made.
    std::vector<PixelFormat> formats = CGLDisplay::GetFormats();
    bool hardwareFails = false;
    bool softwareFails = false;
    std::function<void()> beforeContext;
    std::function<void(DriverInfo&)> adjustDriver;
};

}  // namespace kest::test
