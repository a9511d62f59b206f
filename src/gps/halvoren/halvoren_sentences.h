#pragma once

// The sentences of Halvoren receivers and the standard ones that go with them, on the wire and in
// files; see docs/formats/gps-protocols.md. Positions are in the receiver's datum. Readers check no
// checksum, and give nothing for a sentence without a position. Writers give the body for
// BuildSentence.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gps/link/framing.h"
#include "gps/link/gps_importer.h"

namespace kest {

class CKestWaypoint;

/// The tags of the sentences that carry one kind of data, as framing.h has them.
struct SentenceTags {
    std::string_view proprietary;
    std::string_view standard = {};

    bool Match(std::string_view sentence) const {
        return HasTag(sentence, proprietary) || (!standard.empty() && HasTag(sentence, standard));
    }
};
/// From any talker.
inline constexpr std::string_view kGgaTag = "$--GGA";
inline constexpr std::string_view kGllTag = "$--GLL";
inline constexpr SentenceTags kWaypointTags{"$PHLVWPL", "$GPWPL"};
inline constexpr SentenceTags kRouteTags{"$PHLVRTE"};
inline constexpr SentenceTags kTrackTags{"$PHLVTRK", kGllTag};

inline constexpr std::string_view kEndSentence = "$PHLVCMD,END";
inline constexpr std::string_view kUnableSentence = "$PHLVCMD,UNABLE";
inline bool EndsData(std::string_view sentence) {
    return sentence.starts_with(kEndSentence) || sentence.starts_with(kUnableSentence);
}

/// Files name their routes and give each point an icon; on the wire a route has only its number.
enum class RouteForm { Wire, Storage };

/// A part of a route, or all of it.
struct RouteMessage {
    std::string route;
    std::vector<std::string> points;
};

std::string_view GetWaypointName(std::string_view sentence);
std::optional<GpsPoint> HalvorenParseWaypoint(std::string_view sentence);
/// The same with its position in the program's datum, as an upload compares it with the map's.
std::optional<GpsPoint> ReadHeldWaypoint(std::string_view sentence, bool nad83);
/// A "$PHLVTRK" point is of the day and the time of day that it gives. "$--GLL" gives the time of
/// day alone, and so does a "$PHLVTRK" without a date: the point is of its latest occurrence.
std::optional<GpsPoint> HalvorenParseTrackPoint(std::string_view sentence);
/// A "$--GGA" or "$--GLL" that says it is valid.
std::optional<GpsPoint> ParseFix(std::string_view sentence);
std::optional<RouteMessage> ParseRouteMessage(std::string_view sentence, RouteForm form);

/// How long a name in a sentence may be.
size_t MaxSentenceNameSize();
/// `text` cut to `maxSize`, with a blank for each character that would break a sentence.
std::string ToSentenceField(std::string_view text, size_t maxSize);
/// The name of a waypoint as all sentences have it, in the characters that the receiver takes.
std::string GetSentenceName(const CKestWaypoint& waypoint);

/// The text of a "$PHLVWPL" up to its checksum. The elevation is in whole feet, signed below sea
/// level, and empty only when the waypoint has none.
std::string FormatWaypointLine(const CKestWaypoint& waypoint, std::string_view name, bool nad83);
/// `waypoint` as a file or a receiver that keeps what FormatWaypointLine gives it hands it back,
/// with its position in the program's datum: each detail as precise as the sentence has it.
GpsPoint KeptWaypoint(const CKestWaypoint& waypoint, bool nad83);
/// Two points go into each sentence.
constexpr int CountRouteMessages(size_t points) { return static_cast<int>((points + 1) / 2); }
std::vector<std::string> FormatRouteLines(const RouteMessage& route, int number, RouteForm form);

}  // namespace kest
