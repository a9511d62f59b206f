#pragma once

#include <memory>
#include <source_location>
#include <string>

#include "devlink/wirelink/device_path.h"
#include "platform/base/types.h"

namespace kest::wirelink {

class hlvCStream;

/// Results of opening: 0, this, or an error number.
inline constexpr int32_t kFailure = -1;

/// A transport: what moves the bytes of a stream. It lives in a `shared_ptr`, which its threads
/// share, so it may be closed from any thread, its own included. It is opened once and must be
/// closed.
class hlvCStreamIO : public std::enable_shared_from_this<hlvCStreamIO> {
public:
    virtual ~hlvCStreamIO() = default;

    /// Comes before Open().
    void SetOwner(std::weak_ptr<hlvCStream> owner) { m_owner = std::move(owner); }
    std::shared_ptr<hlvCStream> Owner() const { return m_owner.lock(); }

    virtual int32_t Open(const ConnectionDescriptor& descriptor) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    /// Takes what has arrived, without waiting. For the thread that announced it.
    virtual size_t Read(std::span<uint8_t>) { return 0; }
    /// The number of bytes accepted.
    virtual size_t Write(ByteSpan) { return 0; }
    virtual size_t GetQueuedBytes() const { return 0; }

    /// Whether each read is one whole message with its header, rather than raw bytes.
    virtual bool IsFramed() const { return true; }
    virtual bool IsClient() const { return false; }
    virtual bool IsServer() const { return false; }
    virtual uint32_t GetClientId() const { return 0; }

    /// Where and why opening failed, for a developer.
    const std::string& GetLastErrorText() const { return m_lastErrorText; }

protected:
    virtual void OnDataReady();
    virtual void OnDisconnected();

    /// Notes the thread's last error, and returns it.
    int32_t RecordFailure(const std::string& deviceName = {},
                          std::source_location where = std::source_location::current());

private:
    std::weak_ptr<hlvCStream> m_owner;
    std::string m_lastErrorText;
};

}  // namespace kest::wirelink
