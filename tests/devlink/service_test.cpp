// The road through the data-manager service, whose part the test plays.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <future>

#include "devlink/farcall/remote_api.h"
#include "devlink/test_peers.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "support/hex.h"
#include "support/settable_clock.h"
#include "support/temp_folder.h"

namespace kest::test {

namespace {

using namespace wirelink;

std::string Sentence(const std::string& text) { return "$PHLV,DATA,MANAGER," + text + "\r\n"; }

class ServiceTest : public testing::Test {
protected:
    void Initialize(hlvCCommAPI& client) {
        ASSERT_EQ(client.Initialize(host.c_str()), 0);
        service = serviceListener.Accept();
    }

    void Answer(const std::string& request, std::initializer_list<std::string> replies) {
        EXPECT_EQ(service.ReceiveText(), Sentence(request));
        for (const std::string& reply : replies) service.SendText(Sentence(reply));
    }

    Peer GrantLink() {
        Answer("SERVER,CREATE,/dev/server/USBMUD/5000", {"SOCKET_ID,0," + port + ",handheld"});
        return linkListener.Accept();
    }

    Peer OpenLink(hlvCCommAPI& client) {
        auto link = std::async(std::launch::async, [&] { return GrantLink(); });
        EXPECT_EQ(client.OpenConnection("USBMUD"), linkListener.Port());
        return link.get();
    }

    SettableClock clock;
    /// The service's port is fixed, so each test process has a loopback address of its own.
    const std::string host = StringPrintf("127.%d.%d.%d", 1 + (::getpid() >> 16),
                                          ::getpid() >> 8 & 255, ::getpid() & 255);
    Listener serviceListener{host, hlvCCommAPI::kServicePort};
    Listener linkListener{host};
    const std::string port = std::to_string(linkListener.Port());
    Peer service;
    RecordingApi api;
};

TEST_F(ServiceTest, OpensUsesAndKillsALink) {
    Initialize(api);
    const Peer link = OpenLink(api);
    EXPECT_EQ(api.WriteBytes(Hex("AA")), 0);
    EXPECT_EQ(link.Receive(18), Hex("40404040 12000000 6D000000 01000000 00 AA"));

    const std::jthread others([&] {
        EXPECT_EQ(link.ReceiveText(), "$PHLV,UNIT\r\n" + std::string(248, '\0'));
        link.SendText("$PHLV,UNIT,7\r\n");
        Answer("LAUNCH,WIZARD",
               {"DISCONNECTION,1", "DISCONNECTION," + port, "RECONNECTION," + port});
        Answer("SERVER,DELETE," + port, {"SERVER,STATUS,4"});
    });
    EXPECT_TRUE(api.SearchCorvaleIdentification());
    EXPECT_EQ(api.events.Take(), "$PHLV,UNIT,7\r\n");
    api.LaunchConnectionWizard();
    EXPECT_EQ(api.events.Take(), Sentence("DISCONNECTION,1")) << "not our link";
    EXPECT_EQ(api.events.Take(), "[gone]");
    EXPECT_EQ(api.events.Take(), "[back]");
    api.KillConnection();
    EXPECT_EQ(std::pair(api.GetStatus(), api.GetHandle()), std::pair(4, 0u));
}

TEST_F(ServiceTest, ListsDevicesLastFirst) {
    Initialize(api);
    const std::jthread answers([&] {
        Answer("COUNT", {"COUNT,2"});
        Answer("QUERY", {"2,1,Bridge,/dev/server/7100", "2,2,Radio,/dev/server/BT/4005/5"});
    });
    ASSERT_EQ(api.GetConnectedDevicesCount(), 2u);
    hlvSConnectionSettings device;
    api.GetConnectedDevices(0, &device);
    EXPECT_STREQ(zrCAPIGetConnectionString(&device), "BT5");
    api.GetConnectedDevices(1, &device);
    api.GetConnectedDevices(2, &device);
    EXPECT_STREQ(device.name, "Bridge");
}

TEST_F(ServiceTest, ARefusalOrSilenceFailsTheOpen) {
    Initialize(api);
    int32_t status = 0;
    {
        const std::jthread refusal(
            [&] { Answer("SERVER,CREATE,/dev/server/BT/4001/1", {"SOCKET_ID,5,0,none"}); });
        EXPECT_EQ(api.OpenConnection("BT1", &status), 0u);
        EXPECT_EQ(status, -1);
    }
    clock.RunDuringWaits();
    EXPECT_EQ(api.OpenConnection("BT1", &status), 0u);
    EXPECT_EQ(std::pair(status, clock.Elapsed()), std::pair(-1, Milliseconds(3000)));
    EXPECT_TRUE(api.IsAvailable());
    // A name that is no link fails at once, without a question to the service.
    EXPECT_EQ(api.OpenConnection("LPT1", &status), 0u);
    EXPECT_EQ(std::pair(status, clock.Elapsed()), std::pair(-1, Milliseconds(3000)));
}

TEST_F(ServiceTest, TheRemoteClientFollowsItsHandheld) {
    farcall::hlvCRemoteAPI remote;
    Initialize(remote);
    const Peer first = OpenLink(remote);
    {
        const std::jthread unplug([&] {
            first.ReceiveText();
            service.SendText(Sentence("DISCONNECTION," + port));
        });
        remote.GetSystemMetrics(0);
        EXPECT_EQ(remote.GetLastError(), kErrorDeviceNotConnected);
    }
    service.SendText(Sentence("RECONNECTION," + port));
    const Peer second = GrantLink();
    const std::jthread handheld([&] {
        second.ReceiveText();
        second.Send(RawMessage(Frame(18, Hex("F0000000")), MessageFormat::Binary));
    });
    EXPECT_EQ(remote.GetSystemMetrics(0), 240);
}

TEST_F(ServiceTest, IsStartedOnlyOnThisMachine) {
    const TempDataFolder programs;
    const Path mark = programs / "started";
    ::mkfifo(mark.c_str(), 0600);
    const Peer started{UniqueFd(::open(mark.c_str(), O_RDWR))};
    programs.WriteScript("Tethrix", "echo \"[$2]\" > '" + mark.native() + "'");
    EXPECT_EQ(api.Initialize("127.0.0.256"), -1);
    EXPECT_TRUE(api.IsRunning());
    EXPECT_TRUE(hlvCCommAPI::Run("Tethrix.exe one \"two words\"", true));
    EXPECT_EQ(AsText(started.Receive(12)), "[two words]\n");
    EXPECT_FALSE(hlvCCommAPI::Run("Missing.exe"));

    EXPECT_EQ(api.Initialize("localhost"), -1) << "this stand-in never listens";
    EXPECT_EQ(AsText(started.Receive(3)), "[]\n");
    EXPECT_FALSE(api.IsRunning());
}

}  // namespace

}  // namespace kest::test
