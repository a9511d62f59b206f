#pragma once

#include <string_view>

#include "platform/base/types.h"
#include "views/gl/config/pixel_formats.h"

namespace kest::renderprobe {

/// The log of diagnostic mode; outside that mode it does nothing. Each line goes to the file at
/// once, so that a crash in the driver loses none.
class CProbeLog {
public:
    /// Deletes the log of an earlier run in either mode.
    CProbeLog(Path path, bool enabled);

    bool IsEnabled() const { return m_enabled; }
    const Path& GetPath() const { return m_path; }

    void LogText(std::string_view line) const;
    void LogHardwareFormat(const FoundFormat& found) const;
    /// Describes a format, and says why it does not meet `request`.
    void LogScannedFormat(int number, const PixelFormat& format, const PixelFormat& request) const;
    /// Adds the system's own report on its OpenGL drivers, if the tool for that is installed.
    void LogSystemReport() const;

private:
    void LogFlags(const PixelFormat& format) const;
    void LogCounts(const PixelFormat& format) const;

    Path m_path;
    bool m_enabled;
};

}  // namespace kest::renderprobe
