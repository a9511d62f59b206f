// An update from the offer to the restart, with the real program and the real launcher.

#include "online/online_fixture.h"
#include "online/package/launcher_link.h"
#include "platform/base/folders.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"
#include "support/build_tree.h"
#include "support/update_package/package_builder.h"
#include "system/desktop.h"

namespace kest::test {
namespace {

using namespace desktop;

constexpr char kMainWindow[] = "Level . of 5";

/// Waits for a dialog and presses its default button.
bool Accept(const std::string& title) {
    QString window;
    if (!Eventually([&] { return !(window = FindWindow(title)).isEmpty(); })) return false;
    PressKeys(window, {"Return"});
    return true;
}

class UpdateRoadTest : public OnlineTest {
protected:
    /// Shows a notice within this process first, to learn where on the screen it will lie.
    void SetUp() override {
        {
            CKestApp app(launcherFolder.Root());
            app.SetShowSplash(false);
            ASSERT_TRUE(app.InitInstance());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame(), Milliseconds(kPatience).count()));
            Frame().GetStatusBar().ShowUpdateReady("4.6.0");
            Settle();
            const QWidget& pane =
                DialogDriver(Frame().GetStatusBar()).Control(CKestStatusBar::kNoticePane);
            notice = pane.mapToGlobal(pane.rect().center());
        }
        std::filesystem::remove(UserConfigFolder() / "PREFS400.ksp");
        CKestPrefs prefs(FromPath(UserConfigFolder() / ""));
        prefs.ShowSplash = 0;
        prefs.CheckForAppUpdates = 1;
        prefs.AppUpdateSettings = 0;
        ASSERT_TRUE(prefs.Save());
    }

    QPoint notice;
};

TEST_F(UpdateRoadTest, DownloadsInstallsAndStartsAgain) {
    TrustTestPublisher();
    const Bytes package =
        PackageBuilder(
            "<attemptInKestDataDir></attemptInKestDataDir><successMsg>Updated.</successMsg>")
            .File("news.txt", "Faster maps.")
            .Build();
    service.Edit([&](SheetmartModel& model) {
        model.update = {.package = QByteArray::fromStdString(std::string(AsText(package)))};
    });
    ChildProcess program;
    ASSERT_TRUE(program.Start(DeliverablesDir() / kMainProgram));
    const ScopeGuard stop([&] { program.Kill(); });

    ASSERT_TRUE(Eventually([&] { return exists(UserDataFolder() / "viva450.ksp"); }));
    service.Edit([](SheetmartModel& model) { model.update.reset(); });
    // Until the notice says that the download is ready, a click offers to stop it: declined.
    ASSERT_TRUE(Eventually([&] {
        if (const QString stop = FindWindow("Stop Download"); !stop.isEmpty())
            PressKeys(stop, {"Escape"});
        ClickAt(notice);
        return !FindWindow("A new version").isEmpty();
    }));
    ASSERT_TRUE(Accept("A new version"));
    ASSERT_TRUE(Accept("Close KEST"));
    ASSERT_EQ(program.Wait(kPatience), 0);

    ASSERT_TRUE(Accept("Update Installation Message"));
    EXPECT_EQ(ReadText(data / "news.txt"), "Faster maps.");
    ASSERT_TRUE(
        Eventually([] { return !IsLauncherRunning() && !FindWindow(kMainWindow).isEmpty(); }));
    EXPECT_FALSE(exists(UserDataFolder() / "viva450.ksp"));

    // The restarted program is no child of ours, and must end before its folder goes.
    const QString window = FindWindow(kMainWindow);
    const Path process = Path("/proc") / ToPath(Xdotool({"getwindowpid", window.toStdString()}));
    ChooseExit(window);
    EXPECT_TRUE(Eventually([&] {
        std::error_code gone;
        return read_symlink(process / "exe", gone).empty();
    }));
}

}  // namespace
}  // namespace kest::test
