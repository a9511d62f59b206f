#include "transfer/gpx/gpx_reader.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "core/text_constants.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

std::optional<double> ToNumber(QStringView text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

int64_t ToTime(const QString& text) {
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (moment.timeSpec() == Qt::LocalTime) moment.setTimeSpec(Qt::UTC);
    return moment.isValid() ? std::max<int64_t>(moment.toSecsSinceEpoch(), 0) : 0;
}

/// Each Read function starts on a start tag and ends on its end tag.
class CGpxReader {
public:
    explicit CGpxReader(const QByteArray& file) : m_xml(file) {}

    GpsReadResult Read() {
        GpsData data;
        if (m_xml.readNextStartElement()) ReadRoot(data);
        while (!m_xml.atEnd()) m_xml.readNext();
        if (m_xml.hasError())
            return GpsReadResult::Failure(m_xml.lineNumber(), m_xml.errorString());
        return {std::move(data), {}};
    }

private:
    /// Moves to the next child that belongs to GPX itself.
    bool NextChild() {
        while (m_xml.readNextStartElement()) {
            if (m_xml.namespaceUri() == m_namespace) return true;
            m_xml.skipCurrentElement();
        }
        return false;
    }

    bool At(QStringView name) const { return m_xml.name() == name; }

    QString ReadText() {
        return m_xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    }

    void ReadRoot(GpsData& data) {
        if (!At(u"gpx")) return m_xml.raiseError("This is not a GPX file.");
        m_namespace = m_xml.namespaceUri().toString();
        while (NextChild()) {
            if (At(u"wpt")) {
                data.waypoints.push_back(ReadPoint());
            } else if (At(u"rte")) {
                data.routes.push_back(ReadRoute());
            } else if (At(u"trk")) {
                data.tracks.push_back(ReadTrack());
            } else {
                m_xml.skipCurrentElement();
            }
        }
    }

    GpsRouteRecord ReadRoute() {
        GpsRouteRecord route;
        while (NextChild()) {
            if (At(u"rtept")) {
                route.points.push_back(ReadPoint());
            } else if (At(u"name")) {
                route.name = ReadText();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return route;
    }

    GpsTrackRecord ReadTrack() {
        GpsTrackRecord track;
        while (NextChild()) {
            if (At(u"trkseg")) {
                track.segments.push_back(ReadSegment());
            } else if (At(u"name")) {
                track.name = ReadText();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return track;
    }

    std::vector<GpsRecord> ReadSegment() {
        std::vector<GpsRecord> points;
        while (NextChild()) {
            if (At(u"trkpt")) {
                points.push_back(ReadPoint());
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return points;
    }

    CGeoPoint ReadPosition() {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const auto latitude = ToNumber(attributes.value(QLatin1String("lat")));
        const auto longitude = ToNumber(attributes.value(QLatin1String("lon")));
        if (!latitude || !longitude) {
            m_xml.raiseError("This point has no valid latitude and longitude.");
            return {};
        }
        const auto within = [](double angle, gpx_text::AngleRange range) {
            return std::clamp(angle, range.minimum, range.maximum);
        };
        return CGeoPoint::FromDegrees(within(*longitude, gpx_text::kLongitudeRange),
                                      within(*latitude, gpx_text::kLatitudeRange));
    }

    GpsRecord ReadPoint() {
        GpsRecord point;
        point.position = ReadPosition();
        QString description;
        while (NextChild()) {
            if (At(u"ele")) {
                point.elevationMetres = ToNumber(ReadText());
            } else if (At(u"time")) {
                point.time = ToTime(ReadText());
            } else if (At(u"name")) {
                point.name = ReadText();
            } else if (At(u"cmt")) {
                point.comment = ReadText();
            } else if (At(u"desc")) {
                description = ReadText();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (point.comment.isEmpty()) point.comment = description;
        return point;
    }

    QXmlStreamReader m_xml;
    QString m_namespace;
};

}  // namespace

GpsReadResult ReadGpx(ByteSpan file) { return CGpxReader(ToByteArray(file)).Read(); }

}  // namespace kest
