/*
 * Runs update checks against a simulated service and follows them to their ends: no news, an
 * error, a stopped download, or a package saved and the program started again. Normally the
 * updater asks the map server and shows its state in a status bar balloon, which Reaches and
 * ClickNotice work with. For a Zephra owner a notice on the web server leads to message boxes
 * instead, which are queued in prompts and awaited by CheckOnWebServer. Held answers and expected
 * messages must be set up before the step that meets them.
 */
#include <QLabel>
#include <QScreen>

#include "online/online_fixture.h"
#include "online/service_settings.h"
#include "online/ui/upgrade_dlg.h"
#include "platform/base/settings.h"
#include "platform/services/qt_text.h"
#include "shell/frame/online_commands.h"
#include "support/prompts/fake_services.h"
#include "support/settable_clock.h"
#include "support/update_package/package_builder.h"
#include "views/frame/notice_tip.h"

namespace kest::test {
namespace {

using State = CAppUpdater::State;

class UpdatesTest : public OnlineTest {
protected:
    // A script takes the place of the program to be started again; the file that it touches shows
    // later that the start took place.
    UpdatesTest() { launcherFolder.WriteScript("kest", "touch '" + launched.native() + "'"); }

    // Waits for the updater to be in exactly this state. One that passes quickly could be missed,
    // so tests that look at a running download hold the service's answer first.
    static bool Reaches(State state) {
        return WaitUntil([state] {
            return Frame().FindFeature<COnlineCommands>()->GetUpdater().GetState() == state;
        });
    }
    static const CNoticeTip& Notice() { return Frame().GetStatusBar().GetNoticeTip(); }
    static void ClickNotice() {
        DialogDriver(Frame().GetStatusBar()).Click(CKestStatusBar::kNoticePane);
    }

    void Offer() {
        service.Edit([this](SheetmartModel& model) { model.update = {.package = package}; });
    }
    // With these receiver settings a check reads the notice on the web server and leaves the map
    // server alone.
    void StartWithZephra() {
        ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) {
            prefs.GPSSettings.Receiver = "Halvoren";
            prefs.GPSSettings.ProtocolCode = 100;
        }));
    }
    void Announce(const QByteArray& availability, const QByteArray& more = {}) {
        service.PublishOnWeb("/kest/message/viva450.xml",
                             {"<KEST Update Check><NewVersionAvailable>" + availability +
                              "</NewVersionAvailable><NewVersion>4.6</NewVersion>" + more});
    }
    /// The check answers when the notice has come, while the window goes on.
    void CheckOnWebServer() {
        Run(kIdCheckForUpdates);
        EXPECT_TRUE(WaitUntil([this] { return prompts.AllAnswered(); }));
    }
    // Both have to hold: the started script left its mark, and this program's window is gone.
    bool HandsOver(const Path& marker) {
        return WaitUntil([&] { return exists(marker) && !Frame().isVisible(); });
    }

    const QByteArray package = QByteArray(2'000'000, 'p');
    const Path launched = launcherFolder / "launched";
};

TEST_F(UpdatesTest, WithoutAnOfferOnlyAUserCheckSaysSo) {
    // This preference makes the program check by itself at the start. Finding nothing, it goes
    // back to idle without a balloon, while the same answer to the user's own check is shown.
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) { prefs.CheckForAppUpdates = 1; }));
    ASSERT_TRUE(Reaches(State::kIdle));
    EXPECT_EQ(service.TakeCommands(), QStringList{"CheckAppVersion"});
    EXPECT_EQ(Notice().GetText(), "");

    Run(kIdCheckForUpdates);
    ASSERT_TRUE(Reaches(State::kErrorShown));
    EXPECT_EQ(Notice().GetText(), "No update exists. Your version of KEST! is current.");
}

TEST_F(UpdatesTest, WithoutAServerTheBalloonNamesTheSettingInFull) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RemoveSetting(kServiceHostSetting));
    Run(kIdCheckForUpdates);
    ASSERT_TRUE(Reaches(State::kErrorShown));

    const CNoticeTip& tip = Notice();
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.GetTitle(), "Automatic Update Error");
    EXPECT_EQ(tip.GetText(),
              "KEST! has no map server to ask. The setting Sheetmart/Host names one.");
    // A wrapped label needs heightForWidth at its width; with less height the last lines of its
    // text would be cut off.
    for (const QLabel* label : tip.findChildren<QLabel*>()) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
        EXPECT_TRUE(tip.rect().contains(label->geometry())) << label->text().toStdString();
    }
    const QWidget& pane = *FindControl(Frame().GetStatusBar(), CKestStatusBar::kNoticePane);
    const QRect paneArea(pane.mapToGlobal(QPoint()), pane.size());
    constexpr int kBorder = 2;  // What the platform may put around the balloon.
    // Over the pane, and, where the pane is near the screen's edge, against that edge.
    EXPECT_LE(tip.geometry().left(), paneArea.left());
    EXPECT_GE(tip.geometry().right(), paneArea.right());
    EXPECT_TRUE(tip.screen()->availableGeometry().contains(tip.frameGeometry()));
    // QRect::bottom() is the last row inside, hence the 1: a balloon from 100 with height 50 has
    // bottom 149 and ends at 150, where the pane should begin.
    EXPECT_NEAR(tip.geometry().bottom() + 1, paneArea.top(), kBorder);
    SaveScreenshot(const_cast<CNoticeTip&>(tip), "update_error");
}

