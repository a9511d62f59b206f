// Downloads of waypoints, routes and tracks from Garmin receivers on a serial port and on USB,
// and from Halvoren and Eagle receivers, as their links' state machines run them into the
// document. The first byte of an input picks the receiver and the download; the rest is what the
// receiver says, a piece at each wait of the link: two bytes that give the piece's size, then the
// piece. An empty piece is silence for that wait; once the pieces run out the receiver is silent.
// Over USB a piece is one packet, its first byte naming the pipe.
//
// Its seeds come from the simulated receivers: asked for seeds, it runs each download against the
// simulator of its make and writes down what that said at each wait.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "fuzz/fuzz_document.h"
#include "fuzz/fuzz_input.h"
#include "gps/link/gps_host.h"
#include "gps/link/gps_link.h"
#include "gps/link/link_factory.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/settings.h"
#include "platform/base/unique_fd.h"
#include "support/gps/attached_receiver.h"

namespace {

using namespace kest;

/// Where the link meets its receiver.
class LinkEnd {
public:
    virtual ~LinkEnd() = default;
    virtual std::string Device() const = 0;
    /// What the link has sent since the last call.
    virtual Bytes Heard() = 0;
    virtual void Say(ByteSpan piece) = 0;
};

/// A pseudo-terminal.
class SerialEnd final : public test::SerialReceiver, public LinkEnd {
public:
    std::string Device() const override { return SerialReceiver::Device().native(); }
    Bytes Heard() override {
        SerialReceiver::Pump();
        return std::exchange(heardBytes, {});
    }
    void Say(ByteSpan piece) override { Send(ToBytes(piece), 0); }
    bool Chatter() override { return false; }

private:
    void Hear(uint8_t) override {}
};

/// A socket that keeps the bounds of USB packets, each behind the number of its pipe.
class UsbEnd final : public LinkEnd {
public:
    UsbEnd() : m_path(fuzz::InputFolder() / "garmin-usb") {
        sockaddr_un address{AF_UNIX, {}};
        m_path.native().copy(address.sun_path, sizeof address.sun_path - 1);
        if (!m_listener ||
            ::bind(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener.Get(), 4) != 0)
            std::abort();  // The machine gives no local socket.
    }

    std::string Device() const override { return m_path.native(); }
    Bytes Heard() override {
        ByteWriter heard;
        Bytes message(kLargestMessage);
        for (;;) {
            // The link of a download before this one may have hung up.
            if (!m_connection)
                m_connection.Reset(::accept4(m_listener.Get(), nullptr, nullptr, SOCK_NONBLOCK));
            if (!m_connection) return heard.Take();
            const ssize_t size = ::recv(m_connection.Get(), message.data(), message.size(), 0);
            if (size < 0 && errno == EAGAIN) return heard.Take();
            if (size <= 0) {
                m_connection.Reset();
                continue;
            }
            heard.WriteU16(static_cast<uint16_t>(size));
            heard.WriteBytes(ByteSpan(message).first(static_cast<size_t>(size)));
        }
    }
    void Say(ByteSpan piece) override {
        std::ignore = ::send(m_connection.Get(), piece.data(), piece.size(), MSG_NOSIGNAL);
    }

private:
    static constexpr size_t kLargestMessage = 4096;
    Path m_path;
    UniqueFd m_listener{::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    UniqueFd m_connection;
};

/// Says the pieces in turn, one at each wait.
class InputReceiver final : public test::SimulatedReceiver {
public:
    explicit InputReceiver(LinkEnd& end) : m_end(end) {}

    void Load(ByteSpan input) {
        m_pieces.clear();
        m_next = 0;
        ByteReader reader(input);
        while (reader.Remaining() > 0) {
            const ByteSpan piece =
                reader.ReadSpan(std::min<size_t>(reader.ReadU16(), reader.Remaining()));
            m_pieces.emplace_back(piece.begin(), piece.end());
        }
    }

