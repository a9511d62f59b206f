#include "devlink/wirelink/comm_api.h"

#include "devlink/wirelink/comm_stream.h"
#include "devlink/wirelink/text_scanner.h"
#include "platform/base/scope_guard.h"

namespace kest::wirelink {

namespace {

/// While nobody makes the API idle, the oldest events give way.
constexpr size_t kMaxQueuedEvents = 1024;

}  // namespace

hlvCCommAPI& hlvCCommAPI::operator=(const hlvCCommAPI& other) {
    if (this == &other) return *this;
    Values values = other.Snapshot();
    const std::lock_guard lock(m_mutex);
    m_values = std::move(values);
    return *this;
}

hlvCCommAPI::Values hlvCCommAPI::Snapshot() const {
    const std::lock_guard lock(m_mutex);
    return m_values;
}

std::shared_ptr<hlvCCommStream> hlvCCommAPI::Service() const {
    const std::lock_guard lock(m_mutex);
    return m_service;
}

std::shared_ptr<hlvCCommStream> hlvCCommAPI::CurrentLink() const {
    const std::lock_guard lock(m_mutex);
    return m_links.empty() ? nullptr : m_links.back();
}

void hlvCCommAPI::Shutdown() {
    Terminate();
    while (CurrentLink()) CloseConnection();
    // A handler that has closed its own link is still at work on another thread.
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_runningHandlers == 0; });
}

uint32_t hlvCCommAPI::OpenConnection(const char* linkName, int32_t* status) {
    SetHandle(0);
    SetHandleBis(0);
    const std::optional<LinkRoute> route = ResolveLinkName(linkName ? linkName : "", GetHostName());
    if (!route || !IsAvailable())
        Set(kFailure, LinkState::Idle);
    else if (IsRunning())
        AskService("SERVER,CREATE," + route->serverPath, LinkState::SocketId);
    else
        OpenLink(route->handle, linkName, route->directPath);

    const Values result = Snapshot();
    if (status) *status = result.status;
    return result.handle;
}

void hlvCCommAPI::OpenLink(uint32_t handle, const std::string& name, std::string_view devicePath) {
    int32_t status = 0;
    if (const auto link = hlvCCommStream::Acquire(*this, handle, name, devicePath, status)) {
        SetSenderID(link->GetClientId());
        SetHandle(handle);
        const std::lock_guard lock(m_mutex);
        m_links.push_back(link);
    }
    Set(status, LinkState::Idle);
}

void hlvCCommAPI::CloseConnection() {
    std::unique_lock lock(m_mutex);
    if (m_links.empty()) return;
    const std::shared_ptr<hlvCCommStream> link = std::move(m_links.back());
    m_links.pop_back();
    m_values.handle = m_values.handleBis = m_links.empty() ? 0 : m_links.back()->GetIdentifier();
    // After a call that failed, its reply can now no longer come.
    const bool waitsInVain = m_links.empty() && m_values.state == LinkState::Message;
    lock.unlock();
    link->Release(*this);
    if (waitsInVain) Set(kFailure, LinkState::Idle);
}

int32_t hlvCCommAPI::Write(const hlvCMessage* message) {
    const std::shared_ptr<hlvCCommStream> link = CurrentLink();
    if (!message || !link || GetHandle() == 0) return kFailure;
    link->BindTo(*this);
    if (IsRunning()) {
        hlvCMessage outgoing(message->GetStatus(), message->GetFormat(), GetSide());
        outgoing.Set(message->GetData());
        return link->WriteMessage(outgoing);
    }
    const size_t written = link->WriteRaw(message->GetData());
    return written != 0 && written == message->GetLength() ? 0 : kFailure;
}

void hlvCCommAPI::CountHandler(int change) {
    const std::lock_guard lock(m_mutex);
    m_runningHandlers += change;
    m_changed.notify_all();
}

void hlvCCommAPI::HandleMessage(uint32_t link, const hlvCMessage& message) {
    CountHandler(1);
    const ScopeGuard done([&] { CountHandler(-1); });
    const std::string_view text = message.IsNMEA() ? AsText(message.GetData()) : "";
    uint32_t unit = 0;
    if (IsServerIdentifier(link)) {
        if (HandleServiceReply(text) || HandleServiceNotice(text)) return;
    } else if (WaitForDeviceIdentification() && ScanText(text, "$PHLV,UNIT,", unit)) {
        SetState(LinkState::Idle);
    }
    NotifyEvent(message.GetSender() == GetSide() ? EventKind::Send : EventKind::Receive, link,
                &message);
}

void hlvCCommAPI::NotifyEvent(EventKind kind, uint32_t link, const hlvCMessage* message) {
    if (kind == EventKind::Receive && WaitForEvent(LinkState::Message))
        Deliver(kind, message);
    else
        AddQueuedEvent(kind, link, message);
}

void hlvCCommAPI::AddQueuedEvent(EventKind kind, uint32_t link, const hlvCMessage* message) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_events.size() == kMaxQueuedEvents) m_events.pop_front();
        m_events.push_back({kind, link, message ? message->Clone() : nullptr});
    }
    FlushEvents();
}

void hlvCCommAPI::FlushEvents() {
    std::unique_lock lock(m_mutex);
    if (m_flushing) return;
    const ScopedValue flushing(m_flushing, true);
    while (m_values.state == LinkState::Idle && !m_events.empty()) {
        const Event event = std::move(m_events.front());
        m_events.pop_front();
        lock.unlock();
        const ScopeGuard relock([&] { lock.lock(); });
        Deliver(event.kind, event.message.get());
    }
}

void hlvCCommAPI::Deliver(EventKind kind, const hlvCMessage* message) {
    switch (kind) {
    case EventKind::Receive:
        return OnReceive(message);
    case EventKind::Send:
        return OnSend(message);
    case EventKind::Disconnect:
        return OnDisconnect();
    case EventKind::Reconnect:
        return OnReconnect();
    }
}

bool hlvCCommAPI::WaitForIdle(Milliseconds limit) const {
    std::unique_lock lock(m_mutex);
    return Deadline(limit).Wait(m_changed, lock, [&] { return m_values.state == LinkState::Idle; });
}

void hlvCCommAPI::Set(int32_t status, LinkState state) {
    {
        const std::lock_guard lock(m_mutex);
        m_values.status = status;
        m_values.state = state;
        m_changed.notify_all();
    }
    FlushEvents();
}

void hlvCCommAPI::SetHandle(uint32_t handle) {
    const std::lock_guard lock(m_mutex);
    m_values.handle = handle;
    if (handle != 0) m_values.handleBis = handle;
}

}  // namespace kest::wirelink