// Mends a Zephra owner's check that, with no web server set, said the map server had no updates.
TEST_F(UpdatesTest, WithoutAWebServerAZephraOwnersCheckNamesTheSetting) {
    StartWithZephra();
    ASSERT_TRUE(RemoveSetting(kWebHostSetting));
    prompts.Expect("KEST! has no map server to ask. The setting Sheetmart/WebHost names one.");
    Run(kIdCheckForUpdates);
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(prompts.Messages().back().caption, "No updates for KEST! available");
}

TEST_F(UpdatesTest, AsksDownloadsAndHandsOverUnlessTheUserCancels) {
    Offer();
    ASSERT_TRUE(Start());
    Run(kIdCheckForUpdates);
    ASSERT_TRUE(Reaches(State::kOfferShown));
    EXPECT_EQ(Notice().GetTitle(), "KEST! 4.6.0 is now available!");

    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_EQ(
            dialog.Text(CKestUpgradeDlg::kIdNotes),
            "New features and enhancements:\r\nFaster maps.\r\n\r\nBug fixes:\r\nFewer faults.");
        // 2,000,000 bytes / 1,048,576 = 1.907, shown with two decimals.
        EXPECT_EQ(dialog.Text(CKestUpgradeDlg::kIdSize), "1.91 MB");
        EXPECT_EQ(dialog.Text(kIdOk), "Download Now");
        dialog.Ok();
    }));
    // Held so that the download stays at 0% while the balloon is read and a second check is asked
    // for.
    service.Hold("GetAppUpdate");
    ClickNotice();
    ASSERT_TRUE(Reaches(State::kProgressShown));
    EXPECT_EQ(Notice().GetText(), "Download 0% complete");
    Run(kIdCheckForUpdates);
    service.Release();
    ASSERT_TRUE(Reaches(State::kReadyShown));
    // The check made during the download sent nothing: there is one command for the first check
    // and one for the package.
    EXPECT_EQ(service.TakeCommands(), (QStringList{"CheckAppVersion", "GetAppUpdate"}));
    EXPECT_TRUE(ReadText(UserDataFolder() / "viva450.ksp") == package.toStdString());

    Doc().SetModifiedFlag();
    // Cancel at the save question must call off the closing and leave the balloon to be clicked
    // again; No drops the changes and lets the hand-over go on. The marker is looked for at the
    // top of each round, so the second proves that Cancel started nothing.
    for (const Answer save : {Answer::Cancel, Answer::No}) {
        EXPECT_FALSE(exists(launched));
        prompts.Expect("Download complete. Do you want to close KEST! now", Answer::Yes);
        prompts.Expect("Save changes", save);
        ClickNotice();
        Settle();
    }
    EXPECT_TRUE(HandsOver(launched));
}

// Mends an update download that nothing could stop, not even Exit, which closed without a word.
TEST_F(UpdatesTest, ExitAsksAndAClickStopsAnUpdateDownload) {
    Offer();
    // With 0 the updater goes from the check straight to the download, with no offer to click.
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) { prefs.AppUpdateSettings = 0; }));
    service.Hold("GetAppUpdate");
    Run(kIdCheckForUpdates);
    ASSERT_TRUE(Reaches(State::kProgressShown));
    prompts.Expect("KEST! is downloading an update.", Answer::No);
    EXPECT_FALSE(Frame().close());
    prompts.Expect("Do you want to stop downloading KEST! 4.6.0?", Answer::No);
    ClickNotice();
    EXPECT_EQ(Frame().FindFeature<COnlineCommands>()->GetUpdater().GetState(),
              State::kProgressShown);

    prompts.Expect("Do you want to stop downloading KEST! 4.6.0?", Answer::Yes);
    ClickNotice();
    EXPECT_EQ(Frame().FindFeature<COnlineCommands>()->GetUpdater().GetState(), State::kIdle);
    EXPECT_EQ(Notice().GetText(), "");
    // The answer arrives only after the user has stopped the download, and must not be saved any
    // more.
    service.Release();
    Settle();
    EXPECT_FALSE(exists(UserDataFolder() / "viva450.ksp"));

    service.Hold("GetAppUpdate");
    Run(kIdCheckForUpdates);
    ASSERT_TRUE(Reaches(State::kProgressShown));
    prompts.Expect("KEST! is downloading an update.", Answer::Yes);
    EXPECT_TRUE(Frame().close());
    service.Release();
}

