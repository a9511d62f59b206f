// GPX files into and out of a handheld database, on the simulated handheld and on a local volume.

#include <functional>
#include <optional>

#include "gpxexchange/tracklane.h"
#include "harness/benchmark.h"
#include "platform/base/number_text.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "support/handheld/simulated_handheld.h"
#include "support/handheld_database/handheld_layout.h"
#include "support/temp_folder.h"

namespace kest::tracklane {
namespace {

constexpr int kWayPoints = 1000;
constexpr int kTrackPointsPerWayPoint = 10;
constexpr int kRoutes = 20;
/// The tenth of this still takes some 200 ms, so that noise does not decide the growth.
constexpr int kGrowthWayPoints = 8000;
/// The size of file that a user with a full handheld sends: 110,000 points.
constexpr int kLargeWayPoints = 10'000;
/// A send to the handheld takes seconds, which noise does not decide.
constexpr int kDeviceRuns = 3;
constexpr double kDeviceLimit = 3;

std::string Point(const char* element, int number, const std::string& content) {
    return StringPrintf(
        "<%s lat=\"%.6f\" lon=\"%.6f\"><ele>%d</ele><time>2005-03-12T14:05:09Z</time>%s</%s>\n",
        element, 40 + number * 1e-4, -120 + number * 1e-4, number % 3000, content.c_str(), element);
}

std::string Name(const char* stem, int number) {
    return StringPrintf("<name>%s%d</name>", stem, number);
}

/// The routes share half of the waypoints among them.
std::string MakeGpx(int wayPoints, int routes) {
    std::string gpx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (int i = 0; i < wayPoints; ++i) gpx += Point("wpt", i, Name("W", i));
    for (int route = 0; route < routes; ++route) {
        gpx += "<rte>" + Name("R", route);
        for (int i = route; i < wayPoints / 2; i += routes) gpx += Point("rtept", i, Name("W", i));
        gpx += "</rte>\n";
    }
    gpx += "<trk><name>T</name><trkseg>\n";
    for (int i = 0; i < wayPoints * kTrackPointsPerWayPoint; ++i) gpx += Point("trkpt", i, "");
    return gpx + "</trkseg></trk></gpx>\n";
}

/// From connecting to a new volume until disconnecting.
double ExchangeSeconds(const std::string& gpx, bool getBack) {
    return bench::Median([&] {
        const test::TempFolder folder;
        const Path layout = folder.Write("layout.bin", test::WriteLayout(test::HandheldLayout()));
        const Path input = folder.Write("in.gpx", gpx);
        return bench::Seconds([&] {
            bench::Require(ConnectRuzVl((folder / "volume.ruz").c_str(), layout.c_str(), 0, 0,
                                        nullptr, 0, nullptr, nullptr) == kResultOk,
                           "connect");
            bench::Require(
                SendGpxToRuzVl(input.c_str(), 0, kConflictKeepExisting, nullptr) == kResultDone,
                "send");
            bench::Require(!getBack || GetGpxFromRuzVl((folder / "out.gpx").c_str(), 0, nullptr) ==
                                           kResultDone,
                           "get");
            DisconnectRuzVl();
        });
    });
}

/// Sends `gpx` into the empty database that `connect` opens, and times the send alone.
double SendSeconds(const std::string& gpx,
                   const std::function<bool(const test::TempFolder&)>& connect) {
    return bench::Median(
        [&] {
            const test::TempFolder folder;
            const Path input = folder.Write("in.gpx", gpx);
            bench::Require(connect(folder), "connect");
            const double seconds = bench::Seconds([&] {
                bench::Require(
                    SendGpxToRuzVl(input.c_str(), 0, kConflictKeepExisting, nullptr) == kResultDone,
                    "send");
            });
            DisconnectRuzVl();
            return seconds;
        },
        kDeviceRuns);
}

double HandheldSendSeconds(const std::string& gpx) {
    std::optional<test::SimulatedHandheld> handheld;
    return SendSeconds(gpx, [&](const test::TempFolder&) {
        handheld.emplace();
        return ConnectRuzVlEx(0, 0, nullptr) == kResultOk;
    });
}

double LocalSendSeconds(const std::string& gpx) {
    return SendSeconds(gpx, [](const test::TempFolder& folder) {
        const Path layout = folder.Write("layout.bin", test::WriteLayout(test::HandheldLayout()));
        return ConnectRuzVl((folder / "volume.ruz").c_str(), layout.c_str(), 0, 0, nullptr, 0,
                            nullptr, nullptr) == kResultOk;
    });
}

double GeoPackageSeconds(const std::string& gpx) {
    return bench::Median([&] {
        const test::TempFolder folder;
        const Path input = folder.Write("in.gpx", gpx);
        return bench::Seconds([&] {
            bench::Require(
                CaptureOutput(FindSystemProgram("ogr2ogr"),
                              {"-f", "GPKG", folder / "out.gpkg", input}, std::chrono::minutes(2))
                    .has_value(),
                "ogr2ogr");
        });
    });
}

bool Run() {
    const std::string large = MakeGpx(kLargeWayPoints, 0);
    const bool sends = bench::Report("device-gpx", HandheldSendSeconds(large),
                                     LocalSendSeconds(large), kDeviceLimit);
    const std::string gpx = MakeGpx(kWayPoints, 0);
    const bool local =
        bench::Report("volume-gpx", ExchangeSeconds(gpx, false), GeoPackageSeconds(gpx), 5);
    const bool grows = bench::Report(
        "device-gpx-growth", ExchangeSeconds(MakeGpx(kGrowthWayPoints, kRoutes), true),
        ExchangeSeconds(MakeGpx(kGrowthWayPoints / 10, kRoutes), true), 15);
    return sends && local && grows;
}

}  // namespace
}  // namespace kest::tracklane

int main() { return kest::tracklane::Run() ? 0 : 1; }
