/*
 * Reads the position from the receiver, once for a menu command or repeatedly from two timers, and
 * shows, marks or traces it on the map. The open link is the tracking state: IsTracking is true
 * just while m_link is set, and StopLiveGps ends link and timers together. Both ways meet in
 * PollGpsPosition, which accepts the receiver, opens or reuses the link, reads a fix and hands it
 * to UseFix. A Poll says what to do with the fix and whether messages go to the status bar or a
 * prompt.
 */
#include "shell/frame/live_gps.h"

#include <cstdint>

#include <QScopedValueRollback>

#include "document/kest_doc.h"
#include "geo/distance.h"
#include "gps/garmin/garmin_drive.h"
#include "gps/link/gps_host.h"
#include "gps/link/link_factory.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "shell/app/kest_app.h"
#include "shell/frame/gps_commands.h"
#include "shell/frame/main_frame.h"
#include "transfer/receiver/receiver_texts.h"
#include "transfer/ui/gps_track_setup_dlg.h"

namespace kest {
namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;

uint32_t ToSeconds(uint32_t milliseconds) {
    // Rounds to the nearest second: 1499 gives 1 and 1500 gives 2. The sum is made in 64 bits
    // because near the top of the range it would wrap: 4294967295 would give 0 instead of 4294967.
    return (uint64_t{milliseconds} + kMillisecondsPerSecond / 2) / kMillisecondsPerSecond;
}

void RefuseZephra(const QString& feature) {
    ShowMessage("We're sorry, but " + feature +
                    " is not yet available using a Halvoren Zephra GPS.\n\nIf you have a different "
                    "GPS device, select it from the 'View > Preferences and Settings > GPS' menu.",
                "Live Tracking Not Supported on Zephra", Icon::Information);
}

void OfferRoventaInstructions() {
    if (AskYesNo(
            "To use this feature with a Halvoren Roventa, change\nKEST!'s 'GPS settings' via the "
            "'Handhelds' menu to:\n\n\tGPS Receiver Type:  NMEA\n\tGPS Connection Setting:  "
            "SERIAL\n\tGPS COM Port:  (try #'s 1 thru 8)\n\nWould you like detailed "
            "instructions on configuring\nthe Halvoren Roventa to enable NMEA mode?",
            "GPS Setting Change Required", Icon::Warning)) {
        GetGpsHost().OpenPdfFile(DataFile("PDF\\HalvorenRoventaNMEA.PDF"));
    }
}

}  // namespace

CLiveGps::CLiveGps(CMainFrame& frame) : CFrameFeature(frame) {
    Commands()[kIdShowGpsPosition].Run([this] { PollGpsPosition({}); });
    Commands()[kIdMarkGpsPosition].Run(
        [this] { PollGpsPosition({.mark = true, .withEditor = true}); });
    Commands()[kIdSetupTracking].Run([this] { OnSetupTracking(); }).CheckedIf([this] {
        return IsTracking();
    });

    m_positionTimer.OnTimeout([this] { OnTick({.fromTimer = true}); });
    m_trackingTimer.OnTimeout([this] {
        // The distance preference is read at each tick, so a change applies from the next one.
        OnTick({.mark = true, .checkDistance = Prefs().TimerMarkDistance != 0, .fromTimer = true});
    });
}

CLiveGps::~CLiveGps() { StopLiveGps(); }

// May be called when nothing is tracked. The track is ended through the link, so that has to come
// before the reset.
void CLiveGps::StopLiveGps() {
    if (m_link) m_link->EndTrack();
    m_link.reset();
    m_positionTimer.Stop();
    m_trackingTimer.Stop();
}

