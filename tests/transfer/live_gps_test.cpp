/*
 * Drives the live GPS commands of the main frame against simulated receivers, and checks what
 * tracking leaves on the map, in the log files, in the status bar and in the prompts. A test
 * starts tracking with a command, changes the receiver's data or faults, then forces single polls
 * with Tick() on one of the two timers of CLiveGps. Time is the receiver's settable clock, so
 * hours of tracking pass at once. A prompt or dialog is queued before the command or tick that
 * raises it.
 */
#include "shell/frame/live_gps.h"

#include <gmock/gmock.h>

#include "geo/distance.h"
#include "gps/link/gps_link.h"
#include "platform/base/file_io.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/services/input_check.h"
#include "transfer/ui/gps_track_setup_dlg.h"
#include "wizard_fixture.h"

namespace kest {
namespace {

using namespace test;

class LiveGpsTest : public WizardTest {
protected:
    // Looked up at each call, so a test that quits and restarts the program gets the feature of
    // the current run.
    static CLiveGps& Live() { return *Frame().FindFeature<CLiveGps>(); }

    /// With intervals so long that only Tick ever polls.
    void StartTracking() {
        // Queued first, because Run() opens the dialog. The 86400 seconds for marks become the 24
        // hours that the first test reads from m_trackingTimer.
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            dialog.Type(CGpsTrackSetupDlg::kIdShowSeconds, "80000");
            dialog.Type(CGpsTrackSetupDlg::kIdMarkSeconds, "86400");
            dialog.Type(CGpsTrackSetupDlg::kIdDistanceFeet, "50");
            dialog.Ok();
        }));
        Run(kIdSetupTracking);
    }

    /// Moves the clock by the timer's interval and lets the timer look at it at once.
    static void Tick(CClockTimer& timer, SettableClock& clock) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(timer.IsActive());
        // The clock moves a full interval before the event is sent, so that the poll is due when
        // the timer looks.
        clock.Advance(timer.Interval());
        auto* slice = timer.findChild<QTimer*>();
        ASSERT_TRUE(slice);
        // An event made by hand with the inner timer's id is delivered synchronously by sendEvent,
        // so the poll's effects can be checked as soon as Tick() returns.
        QTimerEvent tick(slice->timerId());
        QApplication::sendEvent(slice, &tick);
    }
};

TEST_F(LiveGpsTest, TrackingDrawsLogsAndMarksUntilAOneTimePoll) {
    Attached<NmeaReceiver> gps;
    data.Write("GPS_UTC.txt", "old\r\n");
    gps.data.position = {"", 45.5, -122.25};
    StartTracking();
    EXPECT_TRUE(IsChecked(kIdSetupTracking) && IsChecked(kIdGpsOptions));
    EXPECT_EQ(Live().m_trackingTimer.Interval(), std::chrono::hours(24));
    ASSERT_EQ(Root().m_lstWaypoints.size(), 1u);
    const std::string log = *ReadTextFile(data / "GPS_UTC.txt");
    // The old line at the start shows that the log is appended to, not rewritten.
    EXPECT_TRUE(
        QRegularExpression(R"(^old\r\n45.50000,-122.25000,\d\d/\d\d/\d{4},\d\d:\d\d:\d\d\r\n$)")
            .match(log.c_str())
            .hasMatch())
        << log;
    // From here both logs exist. This one must still be empty at the end, as GPS_UTC.txt comes
    // first.
    data.Write("GPS.txt");

    gps.data.position->latitude = 45.501;
    const uint32_t feet = GetDistanceFeet(Root().m_lstWaypoints[0]->GetPosition(),
                                          CGeoPoint::FromDegrees(-122.25, 45.501));
    // A move of 0.001 degrees of latitude is about 365 feet. With the limit at exactly that
    // distance nothing is marked; one foot less marks a second waypoint. The order matters, since
    // the count only grows.
    for (const uint32_t limit : {feet, feet - 1}) {
        Prefs().TimerMarkDistanceInterval = limit;
        Tick(Live().m_trackingTimer, gps.clock.time);
        EXPECT_EQ(Root().m_lstWaypoints.size(), limit == feet ? 1u : 2u);
    }
    gps.data.position->latitude = 45.502;
    Tick(Live().m_positionTimer, gps.clock.time);

    Run(kIdShowGpsPosition);
    EXPECT_FALSE(IsChecked(kIdSetupTracking) || Live().m_positionTimer.IsActive());
    ASSERT_EQ(Root().m_lstRoutes.size(), 1u);
    EXPECT_NEAR(Root().m_lstRoutes[0]->GetLastPoint().GetLatitude(), 45.502, 1e-5);
    EXPECT_NEAR(Doc().GetMapPosition().center.GetLatitude(), 45.502, 0.1);
    EXPECT_EQ(ReadTextFile(data / "GPS.txt"), "");
    // The timed marks raised no editor, yet the preference for it must still be on afterwards.
    EXPECT_TRUE(Prefs().ShowWaypointEditor);
}

