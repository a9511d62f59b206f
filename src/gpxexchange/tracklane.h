#pragma once

// Tracklane moves waypoints, routes, tracks and geocaches between a GPX 1.1 file and the object
// database of a Zephra handheld. Connect once, send and get any number of files, then disconnect.
//
// The process has one connection, used from one thread. Local paths are the host's own bytes;
// every other text is Windows-1252. No exception leaves these functions.

#include <cstdint>

namespace kest::tracklane {

/// Connects and asynchronous starts succeed with kResultOk, finished jobs with kResultDone.
constexpr int32_t kResultOk = 0;
constexpr int32_t kResultConnectFailed = 1;
constexpr int32_t kResultDone = 1;
/// A send that stored everything but the objects that the handheld cannot hold, which
/// GetSkippedBySendGpxToRuzVl counts.
constexpr int32_t kResultDoneWithSkips = 5;
constexpr int32_t kResultJobFailed = 2;
/// A null or empty path, or another job is still running.
constexpr int32_t kResultRefused = 3;
constexpr int32_t kResultNotConnected = 4;

/// Bits of a type mask. A mask of 0 asks for all of them, and for attached media files too.
constexpr int32_t kMaskWayPoints = 0x01;
constexpr int32_t kMaskRoutes = 0x02;
constexpr int32_t kMaskTracks = 0x04;
constexpr int32_t kMaskPointsOfInterest = 0x08;
constexpr int32_t kMaskGeoCaches = 0x10;

/// What a send does with an object whose unique key, such as its name, is taken already.
constexpr int32_t kConflictKeepExisting = 4;
constexpr int32_t kConflictOverwrite = 8;
/// The send fails. Every unknown mode means this.
constexpr int32_t kConflictRefuse = 16;
/// The stored object keeps its values and stands in for the new one.
constexpr int32_t kConflictUseExisting = 32;

/// Called once, on the job's own thread, when the job has ended. `percent` is always 100.
using JobCallback = void (*)(double percent, int32_t result);

extern "C" {

/// Opens the database, and once it is open lets go of the one before; a failed open keeps that.
/// An open that gives no database is a failure, so that a caller's retries go on. `layoutPath` may
/// start with "REMOTE:"
/// to name a file on the handheld. `bufferPoolKb` 0 is the store's default, and the context flag
/// 0x80 creates the volume anew. When the low byte of `remote` is set, the volume is on the
/// handheld at the end of the link. The other texts may be null.
int32_t ConnectRuzVl(const char* volumePath, const char* layoutPath, int32_t bufferPoolKb,
                     int32_t contextFlags, const char* password, int32_t remote,
                     const char* connectArgument, const char* linkName);

/// Asks the handheld on the USB link where its database lies, and opens that as ConnectRuzVl
/// does. A connection that is open stays open until the new one is, so a failure of either step
/// keeps it.
int32_t ConnectRuzVlEx(int32_t bufferPoolKb, int32_t contextFlags, const char* password);

/// Waits for a running job to end and closes the database. kResultOk, or kResultJobFailed when the
/// store could not keep what was written, and then the calling thread's last error
/// (kest::GetLastError) says why; the database is closed either way.
int32_t DisconnectRuzVl();

/// Writes the kinds of object in `typeMask` to a GPX file. Without a callback the job runs on the
/// calling thread and its result is returned; with one it is only started.
int32_t GetGpxFromRuzVl(const char* path, int32_t typeMask, JobCallback callback);

/// Stores everything in a GPX file, whatever `typeMask` says, or nothing at all when the job fails.
/// The callback is treated as above.
int32_t SendGpxToRuzVl(const char* path, int32_t typeMask, int32_t conflictMode,
                       JobCallback callback);

/// How many objects of its file the last finished send left out: waypoints without a name, or
/// whose name an earlier one of the file has, for the handheld knows a waypoint by its name;
/// objects whose position lies outside the world or is no number; and objects whose name the
/// handheld holds already when the conflict mode keeps what it holds. 0 after a send that failed.
int32_t GetSkippedBySendGpxToRuzVl();

/// How many waypoints (geocaches among them), routes and tracks the last finished send stored,
/// through whichever pointers are not null; those that took over a held object of their name by
/// the conflict mode count as stored. 0 each after a send that failed. Returns their sum.
int32_t GetStoredBySendGpxToRuzVl(int32_t* wayPoints, int32_t* routes, int32_t* tracks);

/// For the user, in UTF-8 lines: why the last finished send failed, with the place in the
/// file; or else what it left out, and the routes and tracks that it stored under another name.
/// Empty when it stored every object of its file as the file has it. Copies as much as fits into
/// `buffer` with a terminating zero (nothing when `size` is 0) and returns the whole length.
int32_t GetSendReportRuzVl(char* buffer, int32_t size);

}  // extern "C"
}  // namespace kest::tracklane
