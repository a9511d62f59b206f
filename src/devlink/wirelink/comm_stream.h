#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "devlink/wirelink/stream.h"

namespace kest::wirelink {

class hlvCCommAPI;

/// The stream behind a link or a service connection. Several APIs may hold it open; its traffic
/// becomes events of the one that opened it or wrote to it last.
class hlvCCommStream : public hlvCStream {
public:
    using hlvCStream::hlvCStream;

    /// Opens the process's stream with this identifier or else this name, or a new one, for `user`.
    /// Null when `status`, the result of the open, is not 0.
    static std::shared_ptr<hlvCCommStream> Acquire(hlvCCommAPI& user, uint32_t identifier,
                                                   const std::string& name,
                                                   std::string_view devicePath, int32_t& status);
    /// Undoes one Acquire() or AddUser(), and one open. When it returns, no other thread is in a
    /// handler of `user` on behalf of this stream.
    void Release(hlvCCommAPI& user);

    void AddUser(hlvCCommAPI& user);
    /// Directs the traffic to `user`, if it is one.
    void BindTo(hlvCCommAPI& user);

    void OnStreamReceive(const hlvCMessage& message) override;
    void OnStreamSend(const hlvCMessage& message) override;

private:
    void RemoveUser(hlvCCommAPI& user);

    /// Held during the handlers.
    std::recursive_mutex m_usersMutex;
    std::vector<hlvCCommAPI*> m_users;
};

}  // namespace kest::wirelink
