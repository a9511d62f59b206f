#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "document/kest_doc.h"
#include "shell/app/kest_app.h"
#include "shell/frame/main_frame.h"
#include "support/prompts/fake_services.h"
#include "support/sample_data/sample_data_folder.h"
#include "support/ui/dialog_driver.h"

namespace kest::test {

/// Runs the real application and its main frame on a copy of the sample data. The test program
/// must be a QT or DISPLAY one.
class ApplicationTest : public testing::Test {
protected:
    static constexpr QSize kFrameSize{1000, 800};
    using AdjustPrefs = std::function<void(CKestPrefs&)>;

    ApplicationTest();

    /// Starts as the program does, up to the first map, but with the start screen switched off.
    /// `adjust` comes after the preferences are loaded and before the frame exists.
    bool Start(const Path& document = {}, const AdjustPrefs& adjust = {});
    /// The same, with these files named on the command line.
    bool StartWith(const std::vector<Path>& files, const AdjustPrefs& adjust = {});
    /// Ends without any question, and saves the preferences. Start may follow.
    void Quit() { m_app.reset(); }

    CKestApp& App() const { return *m_app; }
    CKestDoc& Doc() const { return m_app->GetDocument(); }
    static CMainFrame& Frame() { return *GetMainFrame(); }
    static CKestView& Map() { return *Frame().GetMapView(); }
    static QString StatusText(CKestStatusBar::Pane pane = CKestStatusBar::kMessagePane);

    // Each of these settles before it returns.

    /// A command that is disabled fails the test.
    static void Run(int command);
    static void GoTo(double longitude, double latitude, int level);
    /// On the main map. A click moves there first.
    static void MoveMouse(PixelPoint point, Qt::KeyboardModifiers modifiers = {});
    static void Click(PixelPoint point, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {});
    /// Runs what is queued, and lets the map load and draw. It waits for no timer.
    static void Settle();

    static bool IsEnabled(int command) { return UpdatedAction(command).isEnabled(); }
    static bool IsChecked(int command) { return UpdatedAction(command).isChecked(); }

    TempSettings settings;
    SampleDataFolder data;
    /// The user's own data folder, such as the maps made for a Zephra, fresh for each test.
    TempFolder userData;
    ScopedEnvironment userDataVariable{"XDG_DATA_HOME", userData.Root()};
    /// Where the application looks for its launcher.
    TempFolder launcherFolder;
    ScriptedPrompts prompts;
    RecordingOpener opener;

private:
    static const QAction& UpdatedAction(int command);

    std::unique_ptr<CKestApp> m_app;
};

}  // namespace kest::test
