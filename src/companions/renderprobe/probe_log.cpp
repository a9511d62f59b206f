/*
 * Writes the diagnostic text file, one line at a time. Everything the class composes goes through
 * LogText(), which drops it when the log is disabled, so callers need no check of their own. The
 * exception is LogSystemReport(), which lets another program write to the same file and so checks
 * the mode itself. Nothing is buffered between calls, which keeps the lines and that program's
 * output in order.
 */
#include "companions/renderprobe/probe_log.h"

#include <fcntl.h>

#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/base/number_text.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/unique_fd.h"

namespace kest::renderprobe {
namespace {

constexpr Milliseconds kSystemReportLimit{64000};

// A type that matches neither constant is shown in hexadecimal, so 26 would read "1a  (UNKNOWN)".
std::string DescribePixelType(int type) {
    if (type == PixelFormat::kRgba) return "RGBA";
    return type == PixelFormat::kColorIndex ? "COLOR INDEX" : StringPrintf("%x  (UNKNOWN)", type);
}

}  // namespace

CProbeLog::CProbeLog(Path path, bool enabled) : m_path(std::move(path)), m_enabled(enabled) {
    std::error_code ignored;
    // Done even when the log is disabled, so that no old log is taken for this run's. The error is
    // ignored because a missing file is the normal case.
    remove(m_path, ignored);
}

void CProbeLog::LogText(std::string_view line) const {
    // The stream lives for this one statement, so the line is handed to the system and the file
    // closed before the caller goes on. Append mode keeps what is already there.
    if (m_enabled) std::ofstream(m_path, std::ios::app) << line << '\n';
}

void CProbeLog::LogHardwareFormat(const FoundFormat& found) const {
    LogText(
        "\n\n <<<<<<<<<< 3D Hardware Accelerated Pixel Format ( ChoosePixelFormat() ) >>>>>>>>>> ");
    // Only the number belongs to the format that was found; the other values are those that were
    // requested.
    const std::pair<const char*, int> values[] = {
        {"PixelFormat", found.number},          {"PixelBufferMode", found.request.flags},
        {"PixelType", found.request.pixelType}, {"ColorBits", found.request.colorBits},
        {"DepthBits", found.request.depthBits},
    };
    // Names are padded to 15 characters to line up the equals signs: "PixelBufferMode" fills the
    // width and "DepthBits" gets six spaces.
    for (const auto& [name, value] : values)
        LogText(StringPrintf("    m_nHardware%-15s = %d", name, value));
    LogText("<<<<<<<<<<<<<<<<<<<>>>>>>>>>>>>>>>>>>>>\n");
}

void CProbeLog::LogScannedFormat(int number, const PixelFormat& format,
                                 const PixelFormat& request) const {
    LogText(
        StringPrintf("\nWGL Render Context %d ----------------------------------------", number));
    LogFlags(format);
    LogText("  Pixel Type       : " + DescribePixelType(format.pixelType));
    LogCounts(format);
    // A format without shortcomings gets no such line, so the absence of "SOFTWARE REJECT" means
    // that it met the request.
    for (const std::string_view reason : FindShortcomings(format, request))
        LogText("   SOFTWARE REJECT: " + std::string(reason));
}

void CProbeLog::LogFlags(const PixelFormat& format) const {
    using enum PixelFormat::Flags;
    const bool generic = format.Has(kGeneric);
    // The rows are tested independently and written in this order, so one format can produce many
    // lines. Some rows depend on a flag being absent: without kGeneric, the "!generic" row applies
    // even if kAccelerated is not set.
    const std::pair<bool, const char*> lines[] = {
        {format.Has(kDrawToWindow), "    Draw to Window or Device "},
        {format.Has(kDrawToBitmap), "    Draw to Memory Bitmap "},
        {format.Has(kSystemDrawing), "    GDI Drawing "},
        {format.Has(kSystemDrawing) && generic, "    NOT DoubleBuffered "},
        {format.Has(kOpenGL), "    OpenGL "},
        {format.Has(kAccelerated), "    Accelerated Device Driver "},
        {!format.Has(kAccelerated) && generic, "    Generic Implementation Only "},
        {generic, "    GDI Software Driver (Generic Implementation) "},
        {!generic, "    Accelerated Device Driver "},
        {format.Has(kNeedsPalette), " Palette required "},
        {format.Has(kNeedsSystemPalette), " System Palette required "},
        {format.Has(kDoubleBuffer), " Double Buffered "},
        {format.Has(kStereo), " Stereo "},
        {format.Has(kSwapsLayers), " Swap Layer Buffers "},
    };
    LogText(StringPrintf("  Flags            : 0x%x ", format.flags));
    for (const auto& [applies, line] : lines) {
        if (applies) LogText(line);
    }
}

void CProbeLog::LogCounts(const PixelFormat& format) const {
    const PixelFormat::Buffers& b = format.buffers;
    const std::pair<const char*, int> counts[] = {
        {"Color Bits", format.colorBits},
        {"Red Bits", b.redBits},
        {"Red Shift", b.redShift},
        {"Green Bits", b.greenBits},
        {"Green Shift", b.greenShift},
        {"Blue Bits", b.blueBits},
        {"Blue Shift", b.blueShift},
        {"Alpha Bits", b.alphaBits},
        {"Alpha Shift", b.alphaShift},
        {"Accum Bits", b.accumBits},
        {"Accum Red Bits", b.accumRedBits},
        {"Accum Green Bits", b.accumGreenBits},
        {"Accum Blue Bits", b.accumBlueBits},
        {"Accum Alpha Bits", b.accumAlphaBits},
        {"Depth Bits", format.depthBits},
        {"Stencil Bits", b.stencilBits},
        {"Aux Buffers", b.auxBuffers},
    };
    for (const auto& [label, count] : counts) LogText(StringPrintf("  %-16s : %d", label, count));
    // Kept out of the table because the mask is printed in hexadecimal: 255 appears as "ff".
    LogText(StringPrintf("  %-16s : %x", "Visible Mask", b.visibleMask));
}

void CProbeLog::LogSystemReport() const {
    // An empty path stands for both reasons to skip the report: the log is disabled, or the tool
    // was not found.
    const Path tool = m_enabled ? FindSystemProgram("glxinfo") : Path();
    if (tool.empty()) return;
    // O_APPEND puts the tool's output after the lines logged so far. O_CLOEXEC keeps this
    // descriptor from leaking into the child, which gets its output through outputFd instead.
    const UniqueFd file(open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    ChildProcess process;
    if (!file || !process.Start(tool, {}, {.outputFd = file.Get()})) return;
    // Waits at most 64 seconds, so a tool that hangs cannot hold up the probe for good. The
    // closing line is written whether or not it ended in time.
    process.Wait(kSystemReportLimit);
    LogText("\n\n//--------------------- end: dxdiag -----------------");
}

}  // namespace kest::renderprobe
