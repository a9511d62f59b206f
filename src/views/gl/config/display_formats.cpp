/*
 * Lists the frame-buffer configurations of the display and translates them into PixelFormat. Under
 * X11 the list comes from the GLX protocol, or from EGL if that query fails; under Wayland it
 * comes from EGL. FromGlxConfig and FromEglConfig set the same flags and sizes from their own
 * attributes, so callers can treat both sources alike, though only GLX fills in shifts,
 * accumulation and auxiliary buffers.
 */
#include "views/gl/config/display_formats.h"

#include <GL/glxtokens.h>
#include <xcb/glx.h>

#include <QGuiApplication>
#include <algorithm>
#include <bit>
#include <memory>
#include <optional>
#include <utility>

// Keeps the X headers, and their macros, out.
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace kest {
namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they go back through free
// and not delete.
template <class Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The position of the lowest set bit: 0x00FF0000 gives 16. An empty mask is handled apart, because
// countr_zero would answer 32 for it.
int ShiftOf(uint32_t mask) { return mask == 0 ? 0 : std::countr_zero(mask); }

// Collects the masks of all visuals of one screen by their id. The iterators walk data that
// belongs to the connection, so the values are copied into the map. A screen number past the last
// screen gives an empty map.
std::map<uint32_t, VisualMasks> ReadVisuals(xcb_connection_t* connection, int screenNumber) {
    std::map<uint32_t, VisualMasks> visuals;
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
    if (screen.rem == 0) return visuals;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem > 0;
         xcb_depth_next(&depth)) {
        for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0;
             xcb_visualtype_next(&visual)) {
            const xcb_visualtype_t& v = *visual.data;
            // The depth is kept by the enclosing list and not by the visual itself, so it is
            // joined to the masks here.
            visuals[v.visual_id] = {v.red_mask, v.green_mask, v.blue_mask, depth.data->depth};
        }
    }
    return visuals;
}

/// Empty when the server has no GLX.
std::optional<std::vector<PixelFormat>> QueryGlxFormats() {
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, so failure shows only in the error check
    // below, and the object must be disconnected in either case. It also writes the number of the
    // default screen, which the later requests need.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screenNumber), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get())) return std::nullopt;
    const XcbReply<xcb_glx_get_fb_configs_reply_t> reply(
        xcb_glx_get_fb_configs_reply(
            connection.get(), xcb_glx_get_fb_configs(connection.get(), screenNumber), nullptr),
        &std::free);
    if (!reply) return std::nullopt;

    const std::map<uint32_t, VisualMasks> visuals = ReadVisuals(connection.get(), screenNumber);
    const uint32_t* properties = xcb_glx_get_fb_configs_property_list(reply.get());
    const size_t pairs = reply->num_properties;
    // The reply is one flat array: for each configuration, `pairs` times an attribute and its
    // value. A list shorter than its own counts promise is refused, because the loops below rely
    // on those counts alone.
    if (static_cast<size_t>(xcb_glx_get_fb_configs_property_list_length(reply.get())) <
        2 * pairs * reply->num_FB_configs)
        return std::nullopt;
    std::vector<PixelFormat> formats;
    for (size_t i = 0; i < reply->num_FB_configs; ++i) {
        GlxConfig config;
        for (size_t k = 0; k < pairs; ++k) {
            // With 3 pairs to a configuration, pair 1 of configuration 2 starts at 2 * (2 * 3 + 1)
            // = 14.
            const uint32_t* pair = properties + 2 * (i * pairs + k);
            config.emplace(pair[0], pair[1]);
        }
        // A configuration without this attribute reads as id 0, which no visual has, so it is
        // passed on with a null visual.
        const auto visual = visuals.find(config[GLX_VISUAL_ID]);
        formats.push_back(
            FromGlxConfig(config, visual == visuals.end() ? nullptr : &visual->second));
    }
    return formats;
}