    bool Pump() override {
        m_end.Heard();
        if (m_next == m_pieces.size()) return false;
        const Bytes& piece = m_pieces[m_next++];
        if (!piece.empty()) m_end.Say(piece);
        return !piece.empty();
    }
    bool Chatter() override { return false; }

private:
    LinkEnd& m_end;
    std::vector<Bytes> m_pieces;
    size_t m_next = 0;
};

using Download = std::function<bool(CGpsLink&, QString*)>;

struct Choice {
    const char* make;
    bool usb;
    Download download;
};

const Choice kChoices[] = {
    {"Garmin", false, [](auto& link, auto result) { return link.GarminDownloadWaypoints(result); }},
    {"Garmin", false, [](auto& link, auto result) { return link.GarminDownloadRoutes(result); }},
    {"Garmin", false,
     [](auto& link, auto result) { return link.GarminDownloadTracks(result, true, true); }},
    {"Garmin", true, [](auto& link, auto result) { return link.GarminDownloadWaypoints(result); }},
    {"Garmin", true, [](auto& link, auto result) { return link.GarminDownloadRoutes(result); }},
    {"Garmin", true,
     [](auto& link, auto result) { return link.GarminDownloadTracks(result, true, true); }},
    {"Halvoren", false,
     [](auto& link, auto result) { return link.HalvorenDownloadWaypoints(result); }},
    {"Halvoren", false,
     [](auto& link, auto result) { return link.HalvorenDownloadRoutes(result, false); }},
    {"Halvoren", false,
     [](auto& link, auto result) { return link.HalvorenDownloadTracks(result, true, true); }},
    {"Eagle / Lowrance", false,
     [](auto& link, auto result) { return link.EagleDownloadWaypoints(result); }},
    {"Eagle / Lowrance", false,
     [](auto& link, auto result) { return link.EagleDownloadRoutes(result); }},
    {"Eagle / Lowrance", false,
     [](auto& link, auto result) { return link.EagleDownloadTracks(result, true, true); }},
};

struct Receivers {
    fuzz::DecliningDocument document;
    CGpsHost host;
    SerialEnd serial;
    UsbEnd usb;
};

/// Opens the link that the preferences ask for, on `end`, and runs the download while `receiver`
/// answers the waits.
void Run(const Choice& choice, LinkEnd& end, test::SimulatedReceiver& receiver) {
    test::ChooseReceiver(choice.make, choice.usb);
    WriteSetting(choice.usb ? "GarminUsb/Socket" : "Ports/COM1", end.Device());
    const test::ReceiverClock clock(receiver);
    const std::unique_ptr<CGpsLink> link = MakeGpsLink(true);
    QString result;
    if (link->OpenLink()) choice.download(*link, &result);
}

/// Stands between the link and a simulated receiver, and writes down what the receiver says at
/// each wait.
class Recorder final : public test::SimulatedReceiver {
public:
    Recorder(LinkEnd& end, test::SimulatedReceiver& simulated, bool usb, const std::string& device)
        : m_end(end), m_simulated(simulated), m_usb(usb) {
        if (usb) {
            sockaddr_un address{AF_UNIX, {}};
            device.copy(address.sun_path, sizeof address.sun_path - 1);
            m_peer.Reset(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
            // A recorder that cannot reach the receiver records nothing.
            if (::connect(m_peer.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                m_peer.Reset();
        } else {
            m_peer.Reset(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        }
    }

    bool Pump() override {
        Forward(m_end.Heard());
        m_simulated.Pump();
        bool said = false;
        for (Bytes piece; !(piece = ReadPeer()).empty(); said = true) {
            m_end.Say(piece);
            Note(piece);
            if (!m_usb) break;
        }
        if (!said) Note({});
        return said;
    }
    bool Chatter() override { return false; }

    const Bytes& Seed() const { return m_seed.Data(); }
    void Begin(uint8_t choice) {
        m_seed = ByteWriter();
        m_seed.WriteU8(choice);
    }

private:
    void Forward(ByteSpan heard) {
        if (!m_usb) {
            std::ignore = ::write(m_peer.Get(), heard.data(), heard.size());
            return;
        }
        for (ByteReader messages(heard); messages.Remaining() > 0;) {
            const ByteSpan message = messages.ReadSpan(messages.ReadU16());
            std::ignore = ::send(m_peer.Get(), message.data(), message.size(), MSG_NOSIGNAL);
        }
    }
    Bytes ReadPeer() {
        Bytes piece(UINT16_MAX);
        const ssize_t size = m_usb ? ::recv(m_peer.Get(), piece.data(), piece.size(), 0)
                                   : ::read(m_peer.Get(), piece.data(), piece.size());
        piece.resize(size > 0 ? static_cast<size_t>(size) : 0);
        return piece;
    }
    void Note(ByteSpan piece) {
        m_seed.WriteU16(static_cast<uint16_t>(piece.size()));
        m_seed.WriteBytes(piece);
    }

    LinkEnd& m_end;
    test::SimulatedReceiver& m_simulated;
    bool m_usb;
    UniqueFd m_peer;
    ByteWriter m_seed;
};

template <class Simulated>
void Record(Receivers& receivers, uint8_t index) {
    const Choice& choice = kChoices[index];
    Simulated simulated;
    LinkEnd& end = choice.usb ? static_cast<LinkEnd&>(receivers.usb) : receivers.serial;
    Recorder recorder(end, simulated, choice.usb, simulated.Device().native());
    recorder.Begin(index);
    Run(choice, end, recorder);
    receivers.document.Clear();
    fuzz::WriteSeed("download_" + std::to_string(index) + ".bin", recorder.Seed());
}

void WriteSeedsIfAsked(Receivers& receivers) {
    if (!fuzz::SeedsAsked()) return;
    for (uint8_t index = 0; index < static_cast<uint8_t>(std::size(kChoices)); ++index) {
        const std::string_view make = kChoices[index].make;
        if (make == "Halvoren")
            Record<test::HalvorenReceiver>(receivers, index);
        else if (make != "Garmin")
            Record<test::EagleReceiver>(receivers, index);
        else if (kChoices[index].usb)
            Record<test::GarminUsbReceiver>(receivers, index);
        else
            Record<test::GarminSerialReceiver>(receivers, index);
    }
    fuzz::EndAfterSeeds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Receivers receivers;
    static const bool seeded = (WriteSeedsIfAsked(receivers), true);
    if (size == 0 || !seeded) return 0;
    const Choice& choice = kChoices[data[0] % std::size(kChoices)];
    LinkEnd& end = choice.usb ? static_cast<LinkEnd&>(receivers.usb) : receivers.serial;
    InputReceiver receiver(end);
    receiver.Load({data + 1, size - 1});
    Run(choice, end, receiver);
    receivers.document.Clear();
    return 0;
}
