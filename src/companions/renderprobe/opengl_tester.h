#pragma once

#include "views/gl/config/gl_error.h"
#include "views/gl/config/pixel_formats.h"

namespace kest::renderprobe {

class CProbeLog;

/// Asks the display for formats and a context. In diagnostic mode it logs each step and shows its
/// errors.
class COpenGLTester {
public:
    explicit COpenGLTester(const CProbeLog& log) : m_log(log) {}

    /// A software format that was not found has the number -1.
    FoundFormats Init() const;
    /// Creates a context, makes it current and drops it again.
    GLError CreateRenderContext(int formatNumber) const;

private:
    GLError Fail(GLError error) const;

    const CProbeLog& m_log;
};

}  // namespace kest::renderprobe
