#pragma once

#include <string>
#include <string_view>

namespace kest {

enum class GLError {
    kNone,
    kPaletteDisplay,
    kNoWindow,
    kNoDeviceContext,
    kCreateContext,
    kChooseFormat,
    kSetFormat,
    kNoTimer,
    kNoDriver,
    kNotRgba,
    kNoDoubleBuffer,
    kTooFewDepthBits,
    kTextureTooSmall,
};

/// The message for the user. That of an unknown number ends in `variableName`.
std::string GetGLErrorText(GLError error, std::string_view variableName);

/// Both programs say this when only the software renderer is left to try.
inline constexpr char kHardwareFailedText[] =
    "Sorry, OpenGL 3D Hardware Acceleration fails on your video card. If you try 3D again, KEST! "
    "will attempt the slower SOFTWARE mode, which should work properly.";

}  // namespace kest