// Works as a switch: while tracking it only stops. Otherwise the settings are asked for and saved,
// even if the receiver then cannot be reached.
void CLiveGps::OnSetupTracking() {
    if (IsTracking()) return StopLiveGps();
    if (ReceiverIsZephra()) return RefuseZephra("the Live Tracking feature");
    if (!AskTrackingSettings()) return;

    const CKestPrefs& prefs = Prefs();
    // The first poll is made at once instead of after a full interval, and it opens the link the
    // timers rely on. It does not check the distance, so the first mark is made however near the
    // last waypoint is.
    if (prefs.TimerShow || prefs.TimerMark)
        PollGpsPosition({.mark = prefs.TimerMark != 0, .fromTimer = true});
    // No link means that nothing was chosen or that the poll gave up on the receiver or its port.
    // A mere lack of a fix leaves the link open, and the timers start.
    if (!IsTracking()) return;
    if (prefs.TimerShow) m_positionTimer.Start(Milliseconds(prefs.TimerShowInterval));
    if (prefs.TimerMark) m_trackingTimer.Start(Milliseconds(prefs.TimerMarkInterval));
}

// The preferences hold milliseconds and the dialog whole seconds, so an interval of 2400 is shown
// as 2 and stored as 2000 once the user accepts. Cancelling changes nothing.
bool CLiveGps::AskTrackingSettings() {
    CKestPrefs& prefs = Prefs();
    CGpsTrackSetupDlg dialog(GpsSettingsCommand(Commands()));
    dialog.m_bShow = prefs.TimerShow;
    dialog.m_nShowSeconds = ToSeconds(prefs.TimerShowInterval);
    dialog.m_bMark = prefs.TimerMark;
    dialog.m_nMarkSeconds = ToSeconds(prefs.TimerMarkInterval);
    dialog.m_bCheckDistance = prefs.TimerMarkDistance;
    dialog.m_nDistanceFeet = prefs.TimerMarkDistanceInterval;
    dialog.m_bTrace = prefs.TimerTrace;
    if (!dialog.DoModal()) return false;

    prefs.TimerShow = dialog.m_bShow;
    prefs.TimerShowInterval = dialog.m_nShowSeconds * kMillisecondsPerSecond;
    prefs.TimerMark = dialog.m_bMark;
    prefs.TimerMarkInterval = dialog.m_nMarkSeconds * kMillisecondsPerSecond;
    prefs.TimerMarkDistance = dialog.m_bCheckDistance;
    prefs.TimerMarkDistanceInterval = dialog.m_nDistanceFeet;
    prefs.TimerTrace = dialog.m_bTrace;
    return true;
}

void CLiveGps::OnTick(const Poll& poll) {
    // A tick that comes at a bad moment is dropped, not made up for later. Without the m_polling
    // test a prompt left open would let further polls start inside the first.
    if (IsTracking() && !IsBackgroundWorkHeld() && !m_polling) PollGpsPosition(poll);
}

void CLiveGps::PollGpsPosition(const Poll& poll) {
    const QScopedValueRollback polling(m_polling, true);
    if (!AcceptReceiver() || !OpenLiveLink()) return;
    const std::optional<Fix> fix = ReadFix();
    // Asked now because StopLiveGps on the next line may destroy the link.
    const bool garminDrive = m_link->GetGarminDrive().has_value();
    // A poll from the menu closes the link before any message appears, and so also ends tracking
    // that was running.
    if (!poll.fromTimer) StopLiveGps();

    if (fix) {
        UseFix(*fix, poll);
    } else if (poll.fromTimer && m_link && m_link->PortIsGone()) {
        // Tracking from a receiver that was unplugged would tell of it in the status bar only.
        StopLiveGps();
        ShowWarning(receiver_text::kStoppedResponding);
    } else if (garminDrive) {
        Tell(poll, "We're sorry, but this feature is not available using this type of Garmin GPS",
             "Live Tracking Not Supported on this Garmin GPS");
    } else {
        Tell(poll, "No position fix received from GPS.", kWarningCaption);
    }
}

