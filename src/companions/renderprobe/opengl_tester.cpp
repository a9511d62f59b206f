/*
 * Finds the pixel formats of the display and then tries one of them by creating a context. Init()
 * comes first, and the number of a format chosen from its result goes to CreateRenderContext().
 * Each step is logged as it happens, and failures pass through Fail(), which logs and shows them
 * and returns the error code.
 */
#include "companions/renderprobe/opengl_tester.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "companions/renderprobe/probe_log.h"
#include "platform/base/number_text.h"
#include "platform/services/prompts.h"
#include "views/gl/config/gl_display.h"

namespace kest::renderprobe {

FoundFormats COpenGLTester::Init() const {
    // The callbacks log formats while the search is still running, so a crash in the middle leaves
    // those already reported in the log.
    FoundFormats found = FindPixelFormats(
        GetGLDisplay(), {.onHardwareFound = std::bind_front(&CProbeLog::LogHardwareFormat, &m_log),
                         .onScanned = std::bind_front(&CProbeLog::LogScannedFormat, &m_log)});
    if (!found.software.Exists()) found.software.number = -1;
    m_log.LogText(StringPrintf("\n\nHardwarePixelFormat=%d\nSoftwarePixelFormat=%d\n",
                               found.hardware.number, found.software.number));
    m_log.LogText("SUCCESS initializing OpenGL 3D context");
    return found;
}

GLError COpenGLTester::CreateRenderContext(int formatNumber) const {
    if (formatNumber < 1) return Fail(GLError::kChooseFormat);
    m_log.LogText(StringPrintf("\nATTEMPT OpenGL 3D context: SetPixelFormat = %d", formatNumber));
    const std::vector<PixelFormat> formats = GetGLDisplay().GetFormats();
    // Format numbers count from 1: with three formats, 3 uses index 2 and 4 fails here. Zero and
    // the -1 of a missing format were refused above.
    if (formatNumber > std::ssize(formats)) return Fail(GLError::kSetFormat);
    m_log.LogText(StringPrintf("SUCCESS! OpenGL 3D context: SetPixelFormat = %d", formatNumber));
    // The context is a temporary and is gone at the end of this statement; only whether it could
    // be made is kept.
    const bool created = GetGLDisplay().CreateContext(formats[formatNumber - 1]) != nullptr;
    return created ? GLError::kNone : Fail(GLError::kCreateContext);
}

GLError COpenGLTester::Fail(GLError error) const {
    const std::string text = GetGLErrorText(error, "m_nError");
    m_log.LogText(text);
    if (m_log.IsEnabled()) ShowWarning(QString::fromStdString(text), "Renderprobe");
    return error;
}

}  // namespace kest::renderprobe