// A user of a shared installation cannot make a file in its data folder.
TEST_F(LiveGpsTest, APositionLogInTheUsersOwnFolderComesBeforeOneInTheDataFolder) {
    Attached<NmeaReceiver> gps;
    ASSERT_TRUE(CreateFolders(UserStateFolder()));
    const Path own = UserStateFolder() / "GPS_UTC.txt";
    // An empty file is enough to turn logging on: tracking writes to a log that exists and creates
    // none.
    WriteFile(own, {});
    data.Write("GPS.txt");
    gps.data.position = {"", 45.5, -122.25};
    StartTracking();
    EXPECT_THAT(ReadText(own), testing::StartsWith("45.50000,-122.25000,"));
    EXPECT_EQ(ReadText(data / "GPS.txt"), "");
}

TEST_F(LiveGpsTest, TrackingOutlastsALostFixAndADeletedTrack) {
    Attached<GarminSerialReceiver> gps;
    const ReceiverPoint home = *gps.data.position;
    // A position outside the region of the map: tracking starts, but no track is drawn.
    gps.data.position = {"", 48.9, 2.3};
    Prefs().TimerMark = 0;
    ExpectOk();
    Run(kIdSetupTracking);
    EXPECT_EQ(Frame().GetStatusMessage(),
              "GPS position is not within the current region's boundary!");
    EXPECT_TRUE(Root().m_lstRoutes.empty());
    // The dialog was accepted with its stored intervals, so this long one leaves the polling to
    // Tick.
    Live().m_positionTimer.SetInterval(std::chrono::hours(1));

    gps.data.position = home;
    Tick(Live().m_positionTimer, gps.clock.time);
    // This deletes the track being drawn as well; a later poll has to begin a new one.
    Doc().DeleteContents();
    {
        // While the hold lives, a poll draws nothing. The block ends it before the next tick.
        const BackgroundHold transfer;
        Tick(Live().m_positionTimer, gps.clock.time);
        EXPECT_TRUE(Root().m_lstRoutes.empty());
    }
    Tick(Live().m_positionTimer, gps.clock.time);
    EXPECT_EQ(Root().m_lstRoutes.size(), 1u);

    gps.faults.silentAfter = 0;
    Tick(Live().m_positionTimer, gps.clock.time);
    EXPECT_EQ(Frame().GetStatusMessage(), "No position fix received from GPS.");
    // While tracking runs, this command ends it without a dialog, and the track begun by the last
    // good poll goes too.
    Run(kIdGpsOptions);
    EXPECT_FALSE(Live().IsTracking());
    EXPECT_TRUE(Root().m_lstRoutes.empty());
    EXPECT_FALSE(FileExists(data / "GPS.txt") || FileExists(data / "GPS_UTC.txt"));
}

// Before, a receiver unplugged while tracking was told of in the status bar alone, at every tick,
// and tracking went on. A receiver that is only silent, as one without a fix is, still is.
TEST_F(LiveGpsTest, AReceiverUnpluggedWhileTrackingIsToldOfAndEndsTracking) {
    const auto unplug = [&](auto&& gps, const char* make) {
        ChooseReceiver(make, false);
        StartTracking();
        ASSERT_TRUE(Live().IsTracking()) << make;
        // Fault limits count frames from the start, so the number sent so far silences the
        // receiver from now on.
        gps.faults.silentAfter = gps.framesSent;
        Tick(Live().m_positionTimer, gps.clock.time);
        EXPECT_TRUE(Live().IsTracking()) << make;
        gps.faults.unpluggedAfter = gps.framesSent;
        prompts.Expect("The GPS stopped responding.");
        Tick(Live().m_positionTimer, gps.clock.time);
        EXPECT_FALSE(Live().IsTracking()) << make;
    };
    // The temporary receiver lives until the call ends, so each is detached before the next is
    // attached.
    unplug(Attached<NmeaReceiver>(), "NMEA ($GPGGA)");
    unplug(Attached<GarminSerialReceiver>(), "Garmin");
    unplug(Attached<HalvorenReceiver>(), "Halvoren");
}

