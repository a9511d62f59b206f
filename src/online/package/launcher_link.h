#pragma once

// How the map program finds the launcher of its installation and closes it: a local socket named
// after "KestLauncher", the user and the installation.

#include <QLocalServer>
#include <functional>

namespace kest {

inline constexpr char kLauncherTitle[] = "KestLauncher";

bool IsLauncherRunning();

/// False when there is no launcher to ask.
bool AskLauncherToClose();

/// The launcher's end: it counts as running while this lives.
class LauncherListener {
public:
    explicit LauncherListener(std::function<void()> onCloseRequest);

private:
    void Serve(QLocalSocket* peer);

    std::function<void()> m_onCloseRequest;
    QLocalServer m_server;
};

}  // namespace kest
