/*
 * Runs the launch as a chain of steps on the event loop, each scheduling the next through After().
 * The first paint leads to LookForPackage(), which goes to StartMapProgram() directly or by way of
 * InstallPackage(). A non-empty m_package marks an installation as pending or running, and done()
 * then only notes a request to close. Once the program has been tried, the window is closed by a
 * timer, by the listener or by the end of the program, whichever comes first.
 */
#include "companions/launcher/launcher_dlg.h"

#include <string>
#include <system_error>
#include <utility>

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSocketNotifier>
#include <QSvgRenderer>

#include "companions/launcher/signal_relay.h"
#include "online/package/update_installer.h"
#include "online/package/update_package.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/services/clock_timer.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

// The macro cannot be used inside a namespace.
static void LoadArtwork() { Q_INIT_RESOURCE(launcher); }

namespace kest {
namespace {

constexpr QSize kWindowSize(638, 478);
constexpr size_t kShortestResultShown = 5;
constexpr char kInitialStatus[] = "Please wait while KEST! initializes...";

bool AskToDeleteFailedPackage() {
    return Ask({.text = "Do you want to delete the KEST! update that failed to install?\r\n\r\n"
                        "Choose 'No' if you would like KEST! to attempt the update again next time "
                        "it launches.",
                .caption = "Delete the update file that failed?",
                .buttons = Buttons::YesNo,
                .icon = Icon::Information,
                .defaultAnswer = Answer::No}) == Answer::Yes;
}

}  // namespace

CLauncherDlg::CLauncherDlg(LaunchPlan plan, ChildProcess& program)
    : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_plan(std::move(plan)),
      m_program(program),
      m_listener([this] { reject(); }),
      m_status(new QLabel(kInitialStatus)) {
    LoadArtwork();
    setWindowIcon(QIcon(":/launcher/icon.svg"));
    setWindowTitle(kLauncherTitle);
    setFixedSize(kWindowSize);

    m_status->setObjectName("1005");
    m_status->setStyleSheet(
        "background: black; color: white; font-weight: bold; padding: 8px 14px");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_status, 0, Qt::AlignBottom);
}

// Defined here because the header only declares QSocketNotifier, and destroying the unique_ptr
// needs the complete type.
CLauncherDlg::~CLauncherDlg() = default;

void CLauncherDlg::done(int result) {
    // reject() ends up here as well. While m_package is set the dialog stays open and only the
    // flag is kept; the map program is still started after the installation, and the reject() that
    // StartMapProgram() schedules then closes the window.
    m_closeRequested = true;
    if (m_package.empty()) QDialog::done(result);
}

void CLauncherDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QSvgRenderer(QString(":/launcher/splash.svg")).render(&painter, rect());
    // The exchange lets only the first paint start the chain, however often the window is
    // repainted. Going through After() lets this paint finish before any work begins.
    if (!std::exchange(m_started, true)) After({}, &CLauncherDlg::LookForPackage);
}

void CLauncherDlg::After(Milliseconds delay, Step step) {
    CClockTimer::SingleShot(delay, this, [this, step] { (this->*step)(); });
}

void CLauncherDlg::LookForPackage() {
    // The first folder that holds a package wins, so one in the user's folder hides those in the
    // other two. Only one package is installed per launch.
    for (const Path& folder : {UserDataFolder(), m_plan.dataFolder, m_plan.ownFolder}) {
        if (const Path package = ResolvePath(folder, UpdatePackageName()); FileExists(package)) {
            m_package = package;
            m_status->setText("Installing updates. Please wait...");
            return After(m_plan.beforeInstalling, &CLauncherDlg::InstallPackage);
        }
    }
    After(m_plan.beforeStarting, &CLauncherDlg::StartMapProgram);
}

void CLauncherDlg::InstallPackage() {
    CUpdateInstaller installer(m_package);
    installer.SetDataFolder(m_plan.dataFolder);
    const std::string result = installer.Install();

    // Shorter results are not shown: one of 4 characters passes silently, one of 5 opens a
    // message.
    if (result.size() >= kShortestResultShown) {
        ShowMessage(QString::fromStdString(result), "KEST! Update Installation Message",
                    Icon::Information);
    }
    // The question is asked only after a failure. On "No" the file stays, so the next launch finds
    // it and tries again.
    if (!CUpdateInstaller::IsFailure(result) || AskToDeleteFailedPackage()) {
        std::error_code ignored;
        std::filesystem::remove(m_package, ignored);
    }
    // From here on done() can close the dialog. Without this, the closing step after the start
    // would be held back too.
    m_package.clear();
    m_status->setText(kInitialStatus);
    After(m_closeRequested ? Milliseconds() : m_plan.beforeStarting,
          &CLauncherDlg::StartMapProgram);
}

void CLauncherDlg::StartMapProgram() {
    HoldEndingSignals();
    // Killed, the launcher could pass nothing on; the map program then ends by itself.
    const bool started = m_program.Start(m_plan.program, m_plan.arguments, {.endWithUs = true});
    RelayEndingSignalsTo(m_program.Id());
    if (started) {
        CloseWhenTheProgramEnds();
    } else {
        ShowMessage("The following file could not be found:\r\n\r\n    " +
                        FromPath(m_plan.program) + "\r\n\r\nPlease try re-installing KEST!",
                    "KEST! Failed to Launch", Icon::Error);
    }
    // With the default delays, a started program leaves the splash up for at most 45,000 ms. A
    // failed start, or a request to close made earlier, shortens that to 100 ms.
    const bool linger = started && !m_closeRequested;
    After(linger ? m_plan.afterStarting : m_plan.afterFailure, &CLauncherDlg::reject);
}

void CLauncherDlg::CloseWhenTheProgramEnds() {
    m_exitWatch = m_program.WatchExit();
    // Without a watch the window still closes, through the listener or the timer set in
    // StartMapProgram().
    if (!m_exitWatch) return;
    m_exitNotifier = std::make_unique<QSocketNotifier>(m_exitWatch.Get(), QSocketNotifier::Read);
    connect(m_exitNotifier.get(), &QSocketNotifier::activated, this, [this] {
        // A read notifier keeps firing as long as its descriptor is readable, so it is switched
        // off to give a single reject().
        m_exitNotifier->setEnabled(false);
        reject();
    });
}

}  // namespace kest
