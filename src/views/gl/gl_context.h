#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "views/gl/config/gl_error.h"
#include "views/gl/config/pixel_formats.h"

class QOpenGLFramebufferObject;

namespace kest {

struct DriverInfo;
struct OffscreenContext;

/// The 3D view's rendering context. It tells the user about each of its failures, and can be
/// tried again after one.
class CGLContext {
public:
    /// `disable3D` is called when the driver turns out to be of no use.
    explicit CGLContext(std::function<void()> disable3D);
    ~CGLContext();

    /// Empty on a palette display.
    static std::optional<FoundFormats> Probe();
    /// Creates the context, unless it exists, and checks that the driver can draw terrain.
    GLError Create(int formatNumber);
    bool IsCreated() const { return m_context != nullptr; }
    bool MakeCurrent();
    int GetMaxTextureSize() const;

    /// Calls `draw` with the context current on a buffer of `size`, and returns what it drew. The
    /// picture lasts until the next call, and is null when nothing could be drawn.
    const QImage& DrawFrame(QSize size, const std::function<void()>& draw);

    /// An XML description of the display and, once the context exists, of its driver.
    std::string BuildConfigReport() const;

private:
    GLError TryCreate(int formatNumber);
    GLError CheckDriver(const DriverInfo& driver) const;
    void ReportFailure(const QString& reason) const;
    std::string DescribeDriver() const;

    std::function<void()> m_disable3D;
    std::unique_ptr<OffscreenContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_buffer;
    QImage m_frame;
};

}  // namespace kest
