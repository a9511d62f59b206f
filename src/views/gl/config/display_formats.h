#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "views/gl/config/pixel_formats.h"

namespace kest {

/// The colour masks of an X visual.
struct VisualMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    int depth = 0;
};

/// One GLX frame-buffer configuration as the X server lists it, by attribute.
using GlxConfig = std::map<uint32_t, uint32_t>;

/// What a GLX configuration offers. `visual` is that of its window, null when it has none; a
/// configuration that the server calls slow counts as drawn in software.
PixelFormat FromGlxConfig(const GlxConfig& config, const VisualMasks* visual);

/// The frame-buffer configurations of the default screen, in the window system's order: asked of
/// the X server through the GLX protocol, which loads no driver, or through EGL where there is no
/// GLX. Empty on a window system without OpenGL.
std::vector<PixelFormat> QueryDisplayFormats();

}  // namespace kest