TEST_F(LiveGpsTest, EndingTheProgramWhileTrackingFreesThePort) {
    Attached<NmeaReceiver> gps;
    StartTracking();
    ASSERT_TRUE(Live().IsTracking());
    Quit();

    // The receiver stays attached across both runs, so tracking can start again only if the first
    // run released the port.
    ASSERT_TRUE(Start());
    StartTracking();
    EXPECT_TRUE(Live().IsTracking());
}

TEST_F(LiveGpsTest, MarkingOnceRunsTheEditor) {
    Attached<HalvorenReceiver> gps;
    ExpectOk();
    Run(kIdMarkGpsPosition);
    ASSERT_EQ(Root().m_lstWaypoints.size(), 1u);
    EXPECT_NEAR(Root().m_lstWaypoints[0]->GetPosition().GetLongitude(), -119.55, 1e-4);
}

TEST_F(LiveGpsTest, ASilentPortIsGivenUpAfterTheFewTriesOfItsProtocol) {
    using namespace std::chrono_literals;
    // Garmin: three requests, each unanswered for 2 s. Halvoren: 3 s to wake it, then three
    // commands, each without an echo for 3 s. NMEA: 3 s for each kind of sentence it listens for.
    const auto waitFor = [&](auto&& gps, const char* make) {
        ChooseReceiver(make, false);
        gps.faults.silentAfter = 0;
        prompts.Expect("No position fix received from GPS.");
        const Milliseconds start = gps.clock.time.Elapsed();
        Run(kIdShowGpsPosition);
        EXPECT_FALSE(Live().IsTracking());
        // Rounded to whole seconds, so small steps of the simulated clock don't matter.
        return std::chrono::round<std::chrono::seconds>(gps.clock.time.Elapsed() - start);
    };
    // Garmin waits 3 x 2 s and Halvoren 3 + 3 x 3 s; $GPGLL waits for two kinds of sentence, 2 x 3
    // s, where $GPGGA waits for one.
    EXPECT_EQ(waitFor(Attached<GarminSerialReceiver>(), "Garmin"), 6s);
    EXPECT_EQ(waitFor(Attached<HalvorenReceiver>(), "Halvoren"), 12s);
    EXPECT_EQ(waitFor(Attached<NmeaReceiver>(), "NMEA ($GPGGA)"), 3s);
    EXPECT_EQ(waitFor(Attached<NmeaReceiver>(), "NMEA ($GPGLL)"), 6s);
    EXPECT_EQ(waitFor(Attached<EagleReceiver>(), "Eagle / Lowrance"), 3s);
}

TEST_F(LiveGpsTest, ReceiversThatCannotTrackSayWhy) {
    const auto refused = [&](const char* make, bool usb, const char* text,
                             Answer answer = Answer::Ok) {
        ChooseReceiver(make, usb);
        prompts.Expect(text, answer);
        Run(kIdShowGpsPosition);
        EXPECT_FALSE(Live().IsTracking());
    };
    // The port leads to a path where nothing exists, so no receiver can answer.
    WriteSetting("Ports/COM1", (work / "none").native());
    refused("Suunto", false, "does not support that GPS receiver");
    // Before, a port with no receiver behind it was said to be in use by another program.
    refused("Garmin", false, "The GPS is not responding.");
    {
        Attached<GarminSerialReceiver> gps;
        CGpsLink other;
        // Holding the link open makes the command's own attempt fail as a port in use.
        ASSERT_TRUE(other.OpenLink());
        refused("Garmin", false, "The COM port seems to be in use");
    }
    refused("Halvoren", true, "with a Halvoren Roventa", Answer::No);
    MakeGarminDrive(work.Root());
    settings.AddRemovableDrive(work.Root());
    refused("Garmin", true, "not available using this type of Garmin GPS");
    Prefs().GPSSettings.ProtocolCode = 100;
    refused("Halvoren", true, "this feature is not yet available using a Halvoren Zephra");
    // Setting up tracking is refused with a text of its own, in place of the setup dialog.
    prompts.Expect("the Live Tracking feature is not yet available");
    Run(kIdSetupTracking);
}

}  // namespace
}  // namespace kest
