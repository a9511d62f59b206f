/*
 * Searches the display's pixel formats for one hardware and one software format. Each request of
 * kFormatRequests is tried in order, so an earlier request wins over a later one, and the two
 * kinds may end up with different requests. For hardware the display itself chooses; for software
 * its list is scanned and checked against the rules here.
 */
#include "views/gl/config/pixel_formats.h"

#include <utility>

#include "views/gl/config/gl_display.h"

namespace kest {
namespace {

FoundFormat ScanForSoftware(const CGLDisplay& display, const PixelFormat& request,
                            const FormatSearchObserver& observer) {
    FoundFormat found;
    int number = 0;
    for (const PixelFormat& format : display.GetFormats()) {
        ++number;
        // The scan goes on after a match, because the observer is to see every format of the list.
        if (observer.onScanned) observer.onScanned(number, format, request);
        if (!found.Exists() && format.Has(PixelFormat::kGeneric) &&
            FindShortcomings(format, request).empty())
            found = {number, request};
    }
    return found;
}

}  // namespace

std::vector<std::string_view> FindShortcomings(const PixelFormat& format,
                                               const PixelFormat& request) {
    // The texts come out in this order. Double buffering is demanded only if the request has it,
    // so a double-buffered format also meets a single-buffered request. A format with 24 colour
    // bits fails the 32-bit request but can meet the next one.
    const std::pair<bool, std::string_view> rules[] = {
        {format.Has(PixelFormat::kDrawToWindow), "No Draw To Window."},
        {format.Has(PixelFormat::kOpenGL), "No OpenGL support."},
        {format.pixelType == PixelFormat::kRgba, "Not using RGBA mode."},
        {format.Has(PixelFormat::kDoubleBuffer) || !request.Has(PixelFormat::kDoubleBuffer),
         "Not Double Buffered."},
        {format.colorBits >= request.colorBits, "Color Bits too shallow."},
        {format.depthBits >= request.depthBits, "Depth Bits too shallow."},
    };
    std::vector<std::string_view> shortcomings;
    for (const auto& [met, text] : rules) {
        if (!met) shortcomings.push_back(text);
    }
    return shortcomings;
}

FoundFormats FindPixelFormats(const CGLDisplay& display, const FormatSearchObserver& observer) {
    FoundFormats found;
    for (const PixelFormat& request : kFormatRequests) {
        // Once hardware is found, 0 stands in for the choice and the display is not asked again.
        if (const int chosen = found.hardware.Exists() ? 0 : display.Choose(request); chosen > 0) {
            found.hardware = {chosen, request};
            if (observer.onHardwareFound) observer.onHardwareFound(found.hardware);
        }
        if (!found.software.Exists()) found.software = ScanForSoftware(display, request, observer);
    }
    return found;
}

}  // namespace kest
