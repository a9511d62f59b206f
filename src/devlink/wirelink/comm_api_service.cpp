// The conversation of hlvCCommAPI with the data-manager service.

#include <iomanip>
#include <sstream>

#include "devlink/wirelink/comm_api.h"
#include "devlink/wirelink/comm_stream.h"
#include "devlink/wirelink/text_scanner.h"
#include "devlink/wirelink/time_limits.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"

namespace kest::wirelink {

namespace {

constexpr char kPrefix[] = "$PHLV,DATA,MANAGER,";
constexpr char kLineEnd[] = "\r\n";
constexpr size_t kIdentificationQuerySize = 260;

std::string Sentence(std::string_view request) { return kPrefix + std::string(request) + kLineEnd; }

}  // namespace

bool hlvCCommAPI::Run(std::string_view commandLine, bool wait,
                      const std::function<void()>& whileWaiting) {
    std::istringstream words{std::string(commandLine)};
    std::string program;
    words >> std::quoted(program);
    Arguments arguments;
    for (std::string word; words >> std::quoted(word);) arguments.push_back(word);

    ChildProcess child;
    if (!child.Start(program.starts_with('/') ? Path(program) : FindProgram(program), arguments))
        return false;
    while (wait && !child.Wait(Milliseconds(1)))
        if (whileWaiting) whileWaiting();
    return true;
}

int32_t hlvCCommAPI::Initialize(const char* host) {
    Terminate();
    const std::string hostName = host ? host : "localhost";
    const auto service = std::make_shared<hlvCCommStream>(kServicePort);
    service->AddUser(*this);
    {
        const std::lock_guard lock(m_mutex);
        m_values.hostName = hostName;
        m_service = service;
    }

    const std::string path = ClientDevicePath(hostName, kServicePort);
    int32_t status = service->Open(path);
    if (status != 0 && hostName.find("localhost") != std::string::npos) {
        if (Run("Tethrix.exe")) {
            SleepFor(kServiceStartPause);
            status = service->Open(path);
        }
        if (status != 0) Terminate();
    }
    SetStatus(status);
    return status;
}

void hlvCCommAPI::Terminate() {
    std::unique_lock lock(m_mutex);
    const std::shared_ptr<hlvCCommStream> service = std::move(m_service);
    lock.unlock();
    if (service) service->Release(*this);
}

bool hlvCCommAPI::MayAskService() {
    if (IsRunning() && IsAvailable()) return true;
    Set(kFailure, LinkState::Idle);
    return false;
}

bool hlvCCommAPI::AskService(std::string_view request, LinkState awaited) {
    const std::shared_ptr<hlvCCommStream> service = Service();
    Set(0, awaited);  // Before the request, since the reply may come at once.
    return AwaitReply(service ? service->WriteText(Sentence(request)) : kFailure);
}

bool hlvCCommAPI::AwaitReply(int32_t writeResult) {
    if (writeResult != 0 || !WaitForIdle(kServiceReplyLimit)) Set(kFailure, LinkState::Idle);
    return GetStatus() == 0;
}

void hlvCCommAPI::KillConnection() {
    const uint32_t handle = GetHandle();
    CloseConnection();
    if (!IsRunning())
        Set(0, LinkState::Idle);
    else if (MayAskService())
        AskService("SERVER,DELETE," + std::to_string(handle), LinkState::ServerStatus);
}

uint32_t hlvCCommAPI::GetConnectedDevicesCount() {
    SetConnectionCount(0);
    if (!MayAskService() || !AskService("COUNT", LinkState::ConnectionCount)) return 0;
    {
        const std::lock_guard lock(m_mutex);
        m_devices.clear();
    }
    AskService("QUERY", LinkState::ConnectionSettings);
    return GetConnectionCount();
}

void hlvCCommAPI::GetConnectedDevices(uint32_t index, hlvSConnectionSettings* settings) const {
    const std::lock_guard lock(m_mutex);
    if (!settings || index >= m_values.connectionCount) return;
    *settings = index < m_devices.size() ? m_devices[index] : hlvSConnectionSettings{};
}

void hlvCCommAPI::SetConnectionSettings(uint32_t count, uint32_t index, std::string_view name,
                                        std::string_view devicePath) {
    if (count != 0) {
        // A service that repeats itself must not fill the memory.
        const std::lock_guard lock(m_mutex);
        m_devices.push_front(ParseConnectionSettings(devicePath, name));
        if (m_devices.size() > count) m_devices.pop_back();
    }
    if (index >= count) SetState(LinkState::Idle);
}

bool hlvCCommAPI::SearchCorvaleIdentification(uint32_t) {
    if (!MayAskService()) return false;
    Bytes query = ToBytes(std::string_view("$PHLV,UNIT\r\n"));
    query.resize(kIdentificationQuerySize);
    hlvCMessage message(MessageStatus::Valid, MessageFormat::Nmea);
    message.Set(query);
    Set(0, LinkState::DeviceIdentification);
    return AwaitReply(Write(&message));
}

void hlvCCommAPI::LaunchConnectionWizard() {
    const std::shared_ptr<hlvCCommStream> service = Service();
    if (MayAskService() && service) SetStatus(service->WriteText(Sentence("LAUNCH,WIZARD")));
}

/// Whether it is the reply that the API is waiting for.
bool hlvCCommAPI::HandleServiceReply(std::string_view reply) {
    uint16_t first = 0, second = 0;
    std::string name, path;
    if (WaitForSocketId() && ScanText(reply, kPrefix, "SOCKET_ID,", first, ",", second, ",",
                                      TextUntil{name, kLineEnd})) {
        if (first != 0)
            Set(kFailure, LinkState::Idle);
        else
            OpenLink(second, name, ClientDevicePath(GetHostName(), second));
    } else if (WaitForConnectionCount() && ScanText(reply, kPrefix, "COUNT,", first)) {
        SetConnectionCount(first);
        SetState(LinkState::Idle);
    } else if (WaitForConnectionSettings() &&
               ScanText(reply, kPrefix, first, ",", second, ",", TextUntil{name, ","}, ",",
                        TextUntil{path, kLineEnd})) {
        SetConnectionSettings(first, second, name, path);
    } else if (WaitForStatusReply() && ScanText(reply, kPrefix, "SERVER,STATUS,", first)) {
        Set(first, LinkState::Idle);
    } else {
        return false;
    }
    return true;
}

/// Whether it tells that our link has gone or come back.
bool hlvCCommAPI::HandleServiceNotice(std::string_view notice) {
    uint16_t link = 0;
    if (ScanText(notice, kPrefix, "DISCONNECTION,", link) && link == GetHandleBis()) {
        if (!IsAvailable()) Set(kFailure, LinkState::Idle);
        NotifyEvent(EventKind::Disconnect, link, nullptr);
    } else if (ScanText(notice, kPrefix, "RECONNECTION,", link) && link == GetHandleBis()) {
        NotifyEvent(EventKind::Reconnect, link, nullptr);
    } else {
        return false;
    }
    return true;
}

}  // namespace kest::wirelink
