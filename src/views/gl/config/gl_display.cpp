/*
 * Numbers the pixel formats, finds one that meets a request and creates an offscreen OpenGL
 * context for it. The list holds the window system's formats, followed by a copy of each that is
 * marked as drawn in software. That mark is what later makes CreateContext set the driver's
 * environment variables around the creation, so a format from the list carries its renderer with
 * it.
 */
#include "views/gl/config/gl_display.h"

#include "views/gl/config/display_formats.h"

namespace kest {
namespace {

/// Sets a variable for the driver that is about to load, and keeps it from programs started later.
class DriverVariable {
public:
    // The old value is read in the initialiser list, before the body overwrites it. Only the
    // pointer to the name is kept, so the name must outlive the object, as a literal does.
    DriverVariable(const char* name, const char* value) : m_name(name), m_previous(qgetenv(name)) {
        qputenv(name, value);
    }
    DriverVariable(const DriverVariable&) = delete;
    DriverVariable& operator=(const DriverVariable&) = delete;
    // A null array means that the variable was not set before, so it is removed again and not left
    // behind empty.
    ~DriverVariable() { m_previous.isNull() ? qunsetenv(m_name) : qputenv(m_name, m_previous); }

private:
    const char* m_name;
    QByteArray m_previous;
};

// These values are only a request: the driver may give something else, which is why QueryDriver
// reads the format back from the context.
QSurfaceFormat ToSurfaceFormat(const PixelFormat& format) {
    const auto [red, green, blue] = format.GetChannelBits();
    QSurfaceFormat result;
    result.setRenderableType(QSurfaceFormat::OpenGL);
    result.setProfile(QSurfaceFormat::CompatibilityProfile);
    result.setRedBufferSize(red);
    result.setGreenBufferSize(green);
    result.setBlueBufferSize(blue);
    result.setDepthBufferSize(format.depthBits);
    result.setSwapBehavior(format.Has(PixelFormat::kDoubleBuffer) ? QSurfaceFormat::DoubleBuffer
                                                                  : QSurfaceFormat::SingleBuffer);
    return result;
}

std::string GetDriverText(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text ? reinterpret_cast<const char*>(text) : "";
}

DriverInfo QueryDriver(const QOpenGLContext& context) {
    DriverInfo driver{.vendor = GetDriverText(GL_VENDOR),
                      .renderer = GetDriverText(GL_RENDERER),
                      .version = GetDriverText(GL_VERSION),
                      .format = context.format()};
    glGetError();  // Forgets what the creation may have left.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driver.maxTextureSize);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, driver.maxViewport);
    // OpenGL holds an error until it is read, so one check covers both queries above.
    driver.queriesFailed = glGetError() != GL_NO_ERROR;
    return driver;
}

// The order matters: the context is created first, the surface takes the format the context really
// got, and the driver is queried only once the context is current on that surface. Null if any
// step fails or if the driver offers only OpenGL ES.
std::unique_ptr<OffscreenContext> CreateOnLoadedDriver(const PixelFormat& format) {
    auto result = std::make_unique<OffscreenContext>();
    result->context.setFormat(ToSurfaceFormat(format));
    if (!result->context.create() || result->context.isOpenGLES()) return nullptr;
    result->surface.setFormat(result->context.format());
    result->surface.create();
    if (!result->MakeCurrent()) return nullptr;
    result->driver = QueryDriver(result->context);
    return result;
}

}  // namespace

std::vector<PixelFormat> CGLDisplay::GetFormats() const {
    // The window system's list does not change while the program runs.
    static const std::vector<PixelFormat> formats = [] {
        std::vector<PixelFormat> all = QueryDisplayFormats();
        // Taken before the loop, because the list grows inside it. With 3 formats of the window
        // system, numbers 4 to 6 are the software copies of 1 to 3.
        const size_t own = all.size();
        for (size_t i = 0; i < own; ++i) {
            PixelFormat drawnInSoftware = all[i];
            drawnInSoftware.flags |= PixelFormat::kGeneric;
            all.push_back(drawnInSoftware);
        }
        return all;
    }();
    return formats;
}

// Gives the first format in list order that lacks nothing requested, and 0 if there is none. The
// number counts from 1 and includes the software formats that are passed over, so it is always the
// index in GetFormats plus one.
int CGLDisplay::Choose(const PixelFormat& request) const {
    int number = 0;
    for (const PixelFormat& format : GetFormats()) {
        ++number;
        if (!format.Has(PixelFormat::kGeneric) && FindShortcomings(format, request).empty())
            return number;
    }
    return 0;
}

std::unique_ptr<OffscreenContext> CGLDisplay::CreateContext(const PixelFormat& format) const {
    if (!format.Has(PixelFormat::kGeneric)) return CreateOnLoadedDriver(format);
    // Both variables must stay set until the context has been created. They are put back when the
    // function returns, whether or not that succeeded.
    const DriverVariable vendor("__GLX_VENDOR_LIBRARY_NAME", "mesa");
    const DriverVariable software("LIBGL_ALWAYS_SOFTWARE", "1");
    return CreateOnLoadedDriver(format);
}

const CGLDisplay& GetGLDisplay() {
    // Asked anew at each call, so the answer can change while the program runs. The static display
    // is made only when it is first needed.
    if (const CGLDisplay* display = CGLDisplay::Newest()) return *display;
    static const CGLDisplay system;
    return system;
}

}  // namespace kest
