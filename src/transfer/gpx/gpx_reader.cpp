#include "transfer/gpx/gpx_reader.h"

#include <expat.h>

#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_constants.h"
#include "platform/base/ascii.h"
#include "platform/base/calendar.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest {
namespace {

/// Expat names an element of a namespace as the namespace, this character and the local name.
constexpr char kNamespaceSeparator = '\x01';

/// What an element is to GPX, by where it stands.
enum class Element { kSkipped, kGpx, kRoute, kTrack, kSegment, kPoint, kText };

/// The text fields of a point, a route or a track.
enum class Field { kName, kElevation, kTime, kComment, kDescription, kSymbol };

struct Child {
    std::string_view name;
    Element element;
    Field field = Field::kName;
};

constexpr Child kGpxChildren[] = {
    {"wpt", Element::kPoint}, {"rte", Element::kRoute}, {"trk", Element::kTrack}};
constexpr Child kRouteChildren[] = {{"rtept", Element::kPoint}, {"name", Element::kText}};
constexpr Child kTrackChildren[] = {{"trkseg", Element::kSegment}, {"name", Element::kText}};
constexpr Child kSegmentChildren[] = {{"trkpt", Element::kPoint}};
constexpr Child kPointChildren[] = {
    {"ele", Element::kText, Field::kElevation},    {"time", Element::kText, Field::kTime},
    {"name", Element::kText, Field::kName},        {"cmt", Element::kText, Field::kComment},
    {"desc", Element::kText, Field::kDescription}, {"sym", Element::kText, Field::kSymbol}};

std::span<const Child> ChildrenOf(Element parent) {
    switch (parent) {
    case Element::kGpx:
        return kGpxChildren;
    case Element::kRoute:
        return kRouteChildren;
    case Element::kTrack:
        return kTrackChildren;
    case Element::kSegment:
        return kSegmentChildren;
    case Element::kPoint:
        return kPointChildren;
    default:
        return {};
    }
}

/// Digits at `text[at]`, advancing `at`; nullopt unless there are exactly `count`.
std::optional<int> TakeDigits(std::string_view text, size_t& at, size_t count) {
    if (at + count > text.size()) return std::nullopt;
    const auto value = ParseInt(text.substr(at, count));
    if (!value || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    at += count;
    return value;
}

bool Take(std::string_view text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

/// Seconds east of UTC from "Z", "+hh:mm", "-hhmm" or nothing (taken for UTC).
std::optional<int> ParseZone(std::string_view zone) {
    if (zone.empty() || zone == "Z" || zone == "z") return 0;
    size_t at = 1;
    const int sign = zone[0] == '-' ? -1 : 1;
    if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
    const auto hours = TakeDigits(zone, at, 2);
    Take(zone, at, ':');
    const auto minutes = at < zone.size() ? TakeDigits(zone, at, 2) : std::optional(0);
    if (!hours || !minutes || at != zone.size()) return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60);
}

/// Numbers joined by `separator`, the first of `firstWidth` digits and the others of two.
bool TakeFields(std::string_view text, size_t& at, size_t firstWidth, char separator,
                std::initializer_list<int*> fields) {
    for (int* field : fields) {
        const bool first = field == *fields.begin();
        if (!first && !Take(text, at, separator)) return false;
        const auto value = TakeDigits(text, at, first ? firstWidth : 2);
        if (!value) return false;
        *field = *value;
    }
    return true;
}

/// The form of nearly every time in a file, "2020-07-04T18:01:02Z", read at its fixed places;
/// nullopt for any other form.
std::optional<CalendarTime> ParseUsualTime(std::string_view text) {
    constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kForm.size()) return std::nullopt;
    // Every place is checked, with no branch to mispredict for each, as every point has a time.
    bool usual = true;
    for (size_t i = 0; i < kForm.size(); ++i) {
        const auto digit = static_cast<unsigned char>(text[i] - '0');
        usual &= kForm[i] == 'd' ? digit <= 9 : text[i] == kForm[i];
    }
    if (!usual) return std::nullopt;
    const auto two = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    return CalendarTime{.year = two(0) * 100 + two(2),
                        .month = two(5),
                        .day = two(8),
                        .hour = two(11),
                        .minute = two(14),
                        .second = two(17)};
}

/// An xsd:dateTime as seconds since 1970, fractions dropped; 0 when it cannot be read or lies
/// before 1970.
int64_t ParseTime(std::string_view text) {
    if (const auto usual = ParseUsualTime(text))
        return std::max<int64_t>(UnixFromCalendar(*usual).value_or(0), 0);
    size_t at = 0;
    CalendarTime time;
    if (!TakeFields(text, at, 4, '-', {&time.year, &time.month, &time.day})) return 0;
    if (Take(text, at, 'T') || Take(text, at, 't')) {
        if (!TakeFields(text, at, 2, ':', {&time.hour, &time.minute, &time.second})) return 0;
        if (Take(text, at, '.') || Take(text, at, ',')) {
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        }
    }
    const auto zone = ParseZone(text.substr(at));
    const auto seconds = zone ? UnixFromCalendar(time) : std::nullopt;
    return seconds ? std::max<int64_t>(*seconds - *zone, 0) : 0;
}

/// Expat knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII itself. Windows-1252 comes from our own
/// table, and any other single-byte encoding from Qt's converters. A converter of a name that Qt
/// does not know decodes nothing, which refuses the file like one of several bytes a character.
int MapEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    const bool windows1252 = qstricmp(name, "windows-1252") == 0 || qstricmp(name, "cp1252") == 0;
    QStringDecoder decoder(name);
    for (int byte = 0; byte < 256; ++byte) {
        const char single = static_cast<char>(byte);
        if (windows1252) {
            info->map[byte] = Cp1252ToUnicode(single);
            continue;
        }
        const QString decoded = decoder.decode(QByteArrayView(&single, 1));
        decoder.resetState();
        if (decoded.size() != 1) return XML_STATUS_ERROR;
        info->map[byte] = decoded[0].unicode();
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

/// Builds the GPS data from expat's calls. Elements of another namespace than the root's are
/// passed over with all they hold, and so are GPX elements that have no meaning where they stand.
class CGpxReader {
public:
    CGpxReader() : m_parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator), XML_ParserFree) {
        XML_SetUserData(m_parser.get(), this);
        XML_SetElementHandler(m_parser.get(), &OnStart, &OnEnd);
        XML_SetCharacterDataHandler(m_parser.get(), &OnText);
        XML_SetUnknownEncodingHandler(m_parser.get(), &MapEncoding, nullptr);
    }

