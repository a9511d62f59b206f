/*
 * Checks how OpenGL framebuffer configurations become pixel formats. The first case converts a
 * handmade GLX configuration, the second compares the program's list with what Mesa's GLX client
 * reports for the same X server, and the third takes GLX away from a server and expects usable
 * formats by another way. The second needs a display that offers GLX; the third starts its own.
 */
#include <gtest/gtest.h>

#include <GL/glxtokens.h>

#include "support/virtual_display.h"
#include "views/gl/config/display_formats.h"
#include "views/gl/config/gl_display.h"

// Mesa's own GLX client judges what the X server was asked. Its headers come last, for their
// macros.
#include <GL/glx.h>

namespace kest {
namespace {

TEST(DisplayFormats, AGlxConfigurationTellsWhatItHas) {
    const GlxConfig window = {
        {GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT | GLX_PIXMAP_BIT},
        {GLX_RENDER_TYPE, GLX_RGBA_BIT},
        {GLX_DOUBLEBUFFER, 1},
        {GLX_CONFIG_CAVEAT, GLX_NONE},
        {GLX_BUFFER_SIZE, 32},
        {GLX_RED_SIZE, 8},
        {GLX_GREEN_SIZE, 8},
        {GLX_BLUE_SIZE, 8},
        {GLX_ALPHA_SIZE, 8},
        {GLX_DEPTH_SIZE, 24},
        {GLX_STENCIL_SIZE, 8},
        {GLX_ACCUM_RED_SIZE, 16},
        {GLX_ACCUM_GREEN_SIZE, 16},
        {GLX_ACCUM_BLUE_SIZE, 16},
        {GLX_ACCUM_ALPHA_SIZE, 16},
        {GLX_AUX_BUFFERS, 2},
        {GLX_TRANSPARENT_TYPE, GLX_TRANSPARENT_INDEX},
        {GLX_TRANSPARENT_INDEX_VALUE, 0xF},
    };
    // The shifts come from these masks and not from the configuration: 0xFF0000 starts at bit 16,
    // 0xFF00 at 8 and 0xFF at 0. No mask is given for alpha, whose 8 bits are expected above the
    // colours, at 24.
    const VisualMasks argb{0xFF0000, 0xFF00, 0xFF, 32};
    const PixelFormat format = FromGlxConfig(window, &argb);
    EXPECT_EQ(format.flags, PixelFormat::kDrawToWindow | PixelFormat::kDrawToBitmap |
                                PixelFormat::kOpenGL | PixelFormat::kDoubleBuffer);
    EXPECT_EQ(format.pixelType, PixelFormat::kRgba);
    EXPECT_EQ(format.colorBits, 32);
    EXPECT_EQ(format.depthBits, 24);
    // The accumulation total is the sum of its four channels, 4 × 16 = 64, and the visible mask
    // repeats the transparent index value 0xF.
    EXPECT_EQ(format.buffers, (PixelFormat::Buffers{.redBits = 8,
                                                    .redShift = 16,
                                                    .greenBits = 8,
                                                    .greenShift = 8,
                                                    .blueBits = 8,
                                                    .blueShift = 0,
                                                    .alphaBits = 8,
                                                    .alphaShift = 24,
                                                    .accumBits = 64,
                                                    .accumRedBits = 16,
                                                    .accumGreenBits = 16,
                                                    .accumBlueBits = 16,
                                                    .accumAlphaBits = 16,
                                                    .stencilBits = 8,
                                                    .auxBuffers = 2,
                                                    .visibleMask = 0xF}));

    // Without a visual there is no window to draw to, and a slow one is drawn in software.
    GlxConfig slow = window;
    // Just these two attributes differ from the first configuration. The drawable type still has
    // its window bit, so it is the null visual that must remove kDrawToWindow.
    slow[GLX_CONFIG_CAVEAT] = GLX_SLOW_CONFIG;
    slow[GLX_RENDER_TYPE] = GLX_COLOR_INDEX_BIT;
    const PixelFormat offscreen = FromGlxConfig(slow, nullptr);
    EXPECT_EQ(offscreen.flags, PixelFormat::kDrawToBitmap | PixelFormat::kOpenGL |
                                   PixelFormat::kDoubleBuffer | PixelFormat::kGeneric);
    EXPECT_EQ(offscreen.pixelType, PixelFormat::kColorIndex);
    // With no masks to read there is nothing to derive a shift from, so the shifts stay 0 even
    // though the channel sizes are set.
    EXPECT_EQ(offscreen.buffers.redShift, 0);
    EXPECT_EQ(offscreen.buffers.alphaShift, 0);
}

TEST(DisplayFormats, AreTheServersOnTheDriverAndThenInSoftware) {
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    int count = 0;
    GLXFBConfig* configs = glXGetFBConfigs(x, DefaultScreen(x), &count);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_GT(count, 0);

    const std::vector<PixelFormat> formats = GetGLDisplay().GetFormats();
    // Each configuration appears twice, first in the driver's half and then in the software half,
    // both in the server's order. With 3 configurations, entry 1 and entry 4 describe the same
    // one. The loop indexes up to 2 × count - 1, so a wrong size has to stop the test here.
    ASSERT_EQ(formats.size(), 2u * count);
    const auto attribute = [&](int i, int name) {
        int value = 0;
        glXGetFBConfigAttrib(x, configs[i], name, &value);
        return value;
    };
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // Both halves must agree with the server in sizes and double buffering; they may differ in
        // kGeneric, which is tested after this loop.
        for (const PixelFormat& format : {formats[i], formats[count + i]}) {
            EXPECT_EQ(format.depthBits, attribute(i, GLX_DEPTH_SIZE));
            EXPECT_EQ(format.buffers.stencilBits, attribute(i, GLX_STENCIL_SIZE));
            EXPECT_EQ(format.buffers.alphaBits, attribute(i, GLX_ALPHA_SIZE));
            EXPECT_EQ(format.buffers.accumGreenBits, attribute(i, GLX_ACCUM_GREEN_SIZE));
            EXPECT_EQ(format.buffers.auxBuffers, attribute(i, GLX_AUX_BUFFERS));
            EXPECT_EQ(format.Has(PixelFormat::kDoubleBuffer), attribute(i, GLX_DOUBLEBUFFER) != 0);
        }
        // In the driver's half kGeneric marks just the configurations that the server calls slow,
        // while in the software half it is set on every format.
        EXPECT_EQ(formats[i].Has(PixelFormat::kGeneric),
                  attribute(i, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG);
        EXPECT_TRUE(formats[count + i].Has(PixelFormat::kGeneric));
    }
    // Xlib allocated the array, so XFree releases it, and not free or delete.
    XFree(configs);
    XCloseDisplay(x);
}

TEST(DisplayFormats, AServerWithoutGlxIsAskedThroughEgl) {
    // Comes before XOpenDisplay, since a null name means the server that the DISPLAY variable
    // names at that moment.
    const test::VirtualDisplay withoutGlx({"-extension", "GLX"});
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    int opcode = 0, event = 0, error = 0;
    // Makes sure that the server really lacks GLX; otherwise the formats below could come by the
    // ordinary way and prove nothing.
    EXPECT_FALSE(XQueryExtension(x, "GLX", &opcode, &event, &error));
    XCloseDisplay(x);

    const std::vector<PixelFormat> formats = QueryDisplayFormats();
    // The stencil and the window must belong to one and the same format, which must also meet the
    // second of the program's requests in full. Which format it is, and where it stands in the
    // list, is left open.
    EXPECT_TRUE(std::ranges::any_of(formats, [](const PixelFormat& format) {
        return format.Has(PixelFormat::kDrawToWindow) && format.buffers.stencilBits > 0 &&
               FindShortcomings(format, kFormatRequests[1]).empty();
    }));
}

}  // namespace
}  // namespace kest
