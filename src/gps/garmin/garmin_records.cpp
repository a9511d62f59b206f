#include "gps/garmin/garmin_records.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "document/objects/kest_waypoint.h"
#include "document/styles/kest_symbol_style.h"
#include "gps/link/framing.h"
#include "gps/link/receiver_symbols.h"
#include "gps/link/transfer_support.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/clock.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

constexpr double kSemicirclesPerDegree = 11930464.711111112;
constexpr float kNoValue = 1.0e25F;

/// Receivers count seconds from 1989-12-31; less than a day means "never set".
constexpr int64_t kEpoch = 631'065'600;
constexpr uint32_t kLatestTime = 1'514'500'000;

constexpr size_t kShortNameSize = 6;
constexpr size_t kShortCommentSize = 40;
constexpr size_t kRouteNameSize = 20;
/// What is left of a packet for the two texts of the longest layout.
constexpr size_t kRoomForTexts = kMaxGarminData - 58;

constexpr uint8_t kDisplaySymbolAndName = 3;

/// Offsets in the waypoint types whose name ends at a zero.
struct TextLayout {
    int type;
    size_t position;
    size_t name;
    /// An altitude follows the position, and a comment the name.
    bool extended;
    /// Of two bytes.
    size_t symbol;
};
constexpr TextLayout kTextLayouts[] = {
    {105, 0, 10, false, 8}, {106, 14, 24, false, 22}, {108, 24, 48, true, 4},
    {109, 24, 52, true, 4}, {110, 24, 62, true, 4},
};

/// Where the records of the D100 layout that carry a symbol have it after their 58 bytes.
struct FixedSymbol {
    int type;
    size_t offset;
    /// One byte, of the small table, or two.
    bool small;
};
constexpr FixedSymbol kFixedSymbols[] = {
    {102, 62, false}, {103, 58, true}, {104, 62, false}, {107, 58, true}, {155, 124, false},
};

QString SymbolNameOf(const CKestWaypoint& waypoint) {
    return waypoint.m_pSymbolStyle ? waypoint.m_pSymbolStyle->m_strName : QString();
}

/// The waypoint's symbol, read where `type` has it; empty without one.
QString ReadSymbol(ByteReader reader, int type) {
    if (const auto* layout = std::ranges::find(kTextLayouts, type, &TextLayout::type);
        layout != std::end(kTextLayouts)) {
        reader.Seek(layout->symbol);
        const uint16_t number = reader.ReadU16();
        return reader.Ok() ? GarminSymbolName(number) : QString();
    }
    const auto* fixed = std::ranges::find(kFixedSymbols, type, &FixedSymbol::type);
    if (fixed == std::end(kFixedSymbols)) return {};
    reader.Seek(fixed->offset);
    const QString name =
        fixed->small ? GarminSmallSymbolName(reader.ReadU8()) : GarminSymbolName(reader.ReadU16());
    return reader.Ok() ? name : QString();
}

std::optional<CGeoPoint> ReadPosition(ByteReader& reader) {
    const double latitude = reader.ReadI32() / kSemicirclesPerDegree;
    const double longitude = reader.ReadI32() / kSemicirclesPerDegree;
    return PointFromDegrees(latitude, longitude);
}

int64_t ReadTime(ByteReader& reader, int64_t fallback) {
    const uint32_t time = reader.ReadU32();
    return time >= kSecondsPerDay && time <= kLatestTime ? time + kEpoch : fallback;
}

/// Rounded, not cut, which would lose up to a foot each time. The range also rules out kNoValue and
/// what is no number.
int WholeFeet(double feet) {
    return feet >= kNoElevation && feet <= INT32_MAX ? RoundToInt(feet) : kNoElevation;
}

/// Up to and over the next zero, or to the end.
std::string_view ReadText(ByteReader& reader) {
    const std::string_view rest = AsText(reader.Rest());
    const std::string_view text = rest.substr(0, rest.find('\0'));
    reader.Skip(std::min(text.size() + 1, rest.size()));
    return text;
}

std::optional<GpsPoint> ReadTextWaypoint(ByteReader reader, const TextLayout& layout) {
    // These records carry no time, and the time of the download is not the waypoint's.
    GpsPoint point;
    reader.Seek(layout.position);
    const std::optional<CGeoPoint> position = ReadPosition(reader);
    if (layout.extended) {
        point.elevationFeet = WholeFeet(reader.ReadFloat() * static_cast<float>(kFeetPerMeter));
    }
    if (!reader.Seek(layout.name) || !position) return std::nullopt;
    point.position = *position;
    point.name = FromReceiverText(ReadText(reader));
    if (layout.extended) point.comment = FromCp1252(ReadText(reader));
    return point;
}