    GpsReadResult Read(ByteSpan file) {
        const auto* bytes = reinterpret_cast<const char*>(file.data());
        constexpr size_t kChunk = size_t{1} << 30;
        // The last piece goes with the final flag: expat reads a buffer that it knows to be the
        // last one markedly faster than one that more may follow.
        bool ok = true;
        size_t done = 0;
        do {
            const size_t size = std::min(kChunk, file.size() - done);
            const bool last = done + size == file.size();
            ok = XML_Parse(m_parser.get(), bytes + done, static_cast<int>(size), last) ==
                 XML_STATUS_OK;
            done += size;
        } while (ok && done < file.size());
        return Finish(ok);
    }

    /// Nullopt unless the file holds as many bytes as it had when it was opened, which a file that
    /// grows meanwhile, or one under /proc, does not.
    std::optional<GpsReadResult> Read(const OpenedFile& file) {
        // One byte more than the file holds tells that it ended.
        const size_t room = file.size + 1;
        void* buffer = XML_GetBuffer(m_parser.get(), static_cast<int>(room));
        if (!buffer) return std::nullopt;
        const auto count = ReadAt(file.fd.Get(), 0, {static_cast<uint8_t*>(buffer), room});
        if (!count || *count != file.size) return std::nullopt;
        return Finish(XML_ParseBuffer(m_parser.get(), static_cast<int>(*count), true) ==
                      XML_STATUS_OK);
    }

private:
    GpsReadResult Finish(bool ok) {
        if (!m_error.isEmpty()) return GpsReadResult::Failure(m_errorLine, m_error);
        if (!ok) {
            return GpsReadResult::Failure(XML_GetCurrentLineNumber(m_parser.get()),
                                          XML_ErrorString(XML_GetErrorCode(m_parser.get())));
        }
        return {std::move(m_data), {}, m_leftOut};
    }

