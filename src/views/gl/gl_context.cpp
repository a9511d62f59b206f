/*
 * Owns the program's offscreen OpenGL context and draws frames with it into images. Probe finds
 * format numbers without creating a context, and Create takes such a number, makes the context and
 * keeps it only if its driver passes the checks. DrawFrame then draws into a framebuffer object
 * and copies the pixels to an image. The driver's details, stored with the context, also feed the
 * configuration report.
 */
#include "views/gl/gl_context.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include <QOpenGLFramebufferObject>

#include "core/xml/xml_text.h"
#include "nui/image_gl_host.h"
#include "platform/services/prompts.h"
#include "views/gl/config/gl_display.h"

namespace kest {
namespace {

constexpr int kMinDepthBits = 8;
constexpr int kMinTextureSize = 512;

void ShowError(GLError error) {
    // The variable name appears only for a number that the message table lacks.
    ShowWarning(QString::fromStdString(GetGLErrorText(error, "s_nError")), kDefaultCaption);
}

bool IsPaletteDisplay() { return ReadDisplayCaps().colorCount != 0; }
bool IsRgba(const QSurfaceFormat& format) { return format.redBufferSize() > 0; }
// A swap behavior that Qt leaves at its default counts as double buffered too.
bool IsDoubleBuffered(const QSurfaceFormat& format) {
    return format.swapBehavior() != QSurfaceFormat::SingleBuffer;
}

std::string Element(const std::string& name, std::string_view value) {
    return "\n        <" + name + ">" + EscapeXmlText(value) + "</" + name + ">";
}

std::string Element(const std::string& name, int value) {
    // QSurfaceFormat gives -1 for a size that is not set, and the report shows that as 0.
    return Element(name, std::to_string(std::max(value, 0)));
}

}  // namespace

CGLContext::CGLContext(std::function<void()> disable3D) : m_disable3D(std::move(disable3D)) {}

// Members are destroyed after this body, and the framebuffer object needs its context to be
// current to free its OpenGL objects.
CGLContext::~CGLContext() { MakeCurrent(); }

// An empty optional means a palette display, which the user has been told about. A search that
// finds no format still returns a value, with both numbers at 0, and shows no message.
std::optional<FoundFormats> CGLContext::Probe() {
    if (!IsPaletteDisplay()) return FindPixelFormats(GetGLDisplay());
    ShowError(GLError::kPaletteDisplay);
    return std::nullopt;
}

GLError CGLContext::Create(int formatNumber) {
    // With a context in place the number is ignored and the call succeeds. A failed driver check
    // shows two messages: that of ReportFailure first, then the one for the returned error.
    const GLError error = IsCreated() ? GLError::kNone : TryCreate(formatNumber);
    if (error != GLError::kNone) ShowError(error);
    return error;
}

GLError CGLContext::TryCreate(int formatNumber) {
    const std::vector<PixelFormat> formats = GetGLDisplay().GetFormats();
    if (IsPaletteDisplay()) return GLError::kPaletteDisplay;
    if (formatNumber < 1) return GLError::kChooseFormat;
    // Formats are numbered from 1, so with 10 formats 10 is the last valid number, and it reads
    // element 9 below.
    if (formatNumber > std::ssize(formats)) return GLError::kSetFormat;

    auto context = GetGLDisplay().CreateContext(formats[formatNumber - 1]);
    if (!context) return GLError::kCreateContext;
    const GLError error = CheckDriver(context->driver);
    // A context that fails the check is destroyed on return and never reaches m_context.
    if (error == GLError::kNone) m_context = std::move(context);
    return error;
}

// The first failed check decides both the message and the error, so the order matters: missing
// driver texts are reported before any shortage. An unset depth of -1 fails the depth check like
// any small number.
GLError CGLContext::CheckDriver(const DriverInfo& driver) const {
    const struct {
        bool failed;
        GLError error;
        const char* reason;
    } checks[] = {
        {driver.version.empty(), GLError::kNoDriver,
         "OPENGL DRIVER: 3D OpenGL video driver version NOT FOUND."},
        {driver.queriesFailed, GLError::kNoDriver, "OpenGL Driver FAILED."},
        {driver.vendor.empty(), GLError::kNoDriver, "OpenGL GL_VENDOR failed."},
        {driver.renderer.empty(), GLError::kNoDriver, "OpenGL GL_RENDERER failed."},
        {!IsRgba(driver.format), GLError::kNotRgba, "RGBA: NOT in RGBA mode."},
        {!IsDoubleBuffered(driver.format), GLError::kNoDoubleBuffer,
         "BUFFERING: no double buffering."},
        {driver.format.depthBufferSize() < kMinDepthBits, GLError::kTooFewDepthBits,
         "COLOR DEPTH: must be 24 or 32 bits."},
        {driver.maxTextureSize < kMinTextureSize, GLError::kTextureTooSmall,
         "TEXTURE SIZE: too small."},
    };
    for (const auto& check : checks) {
        if (!check.failed) continue;
        ReportFailure(check.reason);
        return check.error;
    }
    return GLError::kNone;
}

void CGLContext::ReportFailure(const QString& reason) const {
    ShowWarning("OpenGLDriver: 3D FAILED!\n" + reason + "\n\n Sorry, Disabling 3D Graphics Mode.",
                kDefaultCaption);
    // The callback must be set, since calling an empty std::function throws.
    m_disable3D();
}

bool CGLContext::MakeCurrent() { return m_context && m_context->MakeCurrent(); }

int CGLContext::GetMaxTextureSize() const {
    return m_context ? m_context->driver.maxTextureSize : 0;
}

// The result refers to m_frame, which the next call overwrites or clears. It is a null image if
// the size is empty, no context can be made current, or the buffer or the image is unusable. The
// buffer and the image are reused while the size stays the same.
const QImage& CGLContext::DrawFrame(QSize size, const std::function<void()>& draw) {
    if (size.isEmpty() || !MakeCurrent()) return m_frame = {};
    if (!m_buffer || m_buffer->size() != size) {
        m_buffer = std::make_unique<QOpenGLFramebufferObject>(
            size, QOpenGLFramebufferObject::CombinedDepthStencil);
    }
    if (m_frame.size() != size) m_frame = QImage(size, QImage::Format_RGBX8888);
    // The image is null when its memory could not be allocated, so this has to come before the
    // pixels are written.
    if (m_frame.isNull() || !m_buffer->bind()) return m_frame = {};

    // The callback runs with the buffer bound and must leave it so, because glReadPixels reads
    // from the bound framebuffer. Nothing here sets the viewport or clears the buffer.
    draw();
    // Four bytes per pixel match the image format, and rows need no padding in either: 101 pixels
    // take 404 bytes in both. If a caller still holds a copy of the last frame, bits() detaches
    // from it first, so that copy keeps its content.
    glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, m_frame.bits());
    // OpenGL delivers the bottom row first, while QImage starts at the top.
    m_frame.mirror();
    return m_frame;
}

