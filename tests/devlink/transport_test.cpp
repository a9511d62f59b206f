// Sockets, serial ports and the bridges between them.

#include <gmock/gmock.h>
#include <termios.h>

#include <future>

#include "devlink/farcall/remote_api.h"
#include "devlink/farcall/ruz_remote_api.h"
#include "devlink/test_peers.h"
#include "devlink/wirelink/stream_io_serial.h"
#include "platform/base/last_error.h"
#include "support/handheld/simulated_handheld.h"
#include "support/hex.h"
#include "support/settable_clock.h"

namespace kest::test {

namespace {

using namespace wirelink;

// `listener` plays the server that `api` or another client connects to; `server` is the stream
// under test, which peers join from outside.
class TransportTest : public testing::Test {
protected:
    Peer ConnectApi(hlvCCommAPI& client) {
        EXPECT_EQ(client.OpenConnection(std::to_string(listener.Port()).c_str()), listener.Port());
        return listener.Accept();
    }

    /// A server stream whose notices arrive in `notices`.
    uint16_t Serve(const char* pattern) {
        server->AddNotifyWindow(
            1, [this](StreamNotice notice, hlvCStream*, hlvCStream*) { notices.Put(notice); });
        return OpenServer(*server, pattern);
    }

    Peer Join(uint16_t port) {
        Peer peer = ConnectTo(port);
        // Waiting for the notice means the server has taken this peer before the test goes on, so
        // the notices of several peers stay in order.
        EXPECT_EQ(notices.Take(), StreamNotice::ON_STREAM_CONNECT);
        return peer;
    }

    // The notify callback holds `this` and writes to `notices`, so the server is closed while the
    // members still exist.
    ~TransportTest() override { server->Close(); }