    // After a failure expat may still call back once, for the end of an empty element.
    static void OnStart(void* reader, const XML_Char* name, const XML_Char** attributes) {
        auto& self = *static_cast<CGpxReader*>(reader);
        if (self.m_error.isEmpty()) self.Start(name, attributes);
    }
    static void OnEnd(void* reader, const XML_Char*) {
        auto& self = *static_cast<CGpxReader*>(reader);
        if (self.m_error.isEmpty()) self.End();
    }
    static void OnText(void* reader, const XML_Char* text, int length) {
        auto& self = *static_cast<CGpxReader*>(reader);
        if (self.m_skipDepth == 0 && !self.m_stack.empty() && self.m_stack.back() == Element::kText)
            self.m_text.append(text, static_cast<size_t>(length));
    }

    /// Stops the parse with `message` for the line of the current tag.
    void Fail(const QString& message) {
        m_error = message;
        m_errorLine = XML_GetCurrentLineNumber(m_parser.get());
        XML_StopParser(m_parser.get(), false);
    }

    /// The local name of `name` if it belongs to the root's namespace.
    std::optional<std::string_view> LocalName(const char* name) const {
        if (m_namespace.empty()) {
            const std::string_view whole(name);
            if (whole.find(kNamespaceSeparator) != std::string_view::npos) return std::nullopt;
            return whole;
        }
        // No URI holds the separator, which XML does not allow.
        const size_t length = m_namespace.size();
        if (std::strncmp(name, m_namespace.data(), length) != 0 ||
            name[length] != kNamespaceSeparator)
            return std::nullopt;
        return std::string_view(name + length + 1);
    }