std::optional<GpsPoint> ReadFixedWaypoint(ByteReader reader) {
    GpsPoint point;
    point.name = FromReceiverText(reader.ReadText(kShortNameSize));
    const std::optional<CGeoPoint> position = ReadPosition(reader);
    point.time = ReadTime(reader, kNoTime);
    if (!reader.Ok() || !position) return std::nullopt;
    point.position = *position;
    point.comment = FromReceiverText(ReadText(reader).substr(0, kShortCommentSize));
    return point;
}

size_t MarkOffset(int trackPointType) {
    switch (trackPointType) {
    case 301:
        return 20;
    case 302:
        return 24;
    case 304:
        return 22;
    default:
        return 12;
    }
}

/// A field of `size` bytes: the text, cut to leave room for a zero, the zero, and blanks.
void WriteBlankFilled(ByteWriter& record, const std::string& text, size_t size) {
    record.WriteFixedText(text.substr(0, size - 1) + '\0', size, ' ');
}

/// The subclass of a waypoint or link that is none of the receiver's own map.
void WriteUserSubclass(ByteWriter& record) {
    record.WriteFill(6);
    record.WriteFill(12, 0xFF);
}

class WaypointWriter {
public:
    WaypointWriter(const CKestWaypoint& waypoint, std::string_view name, CGeoPoint position)
        : m_name(name.substr(0, kRoomForTexts)),
          m_comment(
              ToReceiverComment(waypoint.m_strComment).substr(0, kRoomForTexts - m_name.size())),
          m_position(position),
          m_metres(ElevationMetres(waypoint)),
          m_symbol(GarminSymbolNumber(SymbolNameOf(waypoint))),
          m_smallSymbol(GarminSmallSymbolNumber(SymbolNameOf(waypoint))) {}

    Bytes Write(int type) {
        switch (type) {
        case 105:
            WriteD105();
            break;
        case 106:
            m_record.WriteFill(14);  // Class and subclass.
            WriteD105();
            m_record.WriteU8(0);  // No linked waypoint.
            break;
        case 108:
            WriteExtended({0, 0xFF, 0, 0x60}, false);
            break;
        case 109:
        case 110:
            WriteExtended({1, 0, 0x1F, 0x70}, true);
            break;
        default:
            WriteD100();
            WriteAfterD100(type);
        }
        return m_record.Take();
    }

private:
    void WritePosition() {
        for (const double degrees : {m_position.GetLatitude(), m_position.GetStandardLongitude()}) {
            m_record.WriteI32(SaturateTo<int32_t>(degrees * kSemicirclesPerDegree));
        }
    }
    void WriteNoProximityAlarm() { m_record.WriteFloat(0); }

    void WriteD100() {
        m_record.WriteFixedText(m_name, kShortNameSize, ' ');
        WritePosition();
        m_record.WriteU32(0);
        WriteBlankFilled(m_record, m_comment, kShortCommentSize);
    }

    void WriteAfterD100(int type) {
        switch (type) {
        case 102:
        case 104:
            WriteNoProximityAlarm();
            m_record.WriteU16(m_symbol);
            if (type == 104) m_record.WriteU8(kDisplaySymbolAndName);
            break;
        case 103:
            m_record.WriteU8(m_smallSymbol);
            m_record.WriteFill(1);  // Display.
            break;
        case 107:
            m_record.WriteU8(m_smallSymbol);
            m_record.WriteFill(6);  // Display, proximity and colour.
            break;
        case 155:
            WriteNoProximityAlarm();
            m_record.WriteFill(56, ' ');  // Facility, city and state.
            m_record.WriteI16(SaturateTo<int16_t>(RoundToInt(m_metres.value_or(0))));
            m_record.WriteBytes(Bytes{' ', ' ', 0, 4});  // Country, and the class "user".
            m_record.WriteU16(m_symbol);
            m_record.WriteU8(kDisplaySymbolAndName);
            break;
        }
    }

    void WriteD105() {
        WritePosition();
        m_record.WriteU16(m_symbol);
        m_record.WriteZeroTerminated(m_name);
    }

    /// `head` holds the class, the colour and the attributes.
    void WriteExtended(const Bytes& head, bool withTimeEstimate) {
        m_record.WriteBytes(head);
        m_record.WriteU16(m_symbol);
        WriteUserSubclass(m_record);
        WritePosition();
        m_record.WriteFloat(m_metres ? static_cast<float>(*m_metres) : kNoValue);
        m_record.WriteFloat(kNoValue);  // Depth.
        WriteNoProximityAlarm();
        m_record.WriteFill(4, ' ');  // State and country.
        if (withTimeEstimate) m_record.WriteFill(4, 0xFF);
        m_record.WriteZeroTerminated(m_name);
        m_record.WriteZeroTerminated(m_comment);
        m_record.WriteFill(4);  // Facility, city, address and crossroad.
    }

