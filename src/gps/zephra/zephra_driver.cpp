/*
 * Sends and fetches GPX data, converts quads to raster maps and transfers those maps, through
 * functions that GetZephraLibraries supplies. GPX calls go through RunGpxJob, which connects, runs
 * one job and disconnects. Map work is split up: ZephraConnect comes before the space check and
 * the transfer, and ZephraDisconnect ends it, while the conversion needs no connection. Error
 * text, send outcome, progress and the quad being converted are process-wide variables, which the
 * library callbacks also use, so calls must not overlap.
 */
#include "gps/zephra/zephra_driver.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "core/vlx_tracer.h"
#include "gps/zephra/zephra_libraries.h"
#include "mapdata/exported_quad_reader.h"
#include "platform/base/clock.h"
#include "platform/base/last_error.h"
#include "platform/base/scope_guard.h"
#include "platform/base/text_encoding.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"

namespace kest {
namespace {

using namespace deployer;
using namespace tracklane;

// Four tries have three pauses between them, so the waiting adds at most 300 ms to the time that
// the calls take.
constexpr int kConnectTries = 4;
constexpr Milliseconds kBetweenTries(100);
// Lies below any real percentage, so it can share a variable with the percentage shown.
constexpr int kNoProgress = -1;

// The libraries' callbacks carry no context, so this is the process's.
QString lastError;
ZephraSendOutcome sendOutcome;
// Set only while ImportKSQ runs. The tile callbacks read through it, and a value other than null
// also marks a conversion as under way.
const CExportedQuadReader* quadBeingConverted = nullptr;
// The percentage already passed on to the display, or kNoProgress when nothing is to be shown. It
// outlives the conversion because the transfer after it looks at it.
int percentShown = kNoProgress;

void Trace(const char* format, auto... arguments) {
    static VlxTracer tracer;
    tracer.Trace(0, format, arguments...);
}

// Records the text and returns the code, so that a failing function can do both in one return
// statement.
int Fail(const QString& text, int result = -1) {
    lastError = text;
    return result;
}

/// Null, with the reason as the last error, when the libraries cannot be loaded.
const ZephraLibraries* Libraries() {
    QString problem;
    const ZephraLibraries* libraries = GetZephraLibraries(problem);
    if (!libraries) lastError = problem;
    return libraries;
}

// Returns at the first status of 0 and does not sleep after the last try. A success that follows a
// failed try leaves the complaint in lastError, so that text means something only after a failure.
bool ConnectWithRetries(const std::function<int()>& connect, const char* traceFormat,
                        const char* complaint) {
    for (int attempt = 1;; ++attempt) {
        const int status = connect();
        if (status == 0) return true;
        Trace(traceFormat, status);
        lastError = complaint;
        if (attempt == kConnectTries) return false;
        SleepFor(kBetweenTries);
    }
}

/// What the last send said of its file.
QString TakeSendReport(const ZephraLibraries& zephra) {
    // The first call, without a buffer, asks for the length, and a negative answer counts as an
    // empty report. The second passes size() + 1 because the string's storage also has room for
    // the terminating null.
    std::string report(static_cast<size_t>(std::max(zephra.GetSendReportRuzVl(nullptr, 0), 0)),
                       '\0');
    zephra.GetSendReportRuzVl(report.data(), static_cast<int32_t>(report.size() + 1));
    return QString::fromStdString(report);
}

ZephraSendOutcome TakeSendOutcome(const ZephraLibraries& zephra) {
    int32_t waypoints = 0;
    int32_t routes = 0;
    int32_t tracks = 0;
    zephra.GetStoredBySendGpxToRuzVl(&waypoints, &routes, &tracks);
    return {waypoints, routes, tracks, zephra.GetSkippedBySendGpxToRuzVl(), TakeSendReport(zephra)};
}

/// Runs `job` on the handheld's database. The three names are for the trace. A job that `stores`
/// fails when the handheld cannot keep what it wrote, which only the disconnect tells.
int RunGpxJob(const std::string& caller, const char* purpose, const char* jobName,
              const QString& complaint, bool stores,
              const std::function<int(const ZephraLibraries&)>& job) {
    const ZephraLibraries* zephra = Libraries();
    if (!zephra) return -1;
    const char* name = caller.c_str();
    // Cleared before connecting, so a failed connection does not leave the counts of an earlier
    // send. An import clears them too, so read the outcome of a send before starting one.
    sendOutcome = {};
    Trace("%s() -> about to connect\n", name);
    if (!ConnectWithRetries([zephra] { return zephra->ConnectRuzVlEx(0, 0, nullptr); },
                            (caller + "() -> connection failed with result = %d\n").c_str(),
                            "Unable to open direct connection to Zephra")) {
        return -1;
    }
    Trace("%s() -> connected - about to %s RUZ\n", name, purpose);
    const int result = job(*zephra);
    // Taken even when the job failed, since the report may hold the reason that the error text
    // quotes below.
    if (stores) sendOutcome = TakeSendOutcome(*zephra);
    Trace("%s() -> %s returned %d - about to disconnect\n", name, jobName, result);
    const bool closed = zephra->DisconnectRuzVl() == kResultOk;
    // Read straight after the disconnect, before Trace or any other call can replace the system's
    // error code.
    const uint32_t reason = GetLastError();
    if (!closed) Trace("%s() -> the database did not close cleanly: error %u\n", name, reason);
    Trace("%s() -> disconnected\n", name);
    // Such a send stored everything but what its report names.
    if (result == kResultDoneWithSkips) {
        Trace("%s() -> %d objects of the file were left out\n", name, sendOutcome.leftOut);
    } else if (result != kResultDone) {
        // Keeps the notes for the message while emptying the outcome, so a refused send reports no
        // stored objects. The result goes into %1 before the reason is appended, so a percent sign
        // in the handheld's text is not taken for a placeholder.
        const QString reason = std::exchange(sendOutcome, {}).notes;
        return Fail(complaint.arg(result) +
                        (reason.isEmpty() ? "" : "\n\nThe Zephra gave this reason:\n" + reason),
                    -2);
    }
    // Only a storing job fails here. For an import, a database that did not close cleanly is
    // merely traced.
    if (stores && !closed) {
        sendOutcome = {};
        return Fail("What was sent to the Zephra could not be saved on it.\n\n" +
                        QString::fromStdString(ErrorText(reason)),
                    -2);
    }
    lastError.clear();
    return 0;
}

// The display takes steps, not totals, so only the difference is sent: going from 20 to 35 steps
// by 15. Repeated or falling percentages are dropped, which keeps the sum of one pass at 100 or
// less as long as percent does not exceed 100.
void ShowProgress(int percent) {
    StatusDisplay* display = StatusDisplay::Newest();
    if (!display || percentShown == kNoProgress || percent <= percentShown) return;
    display->StepProgress(percent - std::exchange(percentShown, percent));
}

bool StatusCallback(uint32_t reason, uint32_t status, uint32_t total, uint32_t sent) {
    Trace(
        "Zephra - StatusCallback() -> dwReason = %d, dwStatus = %d, dwTotal = %d, dwTransferred = "
        "%d\n",
        reason, status, total, sent);
    // A total of 0 would divide by zero. The product is formed in 64 bits because sent * 100
    // overflows 32 bits from about 43 MB on.
    if (total > 0) ShowProgress(static_cast<int>(uint64_t{sent} * 100 / total));
    return reason == kTransferFailed;
}

int ConversionProgressCallback(double percent, int /*state*/) {
    ShowProgress(static_cast<int>(percent));
    return 1;
}

// Describes one zoom level to the converter, and returns 0 for an index outside the levels: with
// three levels, 0 to 2 succeed and 3 does not. The header is filled by position, east before
// north, south and west, rows before columns and height before width, so the order must match
// RmpLevelHeader.
int GetLevelHeader(int index, RmpLevelHeader* header) {
    if (!header || index < 0 || index >= std::ssize(quadBeingConverted->GetLevels())) return 0;
    const QuadLevel& level = quadBeingConverted->GetLevels()[index];
    const QuadLayer& tiles = level.tiles;
    *header = {level.east, level.north,   level.south,      level.west,     {},
               tiles.rows, tiles.columns, tiles.tileHeight, tiles.tileWidth};
    SetFieldText(header->levelName, ToCp1252(tiles.format));
    Trace("GetLevelHeader(%d) - %d x %d [%d x %d]\n", index, tiles.columns, tiles.rows,
          tiles.tileHeight, tiles.tileWidth);
    Trace("    bounds = %.5f, %.5f, %.5f, %.5f\n", level.west, level.north, level.east,
          level.south);
    return 1;
}

// Gives 0 both for a null pointer and for a tile without data. In the second case the size has
// still been written.
int TileSizeCallback(int level, int column, int row, int* size) {
    return size && (*size = quadBeingConverted->GetTileSize(level, column, row)) > 0;
}

int TileDataCallback(int level, int column, int row, void* buffer) {
    // The callback is not told how large the buffer is, so it must hold at least the size that
    // TileSizeCallback gave for the same tile.
    const size_t size = quadBeingConverted->GetTileSize(level, column, row);
    return buffer &&
           quadBeingConverted->ReadTile(level, column, row, {static_cast<uint8_t*>(buffer), size});
}

}  // namespace

QString ZephraGetLastError() { return lastError; }

ZephraSendOutcome ZephraGetSendOutcome() { return sendOutcome; }

int ZephraExportGPX(const Path& file) {
    return RunGpxJob(
        "ZephraExportGPX", "send GPX to", "SendGpxToRuzVl",
        "Export to Zephra failed with code %1.\n\nPlease make sure there is free space on the "
        "Zephra by deleting old waypoints, routes, or tracks and then try again.",
        true, [&](const ZephraLibraries& zephra) {
            return zephra.SendGpxToRuzVl(file.c_str(), 0, kConflictKeepExisting, nullptr);
        });
}

int ZephraImportGPX(const Path& file, bool waypoints, bool routes, bool tracks) {
    // The handheld writes a waypoint that a route holds only as that route's point.
    const int32_t mask =
        (waypoints ? kMaskWayPoints | kMaskPointsOfInterest | kMaskGeoCaches | kMaskRoutes : 0) |
        (routes ? kMaskRoutes : 0) | (tracks ? kMaskTracks : 0);
    // Refused before any connection is made. Asking for tracks alone sets only kMaskTracks, while
    // waypoints alone also sets kMaskRoutes.
    if (mask == 0) return Fail("Nothing to import");
    return RunGpxJob(
        "ZephraImportGPX", "get GPX from", "GetGpxFromRuzVl",
        "Import from Zephra failed with code %1. Please check the connection and try again.", false,
        [&](const ZephraLibraries& zephra) {
            return zephra.GetGpxFromRuzVl(file.c_str(), mask, nullptr);
        });
}

int ZephraExportKSQ(const Path& quad, const Path& container, bool showProgress, const char* product,
                    const char* vendor) {
    // Must come before percentShown is changed, or a refused second call would disturb the
    // progress of the running one.
    if (quadBeingConverted) return Fail("Multiple simultaneous exports not allowed");
    const ZephraLibraries* zephra = Libraries();
    if (!zephra) return -1;
    percentShown = showProgress ? 0 : kNoProgress;

    CExportedQuadReader reader;
    // The steps build on each other: open, header, index. Each has its own code, and all come
    // before quadBeingConverted is set, so failing here leaves no conversion marked as running.
    if (!reader.Open(FromPath(quad))) return Fail("Failed to open exported map file", -2);
    if (!reader.ReadHeader()) return Fail("Failed to read from exported map file", -3);
    if (!reader.ReadIndex()) return Fail("Failed to read index from exported map file", -4);

    RmpLevelInfo info{static_cast<int32_t>(reader.GetLevels().size()),
                      static_cast<int32_t>(reader.GetTileCount())};
    // A path exactly as long as the field is refused too, since it would leave no room for the
    // terminating null.
    if (container.native().size() >= sizeof info.outputPath)
        return Fail("The path is too long: " + FromPath(container));
    SetFieldText(info.mapName, ToCp1252(reader.GetMapName()));
    SetFieldText(info.outputPath, container.native());
    Trace("ZephraExportKSQ\n  %s -> \n  %s\n", quad.c_str(), info.outputPath);
    Trace("       Levels = %d    Images = %d\n", info.levelCount, info.tileCount);

    // Publishes the local reader to the callbacks, which get no context argument. It is declared
    // after the reader and so is destroyed first.
    const ScopedValue busy(quadBeingConverted, &reader);
    const int result = zephra->ImportKSQ(&info, GetLevelHeader, TileSizeCallback, TileDataCallback,
                                         ConversionProgressCallback, product, vendor);
    Trace("ImportKSQ() -> %d\n", result);
    lastError.clear();
    return result == kRmpOk ? 0 : -1;
}

int ZephraConnect() {
    const ZephraLibraries* zephra = Libraries();
    if (!zephra) return -1;
    Trace("ZephraConnect() -> about to connect\n");
    const bool connected = ConnectWithRetries(
        zephra->hlvOpenConnection, "hlvOpenConnection() -> connection failed with dwStatus = %d\n",
        "Unable to open connection to Zephra");
    return connected ? 0 : -1;
}

// Returns KiB, or -1 on failure, in which case existingBytes is left untouched. With an empty name
// it counts the free space alone.
int64_t ZephraCheckSpace(const Path& name, uint32_t* existingBytes) {
    const ZephraLibraries* zephra = Libraries();
    if (!zephra) return -1;
    Trace("ZephraCheckSpace() -> about to check avail bytes\n");
    uint32_t available = 0;
    if (zephra->hlvGetAvailableSpace(&available) != kDeployOk) {
        return Fail(
            "Unable to determine available space on Zephra. Please check the connection and SD "
            "card memory and make sure that Trailhaven software is not currently running.");
    }
    Trace("ZephraCheckSpace() -> %d bytes avail\n", available);

    uint32_t existing = 0;
    if (!name.empty()) {
        Trace("ZephraCheckSpace() -> about to check size of existing RMP\n");
        const DeployResult found = zephra->hlvIsRmpExist(name.c_str(), &existing);
        if (found == kDeployOk) {
            Trace("ZephraCheckSpace() -> %s file takes %d bytes\n", name.c_str(), existing);
        } else if (found == kDeployFileNotFound) {
            // A missing file is a normal answer, not an error, and adds nothing to the space.
            existing = 0;
            Trace("ZephraCheckSpace() -> %s file not found\n", name.c_str());
        } else {
            return Fail("Unable to read current map list from Zephra");
        }
    }
    if (existingBytes) *existingBytes = existing;
    // Replacing a map frees its old space, so both count: 1,048,576 free and 524,288 existing give
    // 1536. The sum is 64-bit, since two 32-bit sizes can exceed 32 bits.
    return (int64_t{available} + existing) / 1024;
}

int ZephraTransferRmp(const Path& container) {
    const ZephraLibraries* zephra = Libraries();
    if (!zephra) return -1;
    Trace("ZephraTransferRmp() -> about to transfer %s\n", container.c_str());
    // Starts a second pass from 0 if the conversion showed progress, so 100 becomes 0, but leaves
    // kNoProgress at -1.
    percentShown = std::min(percentShown, 0);
    if (zephra->hlvTransferFile(container.c_str(), 1, 1, StatusCallback) != kDeployOk)
        return Fail("Unable to transfer map to device");
    Trace("ZephraTransferRmp() -> transfer complete\n");
    return 0;
}

// Returns nothing, so a failed close shows only in the trace and in lastError.
void ZephraDisconnect() {
    const ZephraLibraries* zephra = Libraries();
    if (!zephra) return;
    Trace("ZephraDisconnect() -> about to disconnect\n");
    if (zephra->hlvCloseConnection() == kDeployOk)
        return Trace("ZephraDisconnect() -> disconnect complete\n");
    Trace("ZephraDisconnect() -> disconnect failed!\n");
    lastError = "Unable to disconnect from device";
}

}  // namespace kest
