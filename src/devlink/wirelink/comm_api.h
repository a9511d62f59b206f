#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devlink/wirelink/buffer.h"
#include "devlink/wirelink/connection_settings.h"
#include "devlink/wirelink/message.h"
#include "platform/base/clock.h"

namespace kest::wirelink {

class hlvCCommStream;

/// What an API is waiting for.
enum class LinkState : uint8_t {
    Idle = 0,
    Message = 1,
    ServerStatus = 100,
    SocketId = 101,
    ConnectionCount = 102,
    ConnectionSettings = 103,
    DeviceIdentification = 110,
};

enum class EventKind : uint8_t { Receive = 1, Send, Disconnect, Reconnect };

/// A link to a handheld, opened by its short name: directly, or after Initialize() through the
/// data-manager service. What arrives goes to the virtual handlers, on the transport's thread or,
/// over USB, inside Write(). Events wait in a queue while the API is not idle, except a message
/// that it is waiting for.
///
/// A derived class calls Shutdown() in its destructor, so that no handler runs on half an object.
/// A status is 0 for success, -1, or a code of the service or the transport.
class hlvCCommAPI {
public:
    static constexpr uint16_t kServicePort = 7004;

    explicit hlvCCommAPI(Side side = Side::Pc) { m_values.side = side; }
    /// A copy has the same values, but no connections, events or devices.
    hlvCCommAPI(const hlvCCommAPI& other) : m_values(other.Snapshot()) {}
    hlvCCommAPI& operator=(const hlvCCommAPI& other);
    virtual ~hlvCCommAPI() { Shutdown(); }

    // Links

    /// Returns the link's handle, or 0. Opens are counted, and APIs share a link to the same
    /// device.
    uint32_t OpenConnection(const char* linkName, int32_t* status = nullptr);
    /// Undoes this API's latest open, if it has one.
    void CloseConnection();
    /// 0 or -1. A direct link carries only the payload; through the service the header goes too.
    int32_t Write(const hlvCMessage* message);

    // The data-manager service

    /// Connects to the service, which is started first if `host` is this machine and needs it.
    int32_t Initialize(const char* host);
    void Terminate();
    /// Closes the link and asks the service to stop serving it.
    void KillConnection();
    /// Asks for the list of devices, which GetConnectedDevices then gives, the last one first.
    uint32_t GetConnectedDevicesCount();
    void GetConnectedDevices(uint32_t index, hlvSConnectionSettings* settings) const;
    /// Whether a handheld on the open link answers the question who it is.
    bool SearchCorvaleIdentification(uint32_t unused = 0);
    static bool IsCorvaleDevice(const hlvSConnectionSettings&) { return true; }
    void LaunchConnectionWizard();

    /// Starts a program from the program's folder, or by its full path, with the blank-separated
    /// words after it as arguments. With `wait`, calls `whileWaiting` until it has ended.
    static bool Run(std::string_view commandLine, bool wait = false,
                    const std::function<void()>& whileWaiting = {});

    // Events

    /// Delivers a message that is awaited at once, and queues everything else.
    void NotifyEvent(EventKind kind, uint32_t link, const hlvCMessage* message);
    void AddQueuedEvent(EventKind kind, uint32_t link, const hlvCMessage* message);

    virtual void OnReceive(const hlvCMessage*) {}
    virtual void OnSend(const hlvCMessage*) {}
    virtual void OnDisconnect() {}
    virtual void OnReconnect() {}
    virtual bool ProcessMessage(uint8_t /*type*/, uint8_t /*subtype*/, ByteSpan /*data*/,
                                hlvCBuffer& /*reply*/) {
        return false;
    }

    // State

