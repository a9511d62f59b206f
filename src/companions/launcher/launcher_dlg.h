#pragma once

#include <memory>

#include <QDialog>

#include "online/package/launcher_link.h"
#include "platform/base/process.h"

class QLabel;
class QSocketNotifier;

namespace kest {

struct LaunchPlan {
    Path ownFolder;
    Path dataFolder;
    Path program;
    Arguments arguments;

    Milliseconds beforeInstalling{5000};  ///< Lets the program that started us end.
    Milliseconds beforeStarting{1000};
    Milliseconds afterStarting{45000};  ///< The program normally closes the splash much sooner.
    Milliseconds afterFailure{100};
};

/// The splash window. From its first paint on it installs a waiting update package, starts the map
/// program as `program`, and closes when that asks, ends, or time runs out. The caller then waits
/// for the program, which outlives the window.
class CLauncherDlg : public QDialog {
public:
    CLauncherDlg(LaunchPlan plan, ChildProcess& program);
    ~CLauncherDlg() override;

    /// A request to close during an installation takes effect when that has ended.
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Step = void (CLauncherDlg::*)();
    void After(Milliseconds delay, Step step);

    void LookForPackage();
    void InstallPackage();
    void StartMapProgram();
    void CloseWhenTheProgramEnds();

    const LaunchPlan m_plan;
    ChildProcess& m_program;
    UniqueFd m_exitWatch;
    std::unique_ptr<QSocketNotifier> m_exitNotifier;
    LauncherListener m_listener;
    QLabel* m_status;
    Path m_package;  ///< Set while it waits or is being installed.
    bool m_started = false;
    bool m_closeRequested = false;
};

}  // namespace kest