    SettableClock clock;
    TempSettings settings;
    Listener listener;
    Mailbox<StreamNotice> notices;
    std::shared_ptr<hlvCStream> server = std::make_shared<hlvCStream>();
    RecordingApi api;
};

TEST_F(TransportTest, AClientReassemblesMessagesAndWritesBarePayloads) {
    const Peer peer = ConnectApi(api);
    const Bytes large = RandomBytes(131072), split = RawMessage(AsBytes("three"));
    // The first write stops five bytes into the third message, so the client has to keep an
    // unfinished message until the rest comes.
    peer.Send(RawMessage(AsBytes("one")) + RawMessage(large) +
              Bytes(split.begin(), split.begin() + 5));
    EXPECT_EQ(api.events.Take(), "one");
    EXPECT_EQ(api.events.Take(), AsText(large));
    peer.Send(ByteSpan(split).subspan(5));
    EXPECT_EQ(api.events.Take(), "three");

    EXPECT_EQ(api.WriteBytes(Hex("FE FF")), 0);
    api.CloseConnection();
    // Three bytes are asked for and two come before the end: the payload went out bare, with no
    // header around it.
    EXPECT_EQ(peer.Receive(3), Hex("FE FF"));
    EXPECT_EQ(api.WriteBytes(Hex("01")), -1);
}

TEST_F(TransportTest, AClientLeavesAtBytesThatAreNoMessage) {
    for (const char* header : {"40404040 00000000", "40404040 12000200", "40404041 11000000"}) {
        const Peer peer = ConnectApi(api);
        peer.Send(Hex(header));
        EXPECT_THAT(peer.Receive(1), testing::IsEmpty());
        EXPECT_EQ(api.WriteBytes(Hex("01")), -1);
    }
    for (const char* path : {"/dev/client/127.0.1/80", "/dev/client/127.0.0.256/80", "/dev/none"})
        EXPECT_EQ(server->Open(path), -1);
}

TEST_F(TransportTest, AHandlerMayCloseItsOwnLink) {
    struct Leaving : RecordingApi {
        // Once ~RecordingApi runs, virtual calls no longer reach the override below, so Shutdown
        // is called here first.
        ~Leaving() override { Shutdown(); }
        void OnReceive(const hlvCMessage*) override { CloseConnection(); }
    } leaving;
    const Peer peer = ConnectApi(leaving);
    // Both messages go out in one write, so the second may already have been read when the handler
    // for the first closes the link.
    peer.Send(RawMessage(AsBytes("bye")) + RawMessage(AsBytes("unheard")));
    EXPECT_THAT(peer.Receive(1), testing::IsEmpty());
    EXPECT_EQ(leaving.GetHandle(), 0u);
}

TEST_F(TransportTest, AnAwaitedMessageOvertakesQueuedEvents) {
    hlvCMessage message;
    message.Set(AsBytes("awaited"));
    api.SetState(LinkState::Message);
    api.NotifyEvent(EventKind::Send, 1, &message);
    // Notified after the send, yet expected before it, because the link is in the Message state;
    // the other two events keep their order.
    api.NotifyEvent(EventKind::Receive, 1, &message);
    api.AddQueuedEvent(EventKind::Reconnect, 1, nullptr);
    api.SetState(LinkState::Idle);
    for (const char* event : {"awaited", "[sent]", "[back]"}) EXPECT_EQ(api.events.Take(), event);
}

TEST_F(TransportTest, ACallIsSentTwiceAndTakesOnlyItsOwnReply) {
    farcall::hlvCRemoteAPI remote;
    const Peer peer = ConnectApi(remote);
    const Bytes request = Hex("FE 12 0000000F 01 02 00000000 07000000 0019 FF");
    {
        const std::jthread handheld([&] {
            EXPECT_EQ(peer.Receive(request.size()), request);
            // Each reply carries its own type as its value. The request's type is 0x12, which is
            // 18, so the result 18 shows that the reply of type 17 was passed over.
            for (const uint8_t type : {17, 18})
                peer.Send(RawMessage(Frame(type, Bytes{type, 0, 0, 0}), MessageFormat::Binary));
        });
        EXPECT_EQ(remote.GetSystemMetrics(7), 18);
    }
    // From here waiting moves the test's clock, so the 4000 ms that an unanswered call takes need
    // not pass in real time.
    clock.RunDuringWaits();
    EXPECT_EQ(remote.GetSystemMetrics(7), 0);
    EXPECT_EQ(remote.GetLastError(), kErrorTimeout);
    EXPECT_EQ(clock.Elapsed(), Milliseconds(4000));
    remote.CloseConnection();
    // Closing ends the read before its 100 bytes are full. Two copies of the 19-byte request make
    // 38, so a third sending would show.
    EXPECT_EQ(peer.Receive(100), request + request);
}

TEST_F(TransportTest, AServerGivesEachPeerAStream) {
    struct Echoing : hlvCStream {
        std::shared_ptr<hlvCStream> CreateStream() override { return std::make_shared<Echoing>(); }
        void OnStreamReceive(const hlvCMessage& message) override { WriteMessage(message); }
    };
    server = std::make_shared<Echoing>();
    const uint16_t port = Serve("/dev/server/%hu");
    const Peer staying = Join(port);
    // The returned Peer is a temporary, so its connection closes at once and the disconnect notice
    // follows.
    Join(port);
    EXPECT_EQ(notices.Take(), StreamNotice::ON_STREAM_DISCONNECT);
    staying.SendText("hello");
    EXPECT_EQ(staying.ReceiveText(), "hello");
    server->Close();
    EXPECT_THAT(staying.Receive(1), testing::IsEmpty());
}

TEST_F(TransportTest, ASerialPortIsConfiguredAndCarriesRawBytes) {
    const Peer port = MakeComPort(3);
    ASSERT_EQ(api.OpenConnection("COM3/4800/8/2/N/1"), 3u);
    // Both ends of a pseudo-terminal share one set of attributes, so the master end shows what
    // opening COM3 has set.
    termios state;
    ::tcgetattr(port.fd.Get(), &state);
    EXPECT_EQ(::cfgetospeed(&state), speed_t{B4800});
    EXPECT_EQ(state.c_cflag & (CSTOPB | CRTSCTS), CSTOPB | CRTSCTS);
    EXPECT_EQ(server->Open("/dev/BT/3"), -1) << "the port is not shared";

    EXPECT_EQ(api.WriteBytes(RandomBytes(25000)), 0);
    EXPECT_EQ(port.Receive(25000), RandomBytes(25000));
    port.Send(Hex("0D"));
    // A terminal in its default mode would turn the carriage return into a newline.
    EXPECT_EQ(api.events.Take(), "\r");

    api.CloseConnection();
    EXPECT_EQ(api.OpenConnection("BT3"), 3u);
}

TEST_F(TransportTest, ASerialPortDropsChunksThatHaveWaitedTooLong) {
    const Peer port = MakeComPort(3);
    const auto serial = std::make_shared<hlvCStreamIOSerial>();
    ASSERT_EQ(serial->Open(ParseDevicePath("/dev/BT/3")), 0);
    serial->Write(Bytes(1 << 20));  // Far more than the port takes while nobody reads.
    clock.Advance(std::chrono::seconds(10));
    serial->Write(Bytes(1));
    // After 10 seconds the large chunk is still queued; at 11 it is dropped, and at most the two
    // single bytes remain.
    EXPECT_GT(serial->GetQueuedBytes(), 500000u);
    clock.Advance(std::chrono::seconds(1));
    serial->Write(Bytes(1));
    EXPECT_LE(serial->GetQueuedBytes(), 2u);
    serial->Close();
}

TEST_F(TransportTest, ASerialBridgeEscapesFramesAndRelaysToEveryPeer) {
    const Peer device = MakeComPort(3);
    const uint16_t port = Serve("/dev/server/serial/%hu/3/4800/8/1/N/N");
    const Peer one = Join(port), other = Join(port);
    // Each of the three bytes from the escape up goes to the device as the escape and its
    // distance from it.
    const Bytes sent = RawMessage(Hex("FE 01 FF FD FE FC 02 FF"), MessageFormat::Binary);
    one.Send(sent);
    // The escape is FD: FF becomes FD 02, FD becomes FD 00 and FE becomes FD 01, while FC lies
    // below it and passes unchanged. The frame's own first FE and last FF stay bare.
    ASSERT_EQ(device.Receive(10), Hex("FE 01 FD02 FD00 FD01 FC 02"));
    EXPECT_EQ(device.Receive(1), Hex("FF"));
    EXPECT_EQ(other.Receive(sent.size()), sent);

    // A text line and a frame arrive in one write and have to leave as two messages, with FD 01
    // turned back into FE.
    device.Send(ToBytes(std::string_view("$GP\r\n")) +
                Hex("FE 07 0000000C 01 00 00000000 FD01 010B FF"));
    const Bytes expected =
        RawMessage(AsBytes("$GP\r\n")) + RawMessage(Frame(7, Hex("FE")), MessageFormat::Binary);
    EXPECT_EQ(one.Receive(expected.size()), expected);
    EXPECT_EQ(other.Receive(expected.size()), expected);
}

TEST_F(TransportTest, AUsbBridgeCarriesACallAndClosesWhileOneIsWaiting) {
    SimulatedHandheld handheld;
    const Peer peer = Join(Serve("/dev/server/USBMUD/%hu"));
    const Bytes request = RawMessage(Frame(11, Hex("FF00 0000"), 2), MessageFormat::Binary);
    peer.Send(request);
    EXPECT_EQ(peer.ReceiveText(), AsText(Frame(11, Hex("FFFFFFFF 02000000"))));

    handheld.Command("ignore 9");
    peer.Send(request);
    server->Close();
    EXPECT_FALSE(server->IsOpen());
}

TEST_F(TransportTest, AUsbCallTravelsByteForByte) {
    // One packet each way: F0, counter, flags, length, the frame stuffed (FE, FF and 05 become
    // F4 0A, F4 0B and F4 F1), the checksum, FF. Each packet is acknowledged by F2 alone.
    const Bytes request =
        Hex("F0 00 00 00000027 F40A 73 00000023 01 02 00000000"
            "04000000 11000000 04000000 F4F1000000 04000000 07000000 004F F40B 969A FF");
    const Bytes reply =
        Hex("F0 00 00 0000001F F40A 73 0000001B 01 00 00000000"
            "04000000 00000000 04000000 01000000 0025 F40B A7DA FF");
    const Peer device = MakeComPort(3);
    farcall::hlvCRuzRemoteAPI remote;
    ASSERT_NE(remote.OpenConnection("USBSER3"), 0u);

    // The call blocks until it is answered, so the handheld has to run on a thread of its own.
    auto handheld = std::async(std::launch::async, [&] {
        Bytes received = device.Receive(1);
        // Stuffing keeps FF out of the packet's inside, so the first FF is its end.
        while (!received.empty() && received.back() != 0xFF) {
            const Bytes next = device.Receive(1);
            if (next.empty()) return received;
            received = received + next;
        }
        device.Send(Hex("F2") + reply);
        return received + device.Receive(1);
    });
    // The 5 travels stuffed as F4F1000000, the 7 as 07000000.
    EXPECT_TRUE(remote.RuzDeleteRecord(5, 7));
    EXPECT_EQ(handheld.get(), request + Hex("F2"));
}

}  // namespace

}  // namespace kest::test