TEST_F(UpdatesTest, AnIncompleteAnswerIsAnError) {
    Offer();
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) { prefs.AppUpdateSettings = 0; }));
    const std::pair<const char*, const char*> answers[] = {
        {"CheckAppVersion",
         "<r><NewVersion><Minor/><Major/><Build/><Size/><Features/><Fixes/></NewVersion></r>"},
        {"GetAppUpdate", "<GetAppUpdateResult></GetAppUpdateResult>"},
    };
    for (const auto& [command, answer] : answers) {
        // Only one answer is replaced. In the second round the check therefore gets the real offer
        // and the updater goes on to GetAppUpdate, where the empty result fails; the last command
        // tells which step was reached.
        service.AnswerOnce(command, {answer});
        Run(kIdCheckForUpdates);
        ASSERT_TRUE(Reaches(State::kErrorShown));
        EXPECT_EQ(Notice().GetText(), "An unexpected error occurred when parsing server reply.");
        EXPECT_EQ(service.TakeCommands().last(), command);
    }
}

// Mends a package that was taken whatever its size: a download shorter or longer than the offer
// said is an error that gives its cause, and the package already there stays.
TEST_F(UpdatesTest, APackageOfAnotherSizeThanOfferedIsAnError) {
    Offer();
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) { prefs.AppUpdateSettings = 0; }));
    userData.Write("kest/viva450.ksp", "old");
    // One is cut to 1,000 bytes, the other has the 5 of "extra" on top: 2,000,005.
    const std::pair<QByteArray, const char*> downloads[] = {{package.left(1000), "1000"},
                                                            {package + "extra", "2000005"}};
    for (const auto& [body, count] : downloads) {
        service.AnswerOnce("GetAppUpdate", {body});
        Run(kIdCheckForUpdates);
        ASSERT_TRUE(Reaches(State::kErrorShown));
        EXPECT_EQ(Notice().GetText(),
                  QString("viva450.ksp from 127.0.0.1 has %1 bytes, not the 2000000 announced.")
                      .arg(count));
    }
    EXPECT_EQ(ReadText(UserDataFolder() / "viva450.ksp"), "old");
}

// Mends an answer that named a program on this computer as the download, which then ran when the
// publisher had signed it: only what came as the body is a download, signed or not.
TEST_F(UpdatesTest, AnAnswerThatOnlyNamesAProgramStartsNothing) {
    Offer();
    // The test publisher is accepted here, so that the signed round cannot fail merely for its
    // signature.
    TrustTestPublisher();
    const Path ran = data / "ran";
    const Path program = data.WriteScript("setup.EXE", "touch '" + ran.native() + "'; exit\n");
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) { prefs.AppUpdateSettings = 0; }));
    const auto install = [&] {
        service.AnswerOnce("GetAppUpdate",
                           {"<GetAppUpdateResult><Filename>" + QByteArray(program.c_str()) +
                            "</Filename></GetAppUpdateResult>"});
        Run(kIdCheckForUpdates);
        ASSERT_TRUE(Reaches(State::kErrorShown));
        EXPECT_EQ(Notice().GetText(), "An unexpected error occurred when parsing server reply.");
    };

    install();
    WriteFile(program, SignAsTestPublisher(ReadFile(program)));
    install();
    // Leaves a program that was started after all some time to make its file.
    Settle();
    EXPECT_FALSE(exists(ran));
}

