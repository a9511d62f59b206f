#pragma once

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <span>
#include <string>

namespace kest {

/// Sends trace lines to a viewer program of the same user; docs/formats/trace-protocol.md says how.
/// If no viewer runs when the tracer is made, it stays inert and a trace costs one comparison.
/// All tracers share one block of memory without a lock, so trace from one thread at a time.
class VlxTracer {
public:
    /// `replyLimit` is how long a viewer that hangs can hold up each line.
    explicit VlxTracer(const std::string& mappingName = "VlxTracerMM",
                       std::chrono::milliseconds replyLimit = std::chrono::milliseconds(250));
    VlxTracer(const VlxTracer&) = delete;
    VlxTracer& operator=(const VlxTracer&) = delete;
    ~VlxTracer();

    /// Formats as PrintfV does, cuts the line to fit the viewer's memory and waits until it is
    /// read.
    void Trace(int32_t channel, const char* format, ...);
    void TraceV(int32_t channel, const char* format, va_list arguments);

private:
    bool Send(const std::string& socketName, const char* message, int32_t value) const;

    std::span<char> m_view;
    std::string m_broadcastName;
    std::string m_viewerName;
    std::chrono::milliseconds m_replyLimit;
};

}  // namespace kest
