#pragma once

#include <memory>
#include <optional>

#include "platform/services/clock_timer.h"
#include "shell/frame/frame_feature.h"
#include "transfer/receiver/position_log.h"

namespace kest {

class CGpsLink;

/// The receiver's current position on the map: once, or again and again while tracking.
class CLiveGps final : public CFrameFeature {
public:
    explicit CLiveGps(CMainFrame& frame);
    ~CLiveGps() override;

    bool IsTracking() const { return m_link != nullptr; }
    /// Ends the track, closes the link and stops both timers.
    void StopLiveGps();

    void OnClosing() override { StopLiveGps(); }

    /// They run while tracking shows the position, and while it marks it.
    CClockTimer m_positionTimer;
    CClockTimer m_trackingTimer;

private:
    struct Poll {
        bool mark = false;
        bool withEditor = false;
        /// Marks nothing too near the last waypoint.
        bool checkDistance = false;
        /// Keeps the link open, and reports in the status bar.
        bool fromTimer = false;
    };
    struct Fix {
        CGeoPoint position;
        int64_t time = 0;
    };

    void OnSetupTracking();
    bool AskTrackingSettings();
    void OnTick(const Poll& poll);

    void PollGpsPosition(const Poll& poll);
    bool AcceptReceiver();
    bool OpenLiveLink();
    std::optional<Fix> ReadFix();
    void UseFix(const Fix& fix, const Poll& poll);
    void Trace(CGeoPoint position);
    bool IsNearLastWaypoint(CGeoPoint position) const;
    void Mark(const Fix& fix, bool withEditor);
    void Tell(const Poll& poll, const QString& text, const QString& caption);

    std::unique_ptr<CGpsLink> m_link;
    CPositionLog m_positionLog;
    /// The timers also fire inside the prompts of a poll.
    bool m_polling = false;
};

}  // namespace kest
