/*
 * Decides whether the 3D context may be created and with which format, guided by a configuration
 * file that records how earlier attempts ended. Prepare looks up the formats, compares them with
 * the file, follows a matching record or runs Renderprobe, and then creates the context. An
 * attempt status goes to disk before a risky start and is replaced once enough frames are drawn or
 * the view closes in order, so one that is still there at the next start counts as a crash.
 * m_stored is what the file said; m_config is what this run uses and writes.
 */
#include "shell/terrain/graphics_checks.h"

#include <optional>
#include <system_error>
#include <utility>

#include "platform/base/ascii.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/program_names.h"
#include "platform/base/safe_file.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "shell/app/kest_app.h"
#include "views/gl/config/video_card.h"
#include "views/gl/gl_context.h"

namespace kest {
namespace {

constexpr Milliseconds kProbeLimit{7000};
/// Lets the disk settle before a driver may hang the machine.
constexpr Milliseconds kPauseBeforeAttempt{1000};
constexpr int kFramesOfProof = 6;

constexpr char kCannotOpenCaption[] = "KEST! 3D Window Cannot Be Opened";

bool AskWarily(const QString& text, const QString& caption, Answer defaultAnswer) {
    return Ask({text, caption, Buttons::YesNo, Icon::Warning, defaultAnswer}) == Answer::Yes;
}

/// Renderprobe writes -1 for a format that it did not find.
bool IsSameFormat(const FoundFormat& a, const FoundFormat& b) {
    return a.number == b.number || (!a.Exists() && !b.Exists());
}

void CopyProgram(const Path& program, const Path& copy) {
    std::error_code ignored;
    // The permissions are carried over so that the copy can be executed like the program itself; a
    // failure to do so is ignored.
    if (SafeCopy(program, copy)) permissions(copy, status(program, ignored).permissions(), ignored);
}

}  // namespace

CGraphicsChecks::CGraphicsChecks(CKestApp& app, CGLContext& context, std::function<void()> showTips)
    : m_app(app), m_context(context), m_showTips(std::move(showTips)) {}

void CGraphicsChecks::ProbeOnce() {
    if (FileExists(GLConfigPath())) return;
    const Path probe = FindProgram(kRenderprobeProgram);
    if (!probe.empty()) m_probe.Start(probe);
}

bool CGraphicsChecks::Prepare() {
    // A context that exists ends the checks here, so opening the view again neither probes nor
    // asks.
    if (m_app.Is3DEnabled()) return m_context.IsCreated() || (Check3DSupport() && CreateContext());
    ShowWarning(
        "Sorry, OpenGL 3D Graphics is currently disabled.\n\n"
        "Please quit and re-run KEST! to turn on 3D.",
        kCannotOpenCaption);
    return false;
}

bool CGraphicsChecks::Check3DSupport() {
    if (!ProbeFormats()) {
        GiveUp();
        return false;
    }
    // While the probe runs, its own "ATTEMPT" would pass for a crash.
    const bool justProbed = AwaitProbe();
    // A probe that has just been waited for is not run a second time, even if its record does not
    // match.
    if (!ReadRecord() && !justProbed) {
        if (!RunProbe()) return false;
        ReadRecord();
    }
    if (m_hasRecord) return FollowRecord();
    return AskWarily(
        "KEST! could not find OpenGL 3D information for your video card.\n\n"
        "Would you like to try anyway?",
        "KEST! 3D Mode is Untested - Proceed Anyway?", Answer::Yes);
}

bool CGraphicsChecks::ProbeFormats() {
    m_probed = true;
    m_config.cardDescription = DescribeVideoCard().value_or(config3d::kUnknownHardware);
    m_config.driverVersion = config3d::kUnknownHardware;
    m_config.formats = CGLContext::Probe().value_or(FoundFormats());
    return m_config.ChooseBest();
}

bool CGraphicsChecks::ReadRecord() {
    const std::optional<GLConfig> stored = ReadOpenRenderprobe(GLConfigPath());
    // m_stored is replaced even when the record does not match, because RunProbe and CreateContext
    // still look at its status.
    m_stored = stored.value_or(GLConfig());
    if (stored) m_config.fileVersion = stored->fileVersion;
    m_hasRecord = EqualsNoCase(m_stored.driverVersion, m_config.driverVersion) &&
                  IsSameFormat(m_stored.formats.hardware, m_config.formats.hardware) &&
                  IsSameFormat(m_stored.formats.software, m_config.formats.software);
    return m_hasRecord;
}

bool CGraphicsChecks::FollowRecord() {
    if (m_stored.status != GLStatus::kAttempt) {
        m_config.Choose(m_stored.renderer);
        // The exact format is taken over only when drawn frames have proven it; otherwise the one
        // that Choose picked stays.
        if (m_stored.status == GLStatus::kKestWorking)
            m_config.chosenFormat = m_stored.chosenFormat;
        return true;
    }
    // After a crash with hardware, software is tried, and that attempt is noted as well. If it
    // crashes too, the next run reads an attempt with the software renderer, skips this branch and
    // reaches the warning below.
    if (m_stored.renderer != RendererType::kSoftware && m_config.formats.software.Exists()) {
        m_config.Choose(RendererType::kSoftware);
        Write3DConfigState(GLStatus::kAttempt);
        return true;
    }
    return AskWarily(
        "OpenGL 3D Graphics has been failing with the currently installed video card and driver."
        "\n\nWould you like to try anyway? This might crash KEST!",
        "Warning: 3D May Crash KEST! - Proceed Anyway?", Answer::No);
}

bool CGraphicsChecks::RunProbe() {
    const Path probe = FindProgram(kRenderprobeProgram);
    if (probe.empty()) return false;
    const Path testCopy = DataFolder() / kRenderprobeTestCopy;
    if (!FileExists(testCopy) || m_stored.status == GLStatus::kWorking)
        CopyProgram(probe, testCopy);
    if (m_probe.Start(probe)) AwaitProbe();
    // True means that the program was found, not that it gave a result; the caller finds that out
    // by reading the file again.
    return true;
}

bool CGraphicsChecks::AwaitProbe() {
    // The empty wait polls: a probe that was not started, or has already ended, gives false at
    // once.
    if (m_probe.Id() < 0 || m_probe.Wait({})) return false;
    const WaitCursor wait;
    // The outcome is dropped on purpose: after 7000 ms the checks go on, even if the probe is
    // still running.
    m_probe.Wait(kProbeLimit);
    return true;
}

bool CGraphicsChecks::CreateContext() {
    // kWorking stands for a close in good order without enough frames, so this start is still
    // noted as an attempt. A record of kKestWorking skips the note and the pause.
    if (m_stored.status == GLStatus::kWorking) {
        const WaitCursor wait;
        Write3DConfigState(GLStatus::kAttempt);
        SleepFor(kPauseBeforeAttempt);
    }
    if (m_context.Create(m_config.chosenFormat) == GLError::kNone) {
        // "ATTEMPT" is on disk: written just now, or by the switch to software (or, when the user
        // proceeds after a warning, left by the crash). A close in good order takes it back.
        m_startPending = m_stored.status == GLStatus::kWorking ||
                         (m_hasRecord && m_stored.status == GLStatus::kAttempt);
        return true;
    }
    // When software fails, no renderer is left and 3D is switched off. When hardware fails without
    // a crash, the attempt on disk makes the next Prepare turn to software, if there is such a
    // format.
    if (m_config.renderer == RendererType::kSoftware) {
        GiveUp();
    } else {
        Write3DConfigState(GLStatus::kAttempt);
        OfferTips(kHardwareFailedText, "OpenGL 3D Hardware Acceleration Failed");
    }
    return false;
}

void CGraphicsChecks::OfferTips(const QString& problem, const QString& caption) {
    if (AskWarily(problem + "\n\nWould you like to see some troubleshooting tips?", caption,
                  Answer::No))
        m_showTips();
}

void CGraphicsChecks::GiveUp() {
    OfferTips("Sorry, OpenGL 3D Graphics fails on your video card. 3D is DISABLED.",
              kCannotOpenCaption);
    m_app.Disable3D();
}

void CGraphicsChecks::OnFrameDrawn() {
    const bool proven = m_hasRecord && m_stored.status == GLStatus::kKestWorking;
    // Calls 1 to 5 return here, the sixth writes the proof, and later ones stop at the equality,
    // so the file is written once. Clearing m_startPending afterwards keeps EndAttempt from
    // lowering the status to kWorking.
    if (proven || m_framesDrawn == kFramesOfProof || ++m_framesDrawn < kFramesOfProof) return;
    Write3DConfigState(GLStatus::kKestWorking);
    m_startPending = false;
}

void CGraphicsChecks::EndAttempt() {
    // The exchange clears the flag, so a second call, as when the feature is destroyed after a
    // close, writes nothing.
    if (std::exchange(m_startPending, false)) Write3DConfigState(GLStatus::kWorking);
}

void CGraphicsChecks::Write3DConfigState(GLStatus status) {
    m_config.status = status;
    // With a data folder that cannot be written, 3D still works; it is only checked each time.
    WriteOpenRenderprobe(GLConfigPath(), m_config);
}

}  // namespace kest