// Works without a context too; the report then has only the display's part.
std::string CGLContext::BuildConfigReport() const {
    const DisplayCaps& display = ReadDisplayCaps();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n\n<KEST3DConfiguration>\n"
           "\n    <VideoDriver>" +
           Element("HorizontalPixels", display.width) + Element("VerticalPixels", display.height) +
           Element("BitsPerPixel", display.bitsPerPixel) + "\n    </VideoDriver>\n" +
           (IsCreated() ? DescribeDriver() : "") + "</KEST3DConfiguration>\n\n\n";
}

// Requires a context, which BuildConfigReport checks before the call.
std::string CGLContext::DescribeDriver() const {
    const DriverInfo& driver = m_context->driver;
    const QSurfaceFormat& format = driver.format;
    // Truth values are stored as int, so they appear as 1 or 0; RGBAMode and IndexMode are
    // opposites.
    const std::pair<const char*, int> numbers[] = {
        {"MaximumTextureSize", driver.maxTextureSize},
        {"MaxViewportWidth", driver.maxViewport[0]},
        {"MaxViewportHeight", driver.maxViewport[1]},
        {"RGBAMode", IsRgba(format)},
        {"IndexMode", !IsRgba(format)},
        {"DoubleBuffer", IsDoubleBuffered(format)},
        {"RedBits", format.redBufferSize()},
        {"GreenBits", format.greenBufferSize()},
        {"BlueBits", format.blueBufferSize()},
        {"AlphaBits", format.alphaBufferSize()},
        {"IndexBits", 0},
        {"DepthBits", format.depthBufferSize()},
    };
    std::string text = "\n    <OpenGLDriver>" + Element("VideoCard", driver.vendor) +
                       Element("Render", driver.renderer) + Element("Version", driver.version) +
                       Element("GLUVersion", "not used");
    for (const auto& [name, value] : numbers) text += Element(name, value);
    return text + "\n    </OpenGLDriver>\n\n";
}

}  // namespace kest
