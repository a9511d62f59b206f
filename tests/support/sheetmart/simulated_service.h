#pragma once

#include <QThread>
#include <deque>

#include "support/sheetmart/loopback_server.h"
#include "support/sheetmart/sheetmart_model.h"
#include "support/temp_folder.h"

namespace kest::test {

/// The map exchange (HTTPS) and the publisher's web server (HTTP) on loopback, with a thread of
/// their own. It writes its addresses and its certificate into the current settings.
class SimulatedService {
public:
    SimulatedService();
    ~SimulatedService();

    /// Runs `change` on the service's thread and waits for it; it may also just look.
    void Edit(const std::function<void(SheetmartModel&)>& change);
    void AddFile(const ServiceFile& file);
    void PublishOnWeb(const QByteArray& path, const WebResponse& response);

    /// The next request with this command gets `response` instead of its answer.
    void AnswerOnce(const QString& command, const WebResponse& response);
    /// Requests with this command, or for this path on the web server, get no answer until
    /// Release().
    void Hold(const QString& command);
    void Release();
    /// From now on connections to the service are refused. The web server stays.
    void GoDown();

    /// What the service has received, oldest first.
    std::vector<WebRequest> Requests();
    /// The commands received since the last call.
    QStringList TakeCommands();

    /// Called on the service's thread with each command.
    std::function<void(const QString&)> onCommand;

private:
    void OnThread(const std::function<void()>& work);
    void Serve(const WebRequest& request, const LoopbackServer::Respond& respond);

    TempFolder m_folder;
    QThread m_thread;
    QObject* m_context = new QObject;
    LoopbackServer* m_service = nullptr;

    SheetmartModel m_model;
    QMap<QByteArray, WebResponse> m_webFiles;
    QMap<QString, WebResponse> m_overrides;
    QString m_heldCommand;
    std::deque<std::function<void()>> m_held;
    std::vector<WebRequest> m_requests;
    QStringList m_commands;
};

}  // namespace kest::test
