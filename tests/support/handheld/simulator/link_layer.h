#pragma once

#include <map>
#include <optional>

#include "support/handheld/simulator/pty_port.h"

namespace kest::test::handheld {

/// How often each misbehaviour is still to happen, by the name of its command.
class Faults {
public:
    /// False for an unknown name.
    bool Arm(const std::string& name, int count);
    /// Whether it is to happen now.
    bool Fire(const std::string& name);

private:
    std::map<std::string, int> m_counts = {{"refuse", 0},      {"abort", 0},     {"ignore", 0},
                                           {"spoil", 0},       {"too-large", 0}, {"wrong-type", 0},
                                           {"fail-unmount", 0}};
};

/// The handheld's side of the packet layer. Apart from the compression it shares no code with the
/// PC's side, so that the two do not agree on a mistake.
class LinkLayer {
public:
    LinkLayer(PtyPort& port, Faults& faults) : m_port(port), m_faults(faults) {}

    /// Leaves the acknowledgement of the message's last packet to Send().
    Bytes Receive();
    /// Sends the acknowledgement of the request and the first packet of `message` in one write,
    /// as the PC cannot tell a handheld that answers at once from one that writes them together.
    void Send(ByteSpan message);

    /// How the latest message came: "<packets>", and " compressed" if it was.
    const std::string& LastArrival() const { return m_lastArrival; }

private:
    struct Packet {
        Bytes body;
        bool isLast = false;
    };

    Packet ReadPacket();
    Packet AcceptPacket();
    bool SendPacket(const Packet& packet);
    void WriteByte(uint8_t byte) { m_port.Write({&byte, 1}); }

    PtyPort& m_port;
    Faults& m_faults;
    std::string m_lastArrival;
    Bytes m_pending;  ///< What goes out in the next write.
};

}  // namespace kest::test::handheld