PixelFormat FromEglConfig(EGLDisplay display, EGLConfig config) {
    // An attribute that cannot be queried counts as 0, so it sets no flag and adds no bits.
    const auto get = [&](EGLint attribute) {
        EGLint value = 0;
        return eglGetConfigAttrib(display, config, attribute, &value) ? value : 0;
    };
    const EGLint surfaces = get(EGL_SURFACE_TYPE);
    PixelFormat format;
    // A window surface of EGL always has a back buffer.
    if (surfaces & EGL_WINDOW_BIT)
        format.flags |= PixelFormat::kDrawToWindow | PixelFormat::kDoubleBuffer;
    if (surfaces & EGL_PIXMAP_BIT) format.flags |= PixelFormat::kDrawToBitmap;
    if (get(EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) format.flags |= PixelFormat::kOpenGL;
    if (get(EGL_CONFIG_CAVEAT) == EGL_SLOW_CONFIG) format.flags |= PixelFormat::kGeneric;
    format.pixelType = get(EGL_COLOR_BUFFER_TYPE) == EGL_RGB_BUFFER ? PixelFormat::kRgba
                                                                    : PixelFormat::kColorIndex;
    format.colorBits = get(EGL_BUFFER_SIZE);
    format.depthBits = get(EGL_DEPTH_SIZE);
    format.buffers = {.redBits = get(EGL_RED_SIZE),
                      .greenBits = get(EGL_GREEN_SIZE),
                      .blueBits = get(EGL_BLUE_SIZE),
                      .alphaBits = get(EGL_ALPHA_SIZE),
                      .stencilBits = get(EGL_STENCIL_SIZE)};
    return format;
}

// Empty when the platform has no display or it cannot be initialised. EGL is asked twice, first
// for the number of configurations and then for their handles, and the list is cut to what the
// second call reports.
std::vector<PixelFormat> QueryEglFormats(EGLenum platform) {
    const EGLDisplay display = eglGetPlatformDisplay(platform, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return {};
    EGLint count = 0;
    std::vector<EGLConfig> configs;
    if (eglGetConfigs(display, nullptr, 0, &count) && count > 0) {
        configs.resize(count);
        eglGetConfigs(display, configs.data(), count, &count);
        configs.resize(std::max(count, 0));
    }
    std::vector<PixelFormat> formats;
    // Must come before eglTerminate, since the handles are of use only while the display is
    // initialised.
    for (EGLConfig config : configs) formats.push_back(FromEglConfig(display, config));
    eglTerminate(display);
    return formats;
}

}  // namespace

PixelFormat FromGlxConfig(const GlxConfig& config, const VisualMasks* visual) {
    // An attribute that the server did not list counts as 0, so a sparse configuration is still
    // translated.
    const auto get = [&](uint32_t attribute) {
        const auto found = config.find(attribute);
        return found == config.end() ? 0 : static_cast<int>(found->second);
    };
    const int drawables = get(GLX_DRAWABLE_TYPE);
    const int renderTypes = get(GLX_RENDER_TYPE);
    // A configuration can draw to a window only if it also has a visual to create that window
    // with, so the window bit alone is not enough.
    const std::pair<bool, int> flags[] = {
        {(drawables & GLX_WINDOW_BIT) && visual, PixelFormat::kDrawToWindow},
        {(drawables & GLX_PIXMAP_BIT) != 0, PixelFormat::kDrawToBitmap},
        {(renderTypes & (GLX_RGBA_BIT | GLX_COLOR_INDEX_BIT)) != 0, PixelFormat::kOpenGL},
        {get(GLX_DOUBLEBUFFER) != 0, PixelFormat::kDoubleBuffer},
        {get(GLX_STEREO) != 0, PixelFormat::kStereo},
        {get(GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG, PixelFormat::kGeneric},
    };
    PixelFormat format;
    for (const auto& [applies, flag] : flags) {
        if (applies) format.flags |= flag;
    }
    // A configuration that offers both kinds counts as RGBA.
    format.pixelType = renderTypes & GLX_RGBA_BIT ? PixelFormat::kRgba : PixelFormat::kColorIndex;
    format.colorBits = get(GLX_BUFFER_SIZE);
    format.depthBits = get(GLX_DEPTH_SIZE);

    PixelFormat::Buffers& buffers = format.buffers;
    buffers.redBits = get(GLX_RED_SIZE);
    buffers.greenBits = get(GLX_GREEN_SIZE);
    buffers.blueBits = get(GLX_BLUE_SIZE);
    buffers.alphaBits = get(GLX_ALPHA_SIZE);
    // The shifts come from the masks of the visual; without one they keep their defaults.
    if (visual) {
        buffers.redShift = ShiftOf(visual->red);
        buffers.greenShift = ShiftOf(visual->green);
        buffers.blueShift = ShiftOf(visual->blue);
        // Only a visual of 32 bits keeps the alpha in the pixel, above the colours.
        const uint32_t rest = ~(visual->red | visual->green | visual->blue);
        // With 8 bits for each colour in the low 24, `rest` is 0xFF000000 and the shift 24. At
        // depth 24 the same bits are only padding, so no shift is set.
        if (buffers.alphaBits > 0 && visual->depth == 32) buffers.alphaShift = ShiftOf(rest);
    }
    buffers.accumRedBits = get(GLX_ACCUM_RED_SIZE);
    buffers.accumGreenBits = get(GLX_ACCUM_GREEN_SIZE);
    buffers.accumBlueBits = get(GLX_ACCUM_BLUE_SIZE);
    buffers.accumAlphaBits = get(GLX_ACCUM_ALPHA_SIZE);
    buffers.accumBits = buffers.accumRedBits + buffers.accumGreenBits + buffers.accumBlueBits +
                        buffers.accumAlphaBits;
    buffers.stencilBits = get(GLX_STENCIL_SIZE);
    buffers.auxBuffers = get(GLX_AUX_BUFFERS);
    if (get(GLX_TRANSPARENT_TYPE) == GLX_TRANSPARENT_INDEX)
        buffers.visibleMask = get(GLX_TRANSPARENT_INDEX_VALUE);
    return format;
}

// The running Qt platform decides whom to ask, so the application object must exist first. Any
// other platform, such as offscreen, gives an empty list.
std::vector<PixelFormat> QueryDisplayFormats() {
    const QString platform = QGuiApplication::platformName();
    if (platform == u"xcb") {
        // Only a failed query leads on to EGL; an empty list that GLX did deliver is returned as
        // it is.
        if (std::optional<std::vector<PixelFormat>> formats = QueryGlxFormats()) return *formats;
        return QueryEglFormats(EGL_PLATFORM_X11_KHR);
    }
    if (platform.startsWith(u"wayland")) return QueryEglFormats(EGL_PLATFORM_WAYLAND_KHR);
    return {};
}

}  // namespace kest