bool CLiveGps::AcceptReceiver() {
    const bool roventa = ReceiverIsRoventa();
    // The Roventa is refused even if its traits say it tracks live, since it needs other settings
    // first.
    if (GetReceiverTraits().tracksLive && !roventa && !ReceiverIsZephra()) return true;

    // The receiver may have been changed while tracking, which must not complain at every tick.
    StopLiveGps();
    if (ReceiverIsZephra()) {
        RefuseZephra("this feature");
    } else if (roventa) {
        OfferRoventaInstructions();
    } else {
        ShowWarning(receiver_text::kNotSupported);
    }
    return false;
}

bool CLiveGps::OpenLiveLink() {
    // While tracking, the link of the earlier polls is used again.
    if (m_link) return true;
    m_link = MakeGpsLink(true);
    if (m_link->OpenLink()) return true;
    // Has to be asked before StopLiveGps destroys the link. The answer matters only for a serial
    // connection, as the USB text comes first.
    const bool missing = m_link->PortIsMissing();
    StopLiveGps();
    ShowWarning(Prefs().GPSSettings.UseUSB ? receiver_text::kNoUsbConnection
                : missing                  ? receiver_text::kNotResponding
                                           : receiver_text::kPortInUse);
    return false;
}

std::optional<CLiveGps::Fix> CLiveGps::ReadFix() {
    Fix fix;
    if (ReceiverIs(ReceiverMake::kGarmin)) {
        if (!m_link->GarminGetPosition(fix.position)) return std::nullopt;
        // A Garmin position without a time is still a fix and gets the computer's clock. Without a
        // position there is no fix.
        if (!m_link->GarminGetTime(fix.time)) fix.time = UnixTimeNow();
    } else if (!m_link->HalvorenGetFix(fix.position, fix.time,
                                       !ReceiverIs(ReceiverMake::kHalvoren))) {
        return std::nullopt;
    }
    return fix;
}

void CLiveGps::UseFix(const Fix& fix, const Poll& poll) {
    // Log and trace come before the distance check, so they also take in fixes that are too near
    // to be marked.
    m_positionLog.Write(fix.position, fix.time);
    if (poll.fromTimer && Prefs().TimerTrace) Trace(fix.position);
    if (poll.checkDistance && IsNearLastWaypoint(fix.position)) return;

    if (poll.mark) {
        Mark(fix, poll.withEditor);
    } else if (App().IsInRegion(fix.position)) {
        // Only showing a point depends on the region; Mark is called wherever the fix lies.
        MapView().ShowPoint(fix.position);
    } else {
        Tell(poll, "GPS position is not within the current region's boundary!", kWarningCaption);
    }
}

// A track begins only inside the region, but once begun it also takes points outside. The link
// keeps it, so it ends with the link.
void CLiveGps::Trace(CGeoPoint position) {
    if (m_link->HasTrack()) {
        m_link->AddTrackPoint(position, true);
    } else if (App().IsInRegion(position)) {
        m_link->BeginTrack(position);
    }
}

bool CLiveGps::IsNearLastWaypoint(CGeoPoint position) const {
    const CWaypointList& waypoints = Doc().m_rootGroup.m_lstWaypoints;
    // The limit itself counts as near: with 100 feet set, a fix at exactly 100 is skipped and one
    // at 101 is marked. With no waypoints nothing is near, so the first fix is marked.
    return !waypoints.empty() && GetDistanceFeet(waypoints.back()->GetPosition(), position) <=
                                     Prefs().TimerMarkDistanceInterval;
}

void CLiveGps::Mark(const Fix& fix, bool withEditor) {
    // Switches the editor preference off just for this one waypoint; the user's value returns when
    // the method ends. Otherwise each timed mark could open the editor.
    std::optional<QScopedValueRollback<int>> noEditor;
    if (!withEditor) noEditor.emplace(Prefs().ShowWaypointEditor, 0);
    MapView().AddWaypoint({.position = fix.position, .time = fix.time});
}

void CLiveGps::Tell(const Poll& poll, const QString& text, const QString& caption) {
    if (poll.fromTimer) {
        m_frame.SetStatusMessage(text);
    } else {
        ShowWarning(text, caption);
    }
}

}  // namespace kest