    Side GetSide() const { return Get(&Values::side); }
    uint32_t GetHandle() const { return Get(&Values::handle); }
    /// The latest handle that was not 0, by which the service's notices are matched.
    uint32_t GetHandleBis() const { return Get(&Values::handleBis); }
    LinkState GetState() const { return Get(&Values::state); }
    int32_t GetStatus() const { return Get(&Values::status); }
    uint32_t GetConnectionCount() const { return Get(&Values::connectionCount); }
    uint32_t GetSenderID() const { return Get(&Values::senderId); }
    std::string GetHostName() const { return Get(&Values::hostName); }

    bool IsRunning() const { return Service() != nullptr; }
    bool IsAvailable() const { return WaitForEvent(LinkState::Idle); }
    static bool IsServerIdentifier(uint32_t identifier) { return identifier == kServicePort; }

    bool WaitForIdle(Milliseconds limit) const;
    /// These only tell whether the API is waiting for that.
    bool WaitForEvent(LinkState state) const { return GetState() == state; }
    bool WaitForSocketId() const { return WaitForEvent(LinkState::SocketId); }
    bool WaitForStatusReply() const { return WaitForEvent(LinkState::ServerStatus); }
    bool WaitForConnectionCount() const { return WaitForEvent(LinkState::ConnectionCount); }
    bool WaitForConnectionSettings() const { return WaitForEvent(LinkState::ConnectionSettings); }
    bool WaitForDeviceIdentification() const {
        return WaitForEvent(LinkState::DeviceIdentification);
    }

    /// Becoming idle ends the waits and delivers the queued events.
    void Set(int32_t status, LinkState state);
    void SetState(LinkState state) { Set(GetStatus(), state); }
    void SetHandle(uint32_t handle);
    void SetHandleBis(uint32_t handle) { Put(&Values::handleBis, handle); }
    void SetStatus(int32_t status) { Put(&Values::status, status); }
    void SetConnectionCount(uint32_t count) { Put(&Values::connectionCount, count); }
    void SetSenderID(uint32_t sender) { Put(&Values::senderId, sender); }
    /// Takes in line `index` of the service's list of `count` devices.
    void SetConnectionSettings(uint32_t count, uint32_t index, std::string_view name,
                               std::string_view devicePath);

protected:
    /// Leaves the service, closes every link and waits for running handlers.
    void Shutdown();

private:
    friend class hlvCCommStream;

    struct Values {
        Side side = Side::Pc;
        std::string hostName = "localhost";
        LinkState state = LinkState::Idle;
        int32_t status = 0;
        uint32_t handle = 0;
        uint32_t handleBis = 0;
        uint32_t connectionCount = 0;
        uint32_t senderId = 0;
    };

    struct Event {
        EventKind kind;
        uint32_t link;
        std::unique_ptr<hlvCMessage> message;
    };

    template <class T>
    T Get(T Values::*member) const {
        const std::lock_guard lock(m_mutex);
        return m_values.*member;
    }
    template <class T>
    void Put(T Values::*member, T value) {
        const std::lock_guard lock(m_mutex);
        m_values.*member = std::move(value);
    }
    Values Snapshot() const;
    std::shared_ptr<hlvCCommStream> Service() const;
    std::shared_ptr<hlvCCommStream> CurrentLink() const;

    void OpenLink(uint32_t handle, const std::string& name, std::string_view devicePath);
    void CountHandler(int change);
    void HandleMessage(uint32_t link, const hlvCMessage& message);
    void Deliver(EventKind kind, const hlvCMessage* message);
    void FlushEvents();

    bool MayAskService();
    bool AskService(std::string_view request, LinkState awaited);
    bool AwaitReply(int32_t writeResult);
    bool HandleServiceReply(std::string_view reply);
    bool HandleServiceNotice(std::string_view notice);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Values m_values;
    std::shared_ptr<hlvCCommStream> m_service;
    std::vector<std::shared_ptr<hlvCCommStream>> m_links;  ///< One for each open, the latest last.
    std::deque<hlvSConnectionSettings> m_devices;
    std::deque<Event> m_events;
    bool m_flushing = false;
    int m_runningHandlers = 0;
};

}  // namespace kest::wirelink
