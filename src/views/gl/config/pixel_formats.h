#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace kest {

class CGLDisplay;

/// What a format offers, or what is asked of one. The flags are stored in the configuration file.
struct PixelFormat {
    enum Flags {
        kDoubleBuffer = 0x1,
        kStereo = 0x2,
        kDrawToWindow = 0x4,
        kDrawToBitmap = 0x8,
        kSystemDrawing = 0x10,
        kOpenGL = 0x20,
        kGeneric = 0x40,  ///< Drawn in software.
        kNeedsPalette = 0x80,
        kNeedsSystemPalette = 0x100,
        kSwapsLayers = 0x800,
        kAccelerated = 0x1000,
    };
    enum PixelType { kRgba = 0, kColorIndex = 1 };

    /// What a format of the display has besides; a request leaves it all 0. A shift is the place of
    /// the channel's lowest bit in a pixel of the window, 0 for a format without a window.
    struct Buffers {
        bool operator==(const Buffers&) const = default;

        int redBits = 0, redShift = 0, greenBits = 0, greenShift = 0, blueBits = 0, blueShift = 0;
        int alphaBits = 0, alphaShift = 0;
        int accumBits = 0, accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0,
            accumAlphaBits = 0;
        int stencilBits = 0;
        int auxBuffers = 0;
        int visibleMask = 0;  ///< The transparent pixel value of an overlay, else 0.
    };

    bool Has(int flag) const { return (flags & flag) != 0; }
    /// Of red, green and blue: the display's, or for a request what its colour bits suggest.
    std::array<int, 3> GetChannelBits() const {
        if (buffers.redBits > 0) return {buffers.redBits, buffers.greenBits, buffers.blueBits};
        return colorBits >= 24 ? std::array{8, 8, 8} : std::array{5, 6, 5};
    }
    bool operator==(const PixelFormat&) const = default;

    int flags = 0;
    int colorBits = 0;
    int depthBits = 0;
    int pixelType = kRgba;
    Buffers buffers;
};

inline constexpr int kSingleBuffered = PixelFormat::kDrawToWindow | PixelFormat::kOpenGL;
inline constexpr int kDoubleBuffered = kSingleBuffered | PixelFormat::kDoubleBuffer;

/// What we ask for, best first.
inline constexpr PixelFormat kFormatRequests[] = {
    {kDoubleBuffered, 32, 24}, {kDoubleBuffered, 24, 24}, {kSingleBuffered, 24, 24},
    {kDoubleBuffered, 16, 24}, {kSingleBuffered, 16, 24}, {kSingleBuffered, 16, 16},
};

/// A format of the display, and the request that found it.
struct FoundFormat {
    bool Exists() const { return number > 0; }
    bool operator==(const FoundFormat&) const = default;

    int number = 0;  ///< Anything below 1 means none.
    PixelFormat request;
};

struct FoundFormats {
    bool operator==(const FoundFormats&) const = default;

    FoundFormat hardware;
    FoundFormat software;
};

/// Why `format` does not meet `request`; empty when it does.
std::vector<std::string_view> FindShortcomings(const PixelFormat& format,
                                               const PixelFormat& request);

/// For a log of the search.
struct FormatSearchObserver {
    std::function<void(const FoundFormat&)> onHardwareFound;
    /// Each scan for the software format passes all formats of the display.
    std::function<void(int number, const PixelFormat& format, const PixelFormat& request)>
        onScanned;
};

/// Tries the requests in turn until each kind has a format. Whatever the display chooses counts as
/// hardware. Creates no context.
FoundFormats FindPixelFormats(const CGLDisplay& display, const FormatSearchObserver& observer = {});

}  // namespace kest
