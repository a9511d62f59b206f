/*
 * Builds the text that simulated serial receivers send, and acts on what the program sends them.
 * Points, tracks and routes become bodies, Sentence closes a body with its checksum, and Send puts
 * it on the line. NmeaReceiver talks unasked, from its position or from a capture.
 * HalvorenReceiver gathers bytes into a line in Hear and queues its answer in m_series. The head
 * of that queue goes out at once, the next one after an acknowledgement with the matching
 * checksum, and a new sentence from the program drops the rest.
 */
#include "support/gps/sentence_receivers.h"

#include <algorithm>
#include <cmath>

#include "platform/base/ascii.h"
#include "platform/base/clock.h"
#include "platform/base/number_text.h"

namespace kest::test {
namespace {

/// The last character of the body stands before "*", two digits, CR and LF.
constexpr size_t kEndOfBody = 5;

std::string Digits(const std::string& body) {
    int sum = 0;
    for (size_t i = 1; i < body.size(); ++i) sum ^= static_cast<uint8_t>(body[i]);
    return StringPrintf("%02X", sum);
}

/// 37.75 degrees is 3745.
double ToDegreesAndMinutes(double degrees) {
    // Rounding to thousandths of a minute comes before the split, so that a carry reaches the
    // degrees: 37.999999 degrees gives 2280 minutes and so 3800, not 3760.
    const double minutes = std::round(std::abs(degrees) * 60'000) / 1000;
    return std::floor(minutes / 60) * 100 + std::fmod(minutes, 60);
}

double ToDegrees(const std::string& field, bool negative) {
    const double value = LeadingDouble(field);
    // Undoes the packing: 3745 is 37 + 45 / 60, or 37.75. The letter beside the field brings the
    // sign.
    return (std::floor(value / 100) + std::fmod(value, 100) / 60) * (negative ? -1 : 1);
}

std::string Position(const ReceiverPoint& point) {
    return StringPrintf("%08.3f,%c,%09.3f,%c", ToDegreesAndMinutes(point.latitude),
                        point.latitude < 0 ? 'S' : 'N', ToDegreesAndMinutes(point.longitude),
                        point.longitude < 0 ? 'W' : 'E');
}

enum class Height { WholeMetres, WholeFeet };

std::string PositionAndAltitude(const ReceiverPoint& point, Height height = Height::WholeMetres) {
    // A point without an altitude is sent as 0. In feet, 100 metres are 328.08 and leave as
    // "0000328"; ParseWaypoint uses the inverse ratio.
    const double metres = point.metres.value_or(0);
    return Position(point) + (height == Height::WholeFeet
                                  ? StringPrintf(",%07.0f,F", metres * 3937 / 1200)
                                  : StringPrintf(",%07.0f,M", metres));
}

std::string TimeOfDay(int64_t time) {
    const CalendarTime utc = CalendarFromUnix(time);
    return StringPrintf("%02d%02d%02d.00", utc.hour, utc.minute, utc.second);
}

std::string GgaBody(const std::optional<ReceiverPoint>& fix) {
    return "$GPGGA," + TimeOfDay(UnixTimeNow()) + ',' + Position(fix.value_or(ReceiverPoint())) +
           (fix ? ",1" : ",0") + ",07,1.2,,M,,M,,";
}

ReceiverPoint ParseWaypoint(const std::vector<std::string>& fields) {
    // The caller has checked that there are ten fields. The altitude is taken over if its unit is
    // "F"; with another unit the point has none.
    ReceiverPoint point{fields[7], ToDegrees(fields[1], fields[2] == "S"),
                        ToDegrees(fields[3], fields[4] == "W"), std::nullopt, fields[8]};
    if (fields[6] == "F") point.metres = LeadingInt(fields[5]) * 1200.0 / 3937;
    return point;
}

}  // namespace

std::string Sentence(const std::string& body) { return body + '*' + Digits(body) + "\r\n"; }

std::string WithSmallDigits(std::string text) {
    for (size_t star = text.find('*'); star != std::string::npos; star = text.find('*', star + 1)) {
        for (size_t i = star + 1; i < std::min(star + 3, text.size()); ++i)
            text[i] = AsciiLower(text[i]);
    }
    return text;
}

std::string WaypointBody(const ReceiverPoint& point) {
    return "$PHLVWPL," + PositionAndAltitude(point) + ',' + point.name + ',' + point.comment + ",a";
}

std::string HeldWaypointBody(const ReceiverPoint& point) {
    return "$PHLVWPL," + PositionAndAltitude(point, Height::WholeFeet) + ',' + point.name + ',' +
           point.comment + ",a";
}

std::string TrackPointBody(const ReceiverPoint& point) {
    const CalendarTime utc = CalendarFromUnix(point.time);
    return "$PHLVTRK," + PositionAndAltitude(point) + ',' + TimeOfDay(point.time) + ",A,," +
           StringPrintf("%02d%02d%02d", utc.day, utc.month, utc.year % 100);
}

std::vector<std::string> RouteBodies(const ReceiverRoute& route, int number, bool stored) {
    // Two points share a body, and an odd one gets its own: five points make three bodies, with
    // the fifth alone in the last. A route without points gives no bodies.
    std::vector<std::string> bodies((route.points.size() + 1) / 2);
    for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i] = StringPrintf("$PHLVRTE,%zu,%zu,c,%d", bodies.size(), i + 1, number) +
                    (stored ? ',' + route.name : "");
    }
    for (size_t i = 0; i < route.points.size(); ++i)
        bodies[i / 2] += ',' + route.points[i].name + ",a";
    return bodies;
}