    void Start(const char* name, const XML_Char** attributes) {
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return;
        }
        if (m_stack.empty()) return StartRoot(name);
        const Element parent = m_stack.back();
        const auto local = LocalName(name);
        const auto children = ChildrenOf(parent);
        const auto child =
            local ? std::ranges::find_if(children, [&](const Child& c) { return *local == c.name; })
                  : children.end();
        if (child == children.end()) {
            m_skipDepth = 1;
            return;
        }
        m_stack.push_back(child->element);
        switch (child->element) {
        case Element::kPoint:
            return StartPoint(parent, attributes);
        case Element::kRoute:
            m_data.routes.emplace_back();
            m_leftOutBefore = m_leftOut.routePoints;
            return;
        case Element::kTrack:
            m_data.tracks.emplace_back();
            m_leftOutBefore = m_leftOut.trackPoints;
            return;
        case Element::kSegment:
            m_data.tracks.back().segments.emplace_back();
            return;
        case Element::kText:
            m_field = child->field;
            m_text.clear();
            return;
        default:
            return;
        }
    }

    void StartRoot(const char* name) {
        const std::string_view whole(name);
        const size_t separator = whole.find(kNamespaceSeparator);
        if (separator != std::string_view::npos) m_namespace = whole.substr(0, separator);
        if (LocalName(name) != "gpx") return Fail("This is not a GPX file.");
        m_stack.push_back(Element::kGpx);
    }

    /// The value of the attribute `name`: nullopt when there is none, NaN when it is no number.
    static std::optional<double> Attribute(const XML_Char** attributes, const char* name) {
        for (; attributes[0]; attributes += 2) {
            if (std::strcmp(attributes[0], name) == 0)
                return ParseDouble(attributes[1]).value_or(std::nan(""));
        }
        return std::nullopt;
    }

    static bool IsWithin(double angle, gpx_text::AngleRange range) {
        return angle >= range.minimum && angle <= range.maximum;
    }

    void StartPoint(Element parent, const XML_Char** attributes) {
        const auto latitude = Attribute(attributes, "lat");
        const auto longitude = Attribute(attributes, "lon");
        if (!latitude || !longitude) return Fail("This point has no latitude or no longitude.");
        // Clamped or wrapped, it would stand where the file does not put it.
        if (!IsWithin(*latitude, gpx_text::kLatitudeRange) ||
            !IsWithin(*longitude, gpx_text::kLongitudeRange)) {
            return LeaveOut(parent);
        }
        m_point = {};
        m_point.position = CGeoPoint::FromDegrees(*longitude, *latitude);
        m_description.clear();
    }

    /// Passes over the point that is starting, with all it holds, and counts it.
    void LeaveOut(Element parent) {
        m_stack.pop_back();
        m_skipDepth = 1;
        if (m_leftOut.Total() == 0) m_leftOut.firstLine = XML_GetCurrentLineNumber(m_parser.get());
        ++(parent == Element::kRoute     ? m_leftOut.routePoints
           : parent == Element::kSegment ? m_leftOut.trackPoints
                                         : m_leftOut.waypoints);
    }

    void End() {
        if (m_skipDepth > 0) {
            --m_skipDepth;
            return;
        }
        const Element ended = m_stack.back();
        m_stack.pop_back();
        if (ended == Element::kText) return EndField();
        if (ended == Element::kPoint) EndPoint();
        if (ended == Element::kRoute) EndRoute();
        if (ended == Element::kTrack) EndTrack();
    }

    /// A route whose every point was left out goes too; one empty in the file stays.
    void EndRoute() {
        if (!m_data.routes.back().points.empty() || m_leftOut.routePoints == m_leftOutBefore)
            return;
        m_data.routes.pop_back();
        ++m_leftOut.routes;
    }

    void EndTrack() {
        const auto& segments = m_data.tracks.back().segments;
        if (m_leftOut.trackPoints == m_leftOutBefore ||
            std::ranges::any_of(segments, [](const auto& segment) { return !segment.empty(); }))
            return;
        m_data.tracks.pop_back();
        ++m_leftOut.tracks;
    }

    void EndField() {
        const std::string_view text = Trim(m_text);
        if (m_stack.back() != Element::kPoint) {
            QString& name = m_stack.back() == Element::kRoute ? m_data.routes.back().name
                                                              : m_data.tracks.back().name;
            name = QString::fromUtf8(text);
            return;
        }
        switch (m_field) {
        case Field::kName:
            m_point.name = QString::fromUtf8(text);
            break;
        case Field::kElevation:
            m_point.elevationMetres = ParseDouble(text);
            break;
        case Field::kTime:
            m_point.time = ParseTime(text);
            break;
        case Field::kComment:
            m_point.comment = QString::fromUtf8(text);
            break;
        case Field::kDescription:
            m_description = QString::fromUtf8(text);
            break;
        case Field::kSymbol:
            m_point.symbol = QString::fromUtf8(text);
            break;
        }
    }

    void EndPoint() {
        if (m_point.comment.isEmpty()) m_point.comment = m_description;
        switch (m_stack.back()) {
        case Element::kRoute:
            m_data.routes.back().points.push_back(std::move(m_point));
            break;
        case Element::kSegment:
            m_data.tracks.back().segments.back().push_back(std::move(m_point));
            break;
        default:
            m_data.waypoints.push_back(std::move(m_point));
            break;
        }
    }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> m_parser;
    std::string m_namespace;
    /// The GPX elements that are open, outermost first.
    std::vector<Element> m_stack;
    /// How deep the parse is within an element that is passed over.
    int m_skipDepth = 0;
    Field m_field = Field::kName;
    std::string m_text;
    GpsRecord m_point;
    QString m_description;
    GpsData m_data;
    LeftOutPoints m_leftOut;
    /// The points of the kind of the open route or track that were left out before it began.
    int m_leftOutBefore = 0;
    QString m_error;
    qint64 m_errorLine = 0;
};

}  // namespace

GpsReadResult ReadGpx(ByteSpan file) { return CGpxReader().Read(file); }

std::optional<GpsReadResult> ReadGpxFile(const Path& path) {
    // The parser's buffer takes its size as an int.
    constexpr size_t kLargestDirectRead = std::numeric_limits<int>::max() - 1;
    if (const auto file = OpenForReading(path, kLargestDirectRead)) {
        if (auto read = CGpxReader().Read(*file)) return read;
    }
    // Whatever that way could not read is read as any other file, which also tells why it fails.
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    return ReadGpx(*bytes);
}

}  // namespace kest
