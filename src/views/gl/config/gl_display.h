#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/newest_instance.h"
#include "views/gl/config/pixel_formats.h"

namespace kest {

/// What the driver says about a context. A text that it refuses to give is empty.
struct DriverInfo {
    bool queriesFailed = false;
    std::string vendor;
    std::string renderer;
    std::string version;
    int maxTextureSize = 0;
    int maxViewport[2] = {};
    QSurfaceFormat format;
};

/// A rendering context that needs no window. What it draws goes to framebuffer objects, so the
/// program's windows never depend on OpenGL.
struct OffscreenContext {
    bool MakeCurrent() { return context.makeCurrent(&surface); }

    QOffscreenSurface surface;
    QOpenGLContext context;
    DriverInfo driver;
};

/// The pixel formats of the display, numbered from 1. The newest one is in force.
///
/// These are the frame-buffer configurations of the window system as it lists them, on the default
/// driver, and then the same ones once more as Mesa's software renderer draws them. Both programs
/// thus get the same numbers, and no driver is loaded before CreateContext.
class CGLDisplay : public NewestInstance<CGLDisplay> {
public:
    virtual ~CGLDisplay() = default;

    /// Empty on a window system without OpenGL.
    virtual std::vector<PixelFormat> GetFormats() const;
    /// The default driver's format for `request`, or 0.
    int Choose(const PixelFormat& request) const;
    /// A context that has been made current, or null. The driver is chosen once in a process, by
    /// the first call.
    virtual std::unique_ptr<OffscreenContext> CreateContext(const PixelFormat& format) const;
};

const CGLDisplay& GetGLDisplay();

}  // namespace kest
