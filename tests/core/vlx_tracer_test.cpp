/*
 * Plays the part of a trace viewer: it creates the shared memory and two listening sockets, then
 * checks which messages a tracer delivers and where. A tracer looks for the viewer when it is
 * constructed, asks the broadcast socket for a class name and then sends to the socket of that
 * name. The text travels through the shared memory, while the packet carries just the message name
 * and a number.
 */
#include "core/vlx_tracer.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include "platform/base/guid.h"
#include "platform/base/unique_fd.h"

namespace kest {
namespace {

using testing::ElementsAre;

constexpr std::chrono::seconds kGenerousLimit(60);

/// Listens on one socket of a viewer and records each message with the text in the shared memory.
class Listener {
public:
    Listener(const std::string& name, char* view, const std::string& className) {
        sockaddr_un address{.sun_family = AF_UNIX};
        // The leading zero byte puts the name in Linux's abstract namespace. The length must end
        // with the name, because zero bytes after it would count as part of it.
        const size_t length =
            offsetof(sockaddr_un, sun_path) + 1 + name.copy(address.sun_path + 1, 100);
        EXPECT_EQ(bind(m_socket.Get(), reinterpret_cast<sockaddr*>(&address), length), 0);
        listen(m_socket.Get(), 4);
        // The socket already listens here, so a tracer can connect as soon as the constructor
        // returns. Stop must be called before destruction, since destroying a thread that was not
        // joined ends the process.
        m_thread = std::thread([=, this] { Serve(view, className); });
    }

    std::vector<std::string> Stop() {
        // Shutting the socket down makes the blocked accept fail, which ends the loop. The
        // messages are read after the join, so they need no lock.
        shutdown(m_socket.Get(), SHUT_RDWR);
        m_thread.join();
        return m_heard;
    }

private:
    void Serve(char* view, const std::string& className) {
        while (const UniqueFd link{accept(m_socket.Get(), nullptr, nullptr)}) {
            char packet[64] = {};
            recv(link.Get(), packet, sizeof packet - 1, 0);
            // The answer goes back through the shared memory, and the request itself is not
            // recorded.
            if (std::string(packet) == "VlxTracerRequestClassName 0") {
                std::strcpy(view, className.c_str());
            } else {
                m_heard.push_back(std::string(packet) + ": " + view);
            }
        }
    }

    UniqueFd m_socket{socket(AF_UNIX, SOCK_SEQPACKET, 0)};
    std::vector<std::string> m_heard;
    std::thread m_thread;
};

TEST(VlxTracer, LinesReachTheViewerThatWasThereAtTheStart) {
    constexpr size_t kViewSize = 48;
    const std::string name = Guid::Create().ToString();
    VlxTracer tooEarly(name, kGenerousLimit);

    const UniqueFd memory(shm_open(name.c_str(), O_CREAT | O_RDWR, 0600));
    ASSERT_EQ(ftruncate(memory.Get(), kViewSize), 0);
    auto* view = static_cast<char*>(
        mmap(nullptr, kViewSize, PROT_READ | PROT_WRITE, MAP_SHARED, memory.Get(), 0));
    Listener broadcast(name, view, name + "Window");
    Listener window(name + "Window", view, {});
    VlxTracer tracer(name, kGenerousLimit);
    shm_unlink(name.c_str());

    tooEarly.Trace(1, "unheard");
    tracer.Trace(7, "sent %d of %s\n", 3, "five");
    // The 60 zeros are cut to 47, which leaves room for the terminator in the 48 bytes.
    tracer.Trace(0, "%060d", 0);
    EXPECT_THAT(window.Stop(),
                ElementsAre("VlxTracerNewData 7: sent 3 of five\n",
                            "VlxTracerNewData 0: " + std::string(kViewSize - 1, '0')));
    // With the window's listener gone, the tracer falls back to the broadcast socket.
    tracer.Trace(2, "to all");
    EXPECT_THAT(broadcast.Stop(), ElementsAre("VlxTracerNewData 2: to all"));
    munmap(view, kViewSize);
}

}  // namespace
}  // namespace kest
