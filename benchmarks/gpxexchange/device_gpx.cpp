// GPX files into and out of a handheld database, on the simulated handheld and on a local volume.
// A send to the handheld is measured against its floor: the same send into a local volume, plus
// one bare round trip over a pseudo-terminal to another process for each remote call that it
// made, since the link answers one call at a time and acknowledges every packet.

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <pugixml.hpp>

#include "gpxexchange/tracklane.h"
#include "harness/benchmark.h"
#include "platform/base/number_text.h"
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
constexpr double kDeviceLimit = 1.3;
/// A small request and its answer, as most storage calls are.
constexpr size_t kRoundTripBytes = 64;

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

struct HandheldSend {
    double seconds = 0;
    /// Remote calls made by the send alone.
    int64_t calls = 0;
};

int64_t CallsSoFar(test::SimulatedHandheld& handheld) {
    const auto calls = ParseInt<int64_t>(handheld.Command("requests"));
    bench::Require(calls.has_value(), "the handheld did not count its calls");
    return *calls;
}

/// Into the empty database of a new handheld each time.
HandheldSend SendToHandheld(const std::string& gpx) {
    const test::TempFolder folder;
    const Path input = folder.Write("in.gpx", gpx);
    std::vector<double> seconds;
    HandheldSend send;
    for (int run = 0; run < kDeviceRuns; ++run) {
        test::SimulatedHandheld handheld;
        bench::Require(ConnectRuzVlEx(0, 0, nullptr) == kResultOk, "connect");
        const int64_t callsBefore = CallsSoFar(handheld);
        seconds.push_back(bench::Seconds([&] {
            bench::Require(
                SendGpxToRuzVl(input.c_str(), 0, kConflictKeepExisting, nullptr) == kResultDone,
                "send");
        }));
        send.calls = CallsSoFar(handheld) - callsBefore;
        DisconnectRuzVl();
    }
    send.seconds = bench::MedianOf(seconds);
    return send;
}

void MakeRaw(int fd) {
    termios settings{};
    bench::Require(::tcgetattr(fd, &settings) == 0, "the terminal has no settings");
    ::cfmakeraw(&settings);
    bench::Require(::tcsetattr(fd, TCSANOW, &settings) == 0, "the terminal stays cooked");
}

bool Transfer(int fd, uint8_t* bytes, size_t count, bool writing) {
    for (size_t done = 0; done < count;) {
        const ssize_t moved = writing ? ::write(fd, bytes + done, count - done)
                                      : ::read(fd, bytes + done, count - done);
        if (moved <= 0) return false;
        done += static_cast<size_t>(moved);
    }
    return true;
}

/// `calls` round trips of a small request and answer between this process and a child that
/// echoes on a raw pseudo-terminal: the least that the link could cost.
double BarePtyRoundTrips(int64_t calls) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    bench::Require(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0,
                   "no pseudo-terminal");
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    bench::Require(slave >= 0, "the pseudo-terminal did not open");
    MakeRaw(master);
    MakeRaw(slave);
    const pid_t child = ::fork();
    bench::Require(child >= 0, "no second process");
    uint8_t bytes[kRoundTripBytes] = {};
    if (child == 0) {
        ::close(master);
        while (Transfer(slave, bytes, sizeof bytes, false) &&
               Transfer(slave, bytes, sizeof bytes, true)) {
        }
        ::_exit(0);
    }
    ::close(slave);
    const double seconds = bench::Seconds([&] {
        for (int64_t call = 0; call < calls; ++call) {
            bench::Require(Transfer(master, bytes, sizeof bytes, true) &&
                               Transfer(master, bytes, sizeof bytes, false),
                           "the echo stopped");
        }
    });
    ::close(master);
    ::waitpid(child, nullptr, 0);
    return seconds;
}

double LocalSendSeconds(const std::string& gpx) {
    return SendSeconds(gpx, [](const test::TempFolder& folder) {
        const Path layout = folder.Write("layout.bin", test::WriteLayout(test::HandheldLayout()));
        return ConnectRuzVl((folder / "volume.ruz").c_str(), layout.c_str(), 0, 0, nullptr, 0,
                            nullptr, nullptr) == kResultOk;
    });
}

