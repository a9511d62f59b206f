#pragma once

#include <QString>
#include <functional>

#include "platform/base/process.h"
#include "views/gl/config/config_file.h"

namespace kest {

class CGLContext;
class CKestApp;

/// Gets the 3D view its context without running into the same crash twice. Some drivers take the
/// program down, so each attempt is noted in the configuration file before it is made: after one
/// that never ended comes the software renderer, and after that a warning.
class CGraphicsChecks {
public:
    /// `app` and `context` must outlive the checks.
    CGraphicsChecks(CKestApp& app, CGLContext& context, std::function<void()> showTips);

    /// Starts Renderprobe in the background if there is no configuration file yet.
    void ProbeOnce();
    /// True when the context exists. Otherwise the user has been told why not, or has declined, or
    /// Renderprobe is needed and missing.
    bool Prepare();
    /// Whether the formats have been looked at in this run.
    bool HasProbed() const { return m_probed; }

    /// A few frames prove the configuration.
    void OnFrameDrawn();
    /// The pane or the program closes in good order, so an attempt under way was no crash.
    void EndAttempt();

private:
    bool Check3DSupport();
    bool ProbeFormats();
    /// Whether the file describes this driver and these formats.
    bool ReadRecord();
    bool FollowRecord();
    bool RunProbe();
    /// False when it was not running.
    bool AwaitProbe();
    bool CreateContext();
    void OfferTips(const QString& problem, const QString& caption);
    void GiveUp();
    void Write3DConfigState(GLStatus status);

    CKestApp& m_app;
    CGLContext& m_context;
    std::function<void()> m_showTips;
    ChildProcess m_probe;

    GLConfig m_config;
    GLConfig m_stored;
    bool m_probed = false;
    bool m_hasRecord = false;
    bool m_startPending = false;
    int m_framesDrawn = 0;
};

}  // namespace kest