TEST_F(UpdatesTest, AZephraOwnerIsAskedTwiceAboutARequiredUpdate) {
    StartWithZephra();
    // No notice has been published yet, which is told differently from a notice that says no.
    prompts.Expect("could not find any updates");
    CheckOnWebServer();
    Announce("no");
    prompts.Expect("currently running the latest version");
    CheckOnWebServer();

    // The notice is UTF-8, which was read as Windows-1252; its values are taken as written.
    Announce("required",
             "<VersionNotes>Cartes am\xC3\xA9"
             "lior\xC3\xA9"
             "es &#8364;</VersionNotes>");
    service.PublishOnWeb("/kest/message/viva450.ksp", {package});
    prompts.Expect("RELEASE NOTES FOR VERSION 4.6\n\nCartes améliorées &#8364;", Answer::No);
    // No to the first question is not the end for a required update: a second one follows, and Yes
    // to it starts the download.
    prompts.Expect("IMPORTANT: This update is required", Answer::Yes);
    prompts.Expect("Please be patient");
    prompts.Expect("You must restart KEST!");
    Frame().Commands().Execute(kIdCheckForUpdates);
    EXPECT_TRUE(WaitUntil([this] { return prompts.AllAnswered(); }));
    EXPECT_TRUE(ReadText(UserDataFolder() / "viva450.ksp") == package.toStdString());
    EXPECT_TRUE(HandsOver(launched));
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(UpdatesTest, ABrokenDownloadOrALocalLinkLeavesEverythingAsItWas) {
    StartWithZephra();
    userData.Write("kest/viva450.ksp", "old");
    // With downloads true the package is asked for, so the message to be patient comes before the
    // failure; a link that is refused fails without it. The old package must outlast both.
    const auto expectFailure = [this](bool downloads) {
        prompts.Expect("is available for download.", Answer::Yes);
        if (downloads) prompts.Expect("Please be patient");
        prompts.Expect("The update could not be downloaded.");
        CheckOnWebServer();
        EXPECT_EQ(ReadText(UserDataFolder() / "viva450.ksp"), "old");
    };
    Announce("yes");
    expectFailure(true);
    // Breaks off after 1,500,000 of the 2,000,000 bytes.
    service.PublishOnWeb("/kest/message/viva450.ksp", WebResponse::Cut(package, 1'500'000));
    expectFailure(true);

    QStringList opened;
    // Records addresses instead of opening them; the comma expression appends and then returns
    // true. At the end the list holds the https link alone, so the file link never came here.
    Frame().Hooks().openUrl = [&opened](const QString& address) {
        return opened.append(address), true;
    };
    const QByteArray instructions = "<InstallInstructions>Run it by hand.</InstallInstructions>";
    Announce("yes", instructions + "<DownloadLink>file:///bin/sh</DownloadLink>");
    expectFailure(false);
    Announce("yes", instructions + "<DownloadLink>https://kest.example/new</DownloadLink>");
    prompts.Expect("is available for download.", Answer::Yes);
    prompts.Expect("Run it by hand.");
    CheckOnWebServer();
    EXPECT_EQ(opened, QStringList{"https://kest.example/new"});
}

// Mends a check that froze the window for as long as the web server was slow, and a download that
// had no end and no way to stop it.
TEST_F(UpdatesTest, TheWindowNeverWaitsForTheWebServerAndTheDownloadCanBeStopped) {
    StartWithZephra();
    userData.Write("kest/viva450.ksp", "old");
    service.Hold("/kest/message/viva450.xml");
    Run(kIdCheckForUpdates);  // Returns with the notice on its way.
    Announce("yes");
    service.PublishOnWeb("/kest/message/viva450.ksp", {package});
    prompts.Expect("is available for download.", Answer::Yes);
    prompts.Expect("Please be patient");
    ScriptedInput input;
    // Reports a press at the third check, in the middle of the download, which stops it.
    input.pressAtCheck = 3;
    // Release names no address, so it has to come before the new hold, or it would let the package
    // through too. That hold keeps the download from ending before the press.
    service.Release();
    service.Hold("/kest/message/viva450.ksp");
    EXPECT_TRUE(WaitUntil([&] { return prompts.AllAnswered() && input.checks >= 3; }));
    EXPECT_EQ(ReadText(UserDataFolder() / "viva450.ksp"), "old");
    EXPECT_EQ(input.waitDepth, 0);

    // A line that falls silent, and one that brings a byte now and then, are given up.
    struct TimePassing final : InputService {
        explicit TimePassing(Milliseconds step) : step(step) {}
        // Time moves only when the program looks for a press: each look advances the clock by step
        // and finds none, so hours pass without real waiting.
        bool TakePendingPress() override { return clock.Advance(step), false; }
        void SetWaitCursor(bool) override {}
        Milliseconds step;
        SettableClock clock;
    };
    // The first round still has the package held, so no byte comes and one step is an hour of
    // silence. The second lifts the hold and lets bytes trickle in with steps of 20 seconds, so
    // there the slow pace, not silence, must end the download.
    for (const auto& [step, response] :
         {std::pair{Milliseconds(std::chrono::hours(1)), WebResponse{package}},
          {std::chrono::seconds(20), WebResponse{.body = package, .trickles = true}}}) {
        const TimePassing slowLine(step);
        if (response.trickles) {
            service.Release();
            service.PublishOnWeb("/kest/message/viva450.ksp", response);
        }
        prompts.Expect("is available for download.", Answer::Yes);
        prompts.Expect("Please be patient");
        prompts.Expect("The update could not be downloaded.");
        CheckOnWebServer();
        EXPECT_EQ(ReadText(UserDataFolder() / "viva450.ksp"), "old");
    }
    service.Release();
}

}  // namespace
}  // namespace kest::test