/// The same records by the plainest means: the file parsed into a tree, then each waypoint
/// looked up by its name and written, and each track point written, with statements prepared
/// once, into a new SQLite database in one transaction.
class BareGpxStore {
public:
    explicit BareGpxStore(const Path& path) {
        bench::Require(sqlite3_open(path.c_str(), &m_database) == SQLITE_OK, "open");
        Run("PRAGMA journal_mode = WAL; PRAGMA cache_size = -16384;"
            "CREATE TABLE waypoint(name TEXT, lat REAL, lon REAL, ele REAL, time TEXT);"
            "CREATE INDEX by_name ON waypoint(name);"
            "CREATE TABLE track(name TEXT);"
            "CREATE TABLE point(track INTEGER, lat REAL, lon REAL, ele REAL, time TEXT);"
            "CREATE INDEX by_track ON point(track)");
        Prepare("SELECT rowid FROM waypoint WHERE name = ?", m_find);
        Prepare("INSERT INTO waypoint VALUES(?, ?, ?, ?, ?)", m_waypoint);
        Prepare("INSERT INTO track VALUES(?)", m_track);
        Prepare("INSERT INTO point VALUES(?, ?, ?, ?, ?)", m_point);
    }
    ~BareGpxStore() {
        for (sqlite3_stmt* statement : {m_find, m_waypoint, m_track, m_point})
            sqlite3_finalize(statement);
        sqlite3_close(m_database);
    }
    BareGpxStore(const BareGpxStore&) = delete;
    BareGpxStore& operator=(const BareGpxStore&) = delete;

    void Write(const pugi::xml_node& gpx) {
        Run("BEGIN");
        for (const pugi::xml_node waypoint : gpx.children("wpt")) {
            const char* name = waypoint.child_value("name");
            sqlite3_bind_text(m_find, 1, name, -1, SQLITE_STATIC);
            const bool known = sqlite3_step(m_find) == SQLITE_ROW;
            sqlite3_reset(m_find);
            if (known) continue;
            sqlite3_bind_text(m_waypoint, 1, name, -1, SQLITE_STATIC);
            Insert(m_waypoint, waypoint, 2);
        }
        for (const pugi::xml_node track : gpx.children("trk")) {
            sqlite3_bind_text(m_track, 1, track.child_value("name"), -1, SQLITE_STATIC);
            Step(m_track);
            const sqlite3_int64 number = sqlite3_last_insert_rowid(m_database);
            for (const pugi::xml_node segment : track.children("trkseg")) {
                for (const pugi::xml_node point : segment.children("trkpt")) {
                    sqlite3_bind_int64(m_point, 1, number);
                    Insert(m_point, point, 2);
                }
            }
        }
        Run("COMMIT");
    }

private:
    /// Binds the place, the elevation and the time from column `first` on.
    void Insert(sqlite3_stmt* statement, const pugi::xml_node& point, int first) {
        sqlite3_bind_double(statement, first, point.attribute("lat").as_double());
        sqlite3_bind_double(statement, first + 1, point.attribute("lon").as_double());
        sqlite3_bind_double(statement, first + 2, point.child("ele").text().as_double());
        sqlite3_bind_text(statement, first + 3, point.child_value("time"), -1, SQLITE_STATIC);
        Step(statement);
    }
    void Step(sqlite3_stmt* statement) {
        bench::Require(sqlite3_step(statement) == SQLITE_DONE, "insert");
        sqlite3_reset(statement);
    }
    void Prepare(const char* sql, sqlite3_stmt*& statement) {
        bench::Require(sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr) == SQLITE_OK,
                       sql);
    }
    void Run(const char* sql) {
        bench::Require(sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    }

    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_find = nullptr;
    sqlite3_stmt* m_waypoint = nullptr;
    sqlite3_stmt* m_track = nullptr;
    sqlite3_stmt* m_point = nullptr;
};

double BareSqliteSeconds(const std::string& gpx) {
    return bench::Median([&] {
        const test::TempFolder folder;
        const Path input = folder.Write("in.gpx", gpx);
        return bench::Seconds([&] {
            pugi::xml_document document;
            bench::Require(static_cast<bool>(document.load_file(input.c_str())), "parse");
            BareGpxStore(folder / "bare.db").Write(document.child("gpx"));
        });
    });
}

bool Run() {
    const std::string large = MakeGpx(kLargeWayPoints, 0);
    const HandheldSend handheld = SendToHandheld(large);
    bench::Require(handheld.calls > 0, "the send made no calls");
    const double floor =
        LocalSendSeconds(large) + bench::Median([&] { return BarePtyRoundTrips(handheld.calls); });
    const bool sends = bench::Report("device-gpx", handheld.seconds, floor, kDeviceLimit);
    const std::string gpx = MakeGpx(kWayPoints, 0);
    const bool local =
        bench::Report("volume-gpx", ExchangeSeconds(gpx, false), BareSqliteSeconds(gpx), 5);
    const bool grows = bench::Report(
        "device-gpx-growth", ExchangeSeconds(MakeGpx(kGrowthWayPoints, kRoutes), true),
        ExchangeSeconds(MakeGpx(kGrowthWayPoints / 10, kRoutes), true), 15);
    return sends && local && grows;
}

}  // namespace
}  // namespace kest::tracklane

int main() { return kest::tracklane::Run() ? 0 : 1; }
