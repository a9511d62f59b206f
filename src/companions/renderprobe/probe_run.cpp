/*
 * Works out which OpenGL format to use and records the outcome in a configuration file. RunProbe()
 * deletes the old result, sets up the log and calls Probe(), which writes the file before it tries
 * a context and again if that succeeds. What is on disk afterwards therefore tells how far the run
 * got: no file, an attempt, or a working setup. Diagnostic mode adds the log and message boxes
 * around the same steps.
 */
#include "companions/renderprobe/probe_run.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "companions/renderprobe/opengl_tester.h"
#include "companions/renderprobe/probe_log.h"
#include "platform/base/ascii.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/publisher.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "views/gl/config/config_file.h"
#include "views/gl/config/video_card.h"

namespace kest::renderprobe {
namespace {

// Matches "test" anywhere and in any case, so "-Test" and "/TESTING" both count, but so would a
// word such as "latest".
bool AsksForDiagnostic(const std::string& argument) {
    return AsciiUpper(argument).find("TEST") != std::string::npos;
}

void WriteConfigFile(const Path& path, const GLConfig& config, const CProbeLog& log) {
    if (!WriteOpenRenderprobe(path, config)) return log.LogText("FAILED to write " + path.string());
    log.LogText("\n--------------- WRITE OpenRenderprobe.ksp ---------------");
    log.LogText(FormatGLConfig(config, "\n"));
    log.LogText("---------------------------------------------------------");
}

void Probe(const Path& resultPath, const CProbeLog& log) {
    const COpenGLTester tester(log);
    // Scanning the formats is part of this initialization, so Init() has written its log lines
    // before ChooseBest() is called. A card that cannot be described gets the marker for a missing
    // value.
    GLConfig config{.cardDescription = DescribeVideoCard().value_or(config3d::kMissingValue),
                    .driverVersion = config3d::kMissingValue,
                    .formats = tester.Init()};
    if (!config.ChooseBest()) {
        // No configuration file exists at this point, since RunProbe() removed the old one and
        // nothing has been written yet.
        return log.LogText(
            "Sorry, OpenGL 3D Graphics fails on your video card. KEST! 3D mode is not available.");
    }

    // If the driver crashes now, "ATTEMPT" is what stays.
    WriteConfigFile(resultPath, config, log);
    if (tester.CreateRenderContext(config.chosenFormat) == GLError::kNone) {
        // Only the status changes; the second write replaces the attempt with the same
        // configuration marked as working. If the context fails, the attempt stays on disk.
        config.status = GLStatus::kWorking;
        WriteConfigFile(resultPath, config, log);
    } else if (config.renderer == RendererType::kHardware) {
        log.LogText(kHardwareFailedText);
    } else {
        log.LogText(
            "Sorry, OpenGL 3D Graphics fails on your video card. KEST! 3D Mode is not available.");
    }
}

}  // namespace

void RunProbe(const Arguments& arguments) {
    const bool diagnostic = std::ranges::any_of(arguments, AsksForDiagnostic);
    if (diagnostic) {
        ShowWarning(
            "Please wait at least 2 minutes for the OpenGL 3D Diagnostic to complete.\n"
            "The OpenGL 3D diagnostic runs silently in the background.\n"
            "A message box will pop up when diagnostics have been completed.\n\nThank You.",
            "Vellora Maps OpenGL 3D Diagnostic");
    }
    const Path resultPath = GLConfigPath();
    // The log takes the result file's name with the extension ".log", but lies in the user's state
    // folder.
    const CProbeLog log(
        UserFile(UserStateFolder(), Path(resultPath.filename()).replace_extension(".log").native()),
        diagnostic);
    std::error_code ignored;
    // A result left from an earlier run would otherwise look like the outcome of this one if the
    // probe crashed or found no format.
    remove(resultPath, ignored);

    // Runs before Probe(), so the driver report is already in the log if creating the context
    // brings the process down.
    log.LogSystemReport();
    Probe(resultPath, log);

    if (diagnostic) {
        ShowMessage(QString("Please email the following OpenGL diagnostics files to:   %1\n\n"
                            "    %2\n    %3\n\n"
                            "These text files contain only computer configuration and diagnostic "
                            "data;\nthey do not contain any personal information.\n\nThank You.")
                        .arg(QString::fromStdString(PublisherSupportAddress()),
                             FromPath(resultPath), FromPath(log.GetPath())),
                    "Vellora Maps OpenGL 3D Diagnostic: completed.");
    }
}

}  // namespace kest::renderprobe
