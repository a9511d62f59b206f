/*
 * Streams the waypoints and routes of the data through a single QXmlStreamWriter into a byte
 * array. The root element with its namespaces comes first, then the waypoints, then each route
 * around its own points, and every point goes through the same function whatever its element is
 * called. Tracks in the data are not written.
 */
#include "transfer/gpx/gpx_writer.h"

#include <QDateTime>
#include <QXmlStreamWriter>

#include "core/text_constants.h"

namespace kest {
namespace {

/// Finer than the unit of a position, so that one reads back unchanged.
constexpr int kAngleDecimals = 8;

// Text that is empty, or becomes so once the characters are removed, gets no element at all, so an
// unnamed route has no empty name. Tab and newline stay, while a carriage return goes.
void WriteText(QXmlStreamWriter& xml, const char* element, QString text) {
    // XML has no way to write these.
    text.removeIf(
        [](QChar c) { return (c < u' ' && c != u'\t' && c != u'\n') || c.unicode() >= 0xFFFE; });
    if (!text.isEmpty()) xml.writeTextElement(element, text);
}

void WritePoint(QXmlStreamWriter& xml, const char* element, const GpsRecord& point) {
    // The schema knows the date line only as -180.
    double longitude = point.position.GetStandardLongitude();
    if (longitude >= gpx_text::kLongitudeRange.maximum) longitude = -longitude;

    // The attributes must come before the first child, and the children keep the order that the
    // GPX schema demands: ele, time, name, cmt, desc, sym.
    xml.writeStartElement(element);
    xml.writeAttribute("lat", QString::number(point.position.GetLatitude(), 'f', kAngleDecimals));
    xml.writeAttribute("lon", QString::number(longitude, 'f', kAngleDecimals));
    if (point.elevationMetres)
        WriteText(xml, "ele", QString::number(*point.elevationMetres, 'f', 2));
    // Zero stands for no time, as in the reader. A time of 1593885662 is written as
    // 2020-07-04T18:01:02Z.
    if (point.time != 0) {
        WriteText(xml, "time",
                  QDateTime::fromSecsSinceEpoch(point.time, Qt::UTC).toString(Qt::ISODate));
    }
    WriteText(xml, "name", point.name);
    // Receivers show the one and most programs the other.
    WriteText(xml, "cmt", point.comment);
    WriteText(xml, "desc", point.comment);
    if (!point.symbol.isEmpty()) WriteText(xml, "sym", point.symbol);
    xml.writeEndElement();
}

void StartRoot(QXmlStreamWriter& xml, bool version11) {
    const QString space = version11 ? gpx_text::kGpx11Namespace : gpx_text::kGpx10Namespace;
    xml.writeStartElement("gpx");
    xml.writeAttribute("version", version11 ? "1.1" : "1.0");
    xml.writeAttribute("creator", gpx_text::kCreator);
    xml.writeDefaultNamespace(space);
    // The prefix is declared before the attribute that uses it, or the stream writer would make up
    // one of its own.
    xml.writeNamespace(gpx_text::kSchemaInstanceNamespace, "xsi");
    xml.writeAttribute(gpx_text::kSchemaInstanceNamespace, "schemaLocation",
                       space + ' ' + space + "/gpx.xsd");
}

}  // namespace

QByteArray WriteGpx(const GpsData& data, const QString& version) {
    QByteArray file;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    StartRoot(xml, version == "1.1");
    for (const GpsRecord& waypoint : data.waypoints) WritePoint(xml, "wpt", waypoint);
    for (const GpsRouteRecord& route : data.routes) {
        xml.writeStartElement("rte");
        WriteText(xml, "name", route.name);
        for (const GpsRecord& point : route.points) WritePoint(xml, "rtept", point);
        xml.writeEndElement();
    }
    // This also closes the root element, which is still open here.
    xml.writeEndDocument();
    return file;
}

}  // namespace kest
