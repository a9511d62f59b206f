/*
 * Writes a receiver's data as the files of a simulated USB drive, in one of two layouts: sentences
 * in separate files for waypoints, routes and tracks, or a device description beside a single GPX
 * file. Each file's text is gathered in memory first and then handed to WriteUnlessEmpty, which
 * makes the folder and adds the closing part.
 */
#include "support/gps/receiver_drives.h"

#include <fstream>

#include "platform/base/number_text.h"
#include "support/gps/sentence_receivers.h"

namespace kest::test {
namespace {

// The OutputFromUnit location must match the place where MakeGarminDrive puts its GPX file.
constexpr char kGarminDevice[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Device>
  <Model><Description>Trailmate 60</Description></Model>
  <MassStorageMode>
    <DataType>
      <Name>GPSData</Name>
      <File>
        <Location><Path>Garmin/GPX</Path></Location>
        <TransferDirection>InputToUnit</TransferDirection>
      </File>
      <File>
        <Location><Path>Garmin/GPX/Current</Path><BaseName>Current</BaseName></Location>
        <TransferDirection>OutputFromUnit</TransferDirection>
      </File>
    </DataType>
  </MassStorageMode>
</Device>
)";

/// Makes the folder in any case.
void WriteUnlessEmpty(const Path& file, const std::string& text, const std::string& ending = {}) {
    std::filesystem::create_directories(file.parent_path());
    // Empty text leaves no file at all, rather than one that holds just the ending. A file that
    // exists is overwritten.
    if (!text.empty()) std::ofstream(file, std::ios::binary) << text << ending;
}

std::string Lines(const ReceiverPoints& points, std::string (*body)(const ReceiverPoint&)) {
    std::string lines;
    for (const ReceiverPoint& point : points) lines += Sentence(body(point));
    return lines;
}

std::string GpxPoints(const char* tag, const ReceiverPoints& points) {
    std::string text;
    for (const ReceiverPoint& point : points) {
        text += StringPrintf(R"(<%s lat="%.6f" lon="%.6f">)", tag, point.latitude, point.longitude);
        // A point without an altitude gets no element, so it can be told from one at 0 metres. GPX
        // wants the altitude before the name.
        if (point.metres) text += StringPrintf("<ele>%.1f</ele>", *point.metres);
        if (!point.name.empty()) text += "<name>" + point.name + "</name>";
        text += StringPrintf("</%s>\n", tag);
    }
    return text;
}

}  // namespace

void MakeRoventaDrive(const Path& root, const ReceiverData& data) {
    std::string routes;
    int number = 0;
    for (const ReceiverRoute& route : data.routes) {
        // Each route's points are written as waypoints ahead of the sentences that make up the
        // route.
        routes += Lines(route.points, WaypointBody);
        // The number rises before use, so the sample routes are 1 and 2.
        for (const std::string& body : RouteBodies(route, ++number, true)) routes += Sentence(body);
    }
    std::string tracks;
    for (const ReceiverPoints& track : data.tracks) tracks += Lines(track, TrackPointBody);

    const std::string end = Sentence("$PHLVCMD,END");
    WriteUnlessEmpty(root / "USBTRANS/UNIT_ID.DAT", "ID=ROVENTA-0042\r\n");
    WriteUnlessEmpty(root / "My POIs/Default POI File.upt", Lines(data.waypoints, WaypointBody),
                     end);
    WriteUnlessEmpty(root / "Routes/Default Route File.rte", routes, end);
    WriteUnlessEmpty(root / "Track Logs/Day 1.log", tracks, end);
}

void MakeGarminDrive(const Path& root, const ReceiverData& data) {
    // The root element is left open here and closed by the ending passed to WriteUnlessEmpty. As
    // this text is not empty, the file is written even without data. Waypoints, routes and tracks
    // follow in the order that GPX 1.1 asks for.
    std::string gpx = R"(<gpx version="1.1" creator="Trailmate 60" )"
                      R"(xmlns="http://www.topografix.com/GPX/1/1">)" +
                      GpxPoints("wpt", data.waypoints);
    for (const ReceiverRoute& route : data.routes) {
        gpx += "<rte><name>" + route.name + "</name>" + GpxPoints("rtept", route.points) + "</rte>";
    }
    for (const ReceiverPoints& track : data.tracks) {
        gpx += "<trk><trkseg>" + GpxPoints("trkpt", track) + "</trkseg></trk>";
    }
    WriteUnlessEmpty(root / "Garmin/GarminDevice.xml", kGarminDevice);
    WriteUnlessEmpty(root / "Garmin/GPX/Current/Current.gpx", gpx, "</gpx>\n");
}

}  // namespace kest::test
