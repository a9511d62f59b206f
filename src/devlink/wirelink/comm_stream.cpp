#include "devlink/wirelink/comm_stream.h"

#include <algorithm>

#include "devlink/wirelink/comm_api.h"

namespace kest::wirelink {

namespace {

/// The streams of all APIs of the process, so that they share a link instead of opening it twice.
class StreamRegistry {
public:
    /// Never destroyed, because static objects of other libraries close their links at exit.
    static StreamRegistry& Instance() {
        static auto* const instance = new StreamRegistry;
        return *instance;
    }

    /// A stream whose connection has broken is left to the users that it still has.
    std::shared_ptr<hlvCCommStream> FindOpen(uint32_t identifier, const std::string& name) {
        std::erase_if(m_streams, [](const auto& entry) { return entry.expired(); });
        std::shared_ptr<hlvCCommStream> namesake;
        for (const auto& entry : m_streams) {
            const std::shared_ptr<hlvCCommStream> stream = entry.lock();
            if (!stream || !stream->IsOpen()) continue;
            if (stream->GetIdentifier() == identifier) return stream;
            if (stream->GetName() == name) namesake = stream;
        }
        return namesake;
    }

    std::shared_ptr<hlvCCommStream> Create(uint32_t identifier, const std::string& name) {
        auto stream = std::make_shared<hlvCCommStream>(identifier, name);
        m_streams.push_back(stream);
        return stream;
    }

    std::recursive_mutex mutex;

private:
    std::vector<std::weak_ptr<hlvCCommStream>> m_streams;
};

}  // namespace

std::shared_ptr<hlvCCommStream> hlvCCommStream::Acquire(hlvCCommAPI& user, uint32_t identifier,
                                                        const std::string& name,
                                                        std::string_view devicePath,
                                                        int32_t& status) {
    StreamRegistry& registry = StreamRegistry::Instance();
    std::unique_lock lock(registry.mutex);
    if (const auto shared = registry.FindOpen(identifier, name)) {
        status = shared->Open(devicePath);
        lock.unlock();  // A handler that is running on that stream may want it.
        if (status != 0) return nullptr;
        shared->AddUser(user);
        return shared;
    }
    // The user comes first, so that it hears what arrives at once.
    const auto stream = registry.Create(identifier, name);
    stream->AddUser(user);
    status = stream->Open(devicePath);
    return status == 0 ? stream : nullptr;
}

void hlvCCommStream::Release(hlvCCommAPI& user) {
    RemoveUser(user);
    Close();
}

void hlvCCommStream::AddUser(hlvCCommAPI& user) {
    const std::lock_guard lock(m_usersMutex);
    m_users.push_back(&user);
}

void hlvCCommStream::RemoveUser(hlvCCommAPI& user) {
    const std::lock_guard lock(m_usersMutex);
    BindTo(user);
    if (!m_users.empty() && m_users.back() == &user) m_users.pop_back();
}

void hlvCCommStream::BindTo(hlvCCommAPI& user) {
    const std::lock_guard lock(m_usersMutex);
    const auto found = std::ranges::find(m_users, &user);
    if (found != m_users.end()) std::rotate(found, found + 1, m_users.end());
}

void hlvCCommStream::OnStreamReceive(const hlvCMessage& message) {
    const std::lock_guard lock(m_usersMutex);
    if (!m_users.empty()) m_users.back()->HandleMessage(GetIdentifier(), message);
}

void hlvCCommStream::OnStreamSend(const hlvCMessage& message) {
    const std::lock_guard lock(m_usersMutex);
    if (!m_users.empty() && !hlvCCommAPI::IsServerIdentifier(GetIdentifier()))
        m_users.back()->NotifyEvent(EventKind::Send, GetIdentifier(), &message);
}

}  // namespace kest::wirelink
