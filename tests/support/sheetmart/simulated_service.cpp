#include "support/sheetmart/simulated_service.h"

#include "platform/base/settings.h"

namespace kest::test {
namespace {

const WebResponse kNotFound{.body = "<html><body>Not found</body></html>", .status = 404};

}  // namespace

SimulatedService::SimulatedService() {
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();

    const TestCertificate certificate = MakeLoopbackCertificate();
    OnThread([&] {
        m_service = new LoopbackServer(
            [this](const auto& request, const auto& respond) { Serve(request, respond); },
            certificate, m_context);
        const auto* web = new LoopbackServer(
            [this](const auto& request, const auto& respond) {
                const auto answer = [this, path = request.path, respond] {
                    respond(m_webFiles.value(path, kNotFound));
                };
                request.path == m_heldCommand.toUtf8() ? m_held.push_back(answer) : answer();
            },
            std::nullopt, m_context);
        WriteSetting("Sheetmart/Port", std::to_string(m_service->serverPort()));
        WriteSetting("Sheetmart/WebHost", "127.0.0.1:" + std::to_string(web->serverPort()));
    });
    WriteSetting("Sheetmart/Host", "127.0.0.1");
    WriteSetting("Sheetmart/TrustedCA",
                 m_folder.Write("sheetmart.pem", certificate.certificate.toStdString()).native());
}

SimulatedService::~SimulatedService() {
    m_thread.quit();
    m_thread.wait();
}

void SimulatedService::OnThread(const std::function<void()>& work) {
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

void SimulatedService::Serve(const WebRequest& request, const LoopbackServer::Respond& respond) {
    if (request.method != "POST" || request.path != "/bin/kestserver.dll")
        return respond(kNotFound);
    const FormFields form = DecodeForm(request.body);
    const QString command = form["cmd"];
    m_requests.push_back(request);
    m_commands << command;
    if (onCommand) onCommand(command);

    const auto answer = [this, form, command, respond] {
        respond(m_overrides.contains(command) ? m_overrides.take(command)
                                              : WebResponse{m_model.Answer(form)});
    };
    command == m_heldCommand ? m_held.push_back(answer) : answer();
}

void SimulatedService::Edit(const std::function<void(SheetmartModel&)>& change) {
    OnThread([&] { change(m_model); });
}

void SimulatedService::AddFile(const ServiceFile& file) {
    OnThread([&] { m_model.files.push_back(file); });
}

void SimulatedService::PublishOnWeb(const QByteArray& path, const WebResponse& response) {
    OnThread([&] { m_webFiles[path] = response; });
}

void SimulatedService::AnswerOnce(const QString& command, const WebResponse& response) {
    OnThread([&] { m_overrides[command] = response; });
}

void SimulatedService::Hold(const QString& command) {
    OnThread([&] { m_heldCommand = command; });
}

void SimulatedService::Release() {
    OnThread([this] {
        m_heldCommand.clear();
        for (const auto& answer : std::exchange(m_held, {})) answer();
    });
}

void SimulatedService::GoDown() {
    OnThread([this] { m_service->close(); });
}

std::vector<WebRequest> SimulatedService::Requests() {
    std::vector<WebRequest> requests;
    OnThread([&] { requests = m_requests; });
    return requests;
}

QStringList SimulatedService::TakeCommands() {
    QStringList commands;
    OnThread([&] { commands.swap(m_commands); });
    return commands;
}

}  // namespace kest::test
