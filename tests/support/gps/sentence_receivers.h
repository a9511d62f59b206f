#pragma once

#include <deque>

#include "support/gps/simulated_receiver.h"

namespace kest::test {

/// `body` with its checksum and line end.
std::string Sentence(const std::string& body);
/// `text` with the two digits after each "*" in small letters, as some receivers write them.
std::string WithSmallDigits(std::string text);
// Bodies as a Halvoren receiver has them.
/// As the receiver's files have it, in whole metres.
std::string WaypointBody(const ReceiverPoint& point);
/// As the receiver on a serial link answers, in the whole feet that the program sends it.
std::string HeldWaypointBody(const ReceiverPoint& point);
std::string TrackPointBody(const ReceiverPoint& point);
/// `stored` gives the form of files, which has the route's name.
std::vector<std::string> RouteBodies(const ReceiverRoute& route, int number, bool stored);

/// A receiver that only talks: it tells its position as "$GPGLL" and "$GPGGA", unasked.
class NmeaReceiver : public SerialReceiver {
public:
    static constexpr char kMake[] = "NMEA ($GPGGA)";

    bool Chatter() override;
    /// From now on it says the lines of `capture`, one each time, and then nothing.
    void Replay(std::string_view capture);
    bool HasReplayed() const { return m_replaying && m_replay.empty(); }

    bool saysGll = true;

private:
    bool m_replaying = false;
    std::deque<std::string> m_replay;

    /// It has no ears.
    void Hear(uint8_t /*byte*/) override {}
};

class HalvorenReceiver : public SerialReceiver {
public:
    static constexpr char kMake[] = "Halvoren";

    /// The bodies of all sentences with a right checksum, other than acknowledgements.
    std::vector<std::string> heard;
    /// If there are any, these bodies answer the next download in place of the data.
    std::vector<std::string> script;
    /// How often it answers a request for a fix with a refusal first.
    int refusalsBeforeFix = 0;
    /// It writes its checksums in small letters, and those that it echoes.
    bool smallDigits = false;

private:
    void Hear(uint8_t byte) override;
    void HearSentence(const std::string& body);
    void RunCommand(const std::string& command);
    void StoreRouteMessage(const std::vector<std::string>& fields);
    void Say(const std::string& body);

    std::string m_line;
    /// The first has been sent, and awaits its acknowledgement.
    std::deque<std::string> m_series;
};

}  // namespace kest::test