bool NmeaReceiver::Chatter() {
    if (m_replaying) {
        if (m_replay.empty()) return false;
        Send(ToBytes(m_replay.front()), 0);
        m_replay.pop_front();
        return true;
    }
    if (saysGll) {
        Send(ToBytes(Sentence("$GPGLL," + Position(data.position.value_or(ReceiverPoint())) + ',' +
                              TimeOfDay(UnixTimeNow()) + (data.position ? ",A" : ",V"))),
             kEndOfBody);
    }
    Send(ToBytes(Sentence(GgaBody(data.position))), kEndOfBody);
    // Send also counts the frames that it holds back. With silentAfter at 3, frame 2 leaves the
    // count at 3 and this is true; frame 3 makes it 4, and this is false.
    return framesSent <= faults.silentAfter;
}

void NmeaReceiver::Replay(std::string_view capture) {
    m_replaying = true;
    while (!capture.empty()) {
        const size_t end = std::min(capture.find('\n'), capture.size() - 1);
        m_replay.emplace_back(capture.substr(0, end + 1));
        capture.remove_prefix(end + 1);
    }
}

void HalvorenReceiver::Hear(uint8_t byte) {
    if (byte == '$') m_line.clear();
    m_line += static_cast<char>(byte);
    if (byte != '\n') return;

    const std::string body = m_line.substr(0, m_line.rfind('*'));
    if (body.starts_with("$PHLVCSM,")) {
        // An acknowledgement moves the series on if it names the checksum of the sentence last
        // sent. Otherwise the head stays, and the end of this method sends it again.
        if (!m_series.empty() && body.ends_with(Digits(m_series.front()))) m_series.pop_front();
    } else {
        m_series.clear();
        const std::string digits = Digits(body);
        // The echoed checksum is worked out from what arrived, even if that was damaged, so the
        // sender can see the difference. HANDON gets no echo.
        if (body != "$PHLVCMD,HANDON")
            Say("$PHLVCSM," + (smallDigits ? AsciiLower(digits) : digits));
        // Acting comes after the echo, and needs the exact line: capital digits, CR and LF.
        if (m_line == Sentence(body)) HearSentence(body);
    }
    if (!m_series.empty()) Say(m_series.front());
}

void HalvorenReceiver::HearSentence(const std::string& body) {
    heard.push_back(body);
    std::vector<std::string> fields;
    for (const std::string_view field : Split(body, ',')) fields.emplace_back(field);

    if (fields.size() == 2 && fields[0] == "$PHLVCMD") RunCommand(fields[1]);
    if (fields.size() >= 6 && fields[0] == "$PHLVRTE") StoreRouteMessage(fields);
    // A waypoint with a known name replaces the old one and moves to the end of the list. A comma
    // in the comment makes an eleventh field, and the sentence is passed over.
    if (fields.size() == 10 && fields[0] == "$PHLVWPL") {
        std::erase_if(data.waypoints, [&](const auto& point) { return point.name == fields[7]; });
        data.waypoints.push_back(ParseWaypoint(fields));
    }
}

void HalvorenReceiver::StoreRouteMessage(const std::vector<std::string>& fields) {
    // Route n goes into the place of the n-th, whatever stood there.
    const auto number = static_cast<size_t>(std::max(LeadingInt(fields[4]), 1));
    if (data.routes.size() < number) data.routes.resize(number);
    ReceiverRoute& route = data.routes[number - 1];
    // The first message of a route empties its place and names it by its number; later ones add to
    // it.
    if (fields[2] == "1") route = {fields[4], {}};
    for (const std::string& name : std::span(fields).subspan(5)) {
        // Names are looked up among the waypoints held now, so those must arrive before the route.
        // The point is copied, and a name that is not found is skipped.
        const auto point = std::ranges::find(data.waypoints, name, &ReceiverPoint::name);
        if (point != data.waypoints.end()) route.points.push_back(*point);
    }
}

void HalvorenReceiver::RunCommand(const std::string& command) {
    if (command == "VERSION") {
        m_series = {"$PHLVVER,042,Simulated receiver"};
    } else if (command == "FIX") {
        // Each refusal is a sentence of the series and needs its own acknowledgement: with 2
        // refusals the fix comes third.
        m_series.assign(static_cast<size_t>(refusalsBeforeFix), "$PHLVCMD,UNABLE");
        m_series.push_back(GgaBody(data.position));
    } else if (command == "WAYPOINT") {
        for (const ReceiverPoint& point : data.waypoints) {
            m_series.push_back(HeldWaypointBody(point));
        }
    } else if (command == "ROUTE") {
        int number = 0;
        for (const ReceiverRoute& route : data.routes) {
            std::ranges::copy(RouteBodies(route, ++number, false), std::back_inserter(m_series));
        }
    } else if (command == "TRACK") {
        for (const ReceiverPoints& track : data.tracks) {
            std::ranges::transform(track, std::back_inserter(m_series), TrackPointBody);
        }
    }
    if (command != "WAYPOINT" && command != "ROUTE" && command != "TRACK") return;
    // A script serves one download: it replaces what was gathered and is then cleared. An empty
    // series is answered by UNABLE alone, any other is closed by END.
    if (!script.empty()) m_series.assign(script.begin(), script.end());
    script.clear();
    m_series.push_back(m_series.empty() ? "$PHLVCMD,UNABLE" : "$PHLVCMD,END");
}

void HalvorenReceiver::Say(const std::string& body) {
    const std::string sentence = Sentence(body);
    Send(ToBytes(smallDigits ? WithSmallDigits(sentence) : sentence), kEndOfBody);
}

}  // namespace kest::test