    const std::string m_name;
    const std::string m_comment;
    const CGeoPoint m_position;
    const std::optional<double> m_metres;
    const uint16_t m_symbol;
    const uint8_t m_smallSymbol;
    ByteWriter m_record;
};

}  // namespace

std::optional<GpsPoint> ReadGarminWaypoint(ByteSpan data, int type) {
    const TextLayout* layout = std::ranges::find(kTextLayouts, type, &TextLayout::type);
    std::optional<GpsPoint> point = layout == std::end(kTextLayouts)
                                        ? ReadFixedWaypoint(ByteReader(data))
                                        : ReadTextWaypoint(ByteReader(data), *layout);
    if (point) point->symbol = ReadSymbol(ByteReader(data), type);
    return point;
}

std::optional<GarminTrackPoint> ReadGarminTrackPoint(ByteSpan data, int type) {
    ByteReader reader(data);
    GarminTrackPoint record;
    const std::optional<CGeoPoint> position = ReadPosition(reader);
    record.point.time = ReadTime(reader, kEpoch);
    if (type != 300) record.point.elevationFeet = WholeFeet(reader.ReadFloat() * kFeetPerMeter);
    if (!reader.Ok() || !position) return std::nullopt;
    record.point.position = *position;
    // Some receivers end the record before the mark, which then reads as 0.
    reader.Seek(MarkOffset(type));
    record.mark = reader.ReadU8();
    return record;
}

QString ReadGarminRouteName(ByteSpan data, int type) {
    if (type == 200 || data.empty()) return {};
    const QString name =
        FromReceiverText(AsText(data).substr(0, kRouteNameSize + 1).substr(type == 202 ? 0 : 1));
    // That is how receivers show a name that was never entered.
    return name.contains("________") ? QString() : name;
}

std::optional<int> ReadGarminRouteNumber(ByteSpan data, int type) {
    if (!HasGarminRouteNumber(type) || data.empty()) return std::nullopt;
    return data[0];
}

std::optional<int64_t> ReadGarminTime(ByteSpan data) {
    ByteReader reader(data);
    CalendarTime time;
    time.month = reader.ReadU8();
    time.day = reader.ReadU8();
    time.year = reader.ReadU16();
    time.hour = reader.ReadU8();
    reader.Skip(1);
    time.minute = reader.ReadU8();
    time.second = reader.ReadU8();
    return reader.Ok() ? UnixFromCalendar(time) : std::nullopt;
}

std::optional<CGeoPoint> ReadGarminPosition(ByteSpan data) {
    ByteReader reader(data);
    const double latitude = reader.ReadDouble() * kDegreesPerRadian;
    const double longitude = reader.ReadDouble() * kDegreesPerRadian;
    return reader.Ok() ? PointFromDegrees(latitude, longitude) : std::nullopt;
}

size_t GarminNameSize(int type) {
    const bool endsAtZero =
        std::ranges::find(kTextLayouts, type, &TextLayout::type) != std::end(kTextLayouts);
    return endsAtZero ? kRoomForTexts : kShortNameSize;
}

bool HasGarminRouteNumber(int type) { return type == 200 || type == 201; }

Bytes WriteGarminWaypoint(const CKestWaypoint& waypoint, std::string_view name, CGeoPoint position,
                          int type) {
    return WaypointWriter(waypoint, name, position).Write(type);
}

std::optional<GpsPoint> KeptGarminWaypoint(const CKestWaypoint& waypoint, std::string_view name,
                                           CGeoPoint position, int type) {
    // A D110 goes as a D109, whose fields the receiver keeps and gives back in its own layout.
    constexpr int kD110 = 110;
    constexpr int kD109 = 109;
    return ReadGarminWaypoint(WriteGarminWaypoint(waypoint, name, position, type),
                              type == kD110 ? kD109 : type);
}

Bytes WriteGarminRouteHeader(const QString& name, int number, int type) {
    ByteWriter record;
    const std::string text =
        CutReceiverName(ToReceiverName(name, NameCase::AsTyped), kGarminRouteNameSize);
    if (HasGarminRouteNumber(type)) record.WriteU8(static_cast<uint8_t>(number));
    if (type == 201) {
        WriteBlankFilled(record, text, kRouteNameSize);
    } else if (type != 200) {
        record.WriteZeroTerminated(text);
    }
    return record.Take();
}

Bytes WriteGarminRouteLink() {
    constexpr uint16_t kDirectLink = 3;
    ByteWriter record;
    record.WriteU16(kDirectLink);
    WriteUserSubclass(record);
    record.WriteZeroTerminated({});
    return record.Take();
}

}  // namespace kest
