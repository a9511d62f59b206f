#include "online/package/launcher_link.h"

#include <utility>

#include <unistd.h>

#include <QLocalSocket>
#include <QStandardPaths>

#include "platform/base/clock.h"
#include "platform/base/folders.h"

namespace kest {
namespace {

constexpr char kCloseRequest[] = "close\n";
constexpr Milliseconds kAnswerLimit{1000};

/// In the user's own runtime folder, where nobody else can pose as either end.
QString SocketPath() {
    return QString("%1/%2-%3-%4")
        .arg(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), kLauncherTitle)
        .arg(getuid())
        .arg(hash_value(DataFolder()), 0, 16);
}

/// Waits in slices of the clock until `done`, or until `pending` no longer holds or the limit
/// passes. `waitOnce` is one of the socket's waits, which blocks for the milliseconds it is given.
bool WaitForAnswer(QLocalSocket& socket, bool (QLocalSocket::*waitOnce)(int), auto done,
                   auto pending) {
    const Deadline limit(kAnswerLimit);
    while (!done() && pending() && !limit.Expired()) {
        (socket.*waitOnce)(static_cast<int>(limit.NextSlice().count()));
    }
    return done();
}

bool Connect(QLocalSocket& socket) {
    socket.connectToServer(SocketPath());
    return WaitForAnswer(
        socket, &QLocalSocket::waitForConnected,
        [&] { return socket.state() == QLocalSocket::ConnectedState; },
        [&] { return socket.state() == QLocalSocket::ConnectingState; });
}

}  // namespace

bool IsLauncherRunning() {
    QLocalSocket socket;
    return Connect(socket);
}

bool AskLauncherToClose() {
    QLocalSocket socket;
    return Connect(socket) && socket.write(kCloseRequest) > 0 &&
           WaitForAnswer(
               socket, &QLocalSocket::waitForBytesWritten,
               [&] { return socket.bytesToWrite() == 0; },
               [&] { return socket.state() == QLocalSocket::ConnectedState; });
}

LauncherListener::LauncherListener(std::function<void()> onCloseRequest)
    : m_onCloseRequest(std::move(onCloseRequest)) {
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        while (QLocalSocket* peer = m_server.nextPendingConnection()) Serve(peer);
    });
    QLocalServer::removeServer(SocketPath());  // Left behind by a launcher that was killed.
    m_server.listen(SocketPath());
}

void LauncherListener::Serve(QLocalSocket* peer) {
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        if (peer->canReadLine() && peer->readLine() == kCloseRequest) m_onCloseRequest();
    });
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
}

}  // namespace kest
