#pragma once

#include <map>

#include "support/handheld/simulator/file_service.h"
#include "support/handheld/simulator/link_layer.h"
#include "support/handheld/simulator/registry_service.h"
#include "support/handheld/simulator/storage_service.h"
#include "support/handheld/simulator/system_service.h"

namespace kest::test::handheld {

/// The whole device: it answers each request that comes over the link, and obeys commands.
class Handheld {
public:
    /// Commands come from the standard input or, when `controlled`, back over the standard output.
    Handheld(const Path& folder, bool controlled);

    const Path& Device() const { return m_port.Device(); }
    /// Also names the device by a symbolic link, which goes when the cable is pulled.
    void Publish(const Path& link) { m_port.Publish(link); }
    /// Returns when the cable is pulled.
    void Run();

private:
    void AnswerOneRequest();
    Bytes Answer(ByteSpan message);
    Bytes Serve(uint8_t call, ByteSpan request);
    std::string Obey(const std::string& command);
    void CloseAll();

    Sandbox m_sandbox;
    Faults m_faults;
    PtyPort m_port;
    LinkLayer m_link{m_port, m_faults};
    FileService m_files{m_sandbox};
    RegistryService m_registry;
    SystemService m_system;
    StorageService m_storage{m_sandbox, m_faults};

    std::optional<int> m_requestsUntilHangUp;
    std::map<int, Bytes> m_replacedReplies;
    Bytes m_lastRequest;
    Bytes m_lastReply;
    size_t m_requestCount = 0;
    std::map<uint64_t, size_t> m_callCounts;
};

}  // namespace kest::test::handheld
