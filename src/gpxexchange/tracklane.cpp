/*
 * Turns the library's exported C functions into calls on one hlvCVlContext that the whole process
 * shares. A connect call converts its texts to UTF-16 and hands them over as OpenParameters; a
 * transfer call packs its arguments into a Job. Both go through ResultOr, which replaces an
 * exception by the failure code of that call. The functions for counts and the report then read
 * what the same context holds about a send.
 */
#include "gpxexchange/tracklane.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "gpxexchange/device_database.h"
#include "gpxexchange/vl_context.h"
#include "platform/base/scope_guard.h"

namespace kest::tracklane {
namespace {

// Built at the first call. Connect calls this before it makes its guard, so at exit the guard is
// destroyed first and still finds the context alive when it disconnects.
hlvCVlContext& TheContext() {
    static hlvCVlContext context;
    return context;
}

/// Runs the body of an exported function.
template <class Body>
int32_t ResultOr(int32_t failure, Body body) noexcept {
    // Everything is caught because the function is noexcept: an exception that got out would end
    // the process.
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

int32_t Connect(const OpenParameters& parameters) {
    const int32_t result = TheContext().Connect(parameters);
    // The guard is made at the first successful connect only. Later ones find the static in place,
    // so a single disconnect runs at exit however often the caller connected.
    if (result == kResultOk) {
        // Statics end in reverse order, so this one goes before those that opening has just made
        // in the libraries below.
        static const ScopeGuard disconnectAtExit(&DisconnectRuzVl);
    }
    return result;
}

int32_t StartJob(Job::Kind kind, const char* path, int32_t typeMask, int32_t conflictMode,
                 JobCallback callback) {
    if (!path) return kResultRefused;
    return ResultOr(kResultJobFailed, [&] {
        return TheContext().StartJob({kind, path, typeMask, conflictMode, callback});
    });
}

hlvstring_t OptionalText(const char* text) { return Widen(text ? text : ""); }

// A path on the handheld is Windows-1252 text, while a local one is in the host's own encoding, so
// the side decides the conversion.
hlvstring_t PathText(std::string_view path, bool onHandheld) {
    return onHandheld ? Widen(path) : hlvstring_t(HostNameToUtf16(path));
}

}  // namespace

int32_t ConnectRuzVl(const char* volumePath, const char* layoutPath, int32_t bufferPoolKb,
                     int32_t contextFlags, const char* password, int32_t remote,
                     const char* connectArgument, const char* linkName) {
    // Tested before the string views below are built, as a view made from a null pointer is
    // undefined behaviour.
    if (!volumePath || !layoutPath) return kResultRefused;
    return ResultOr(kResultConnectFailed, [&] {
        // Only the low byte counts: 0x100 means local and 0x101 remote.
        const bool isRemote = (remote & 0xFF) != 0;
        // The layout path is judged by its own prefix and not by `remote`, so volume and layout
        // may lie on different sides.
        return Connect({.volumePath = PathText(volumePath, isRemote),
                        .layoutPath = PathText(
                            layoutPath, std::string_view(layoutPath).starts_with(kRemotePrefix)),
                        .bufferPoolKb = bufferPoolKb,
                        .contextFlags = contextFlags,
                        .password = OptionalText(password),
                        .remote = isRemote,
                        .connectArgument = OptionalText(connectArgument),
                        .linkName = OptionalText(linkName)});
    });
}

int32_t ConnectRuzVlEx(int32_t bufferPoolKb, int32_t contextFlags, const char* password) {
    return ResultOr(kResultConnectFailed, [&] {
        const std::optional<DeviceDatabasePaths> paths = QueryDeviceDatabasePaths();
        // Returns before the context is touched, so a connection that is already open stays as it
        // is.
        if (!paths) return kResultConnectFailed;
        return Connect({.volumePath = paths->volume.c_str(),
                        .layoutPath = paths->layout.c_str(),
                        .bufferPoolKb = bufferPoolKb,
                        .contextFlags = contextFlags,
                        .password = OptionalText(password),
                        .remote = true,
                        .connectArgument = u"",
                        .linkName = Widen(kDeviceLinkName)});
    });
}

int32_t DisconnectRuzVl() {
    return ResultOr(kResultJobFailed, [] { return TheContext().Disconnect(); });
}

// A get has no conflict mode to choose, so the Job's field is filled with kConflictRefuse.
int32_t GetGpxFromRuzVl(const char* path, int32_t typeMask, JobCallback callback) {
    return StartJob(Job::Kind::Get, path, typeMask, kConflictRefuse, callback);
}

int32_t SendGpxToRuzVl(const char* path, int32_t typeMask, int32_t conflictMode,
                       JobCallback callback) {
    return StartJob(Job::Kind::Send, path, typeMask, conflictMode, callback);
}

int32_t GetSkippedBySendGpxToRuzVl() { return TheContext().GetSkipped(); }

int32_t GetStoredBySendGpxToRuzVl(int32_t* wayPoints, int32_t* routes, int32_t* tracks) {
    // One copy serves the three outputs and the sum, so they agree with each other.
    const StoredCounts stored = TheContext().GetStored();
    // The first entry names std::pair and thereby fixes the element type for the two braced ones.
    for (const auto& [out, count] : {std::pair(wayPoints, stored.wayPoints),
                                     {routes, stored.routes},
                                     {tracks, stored.tracks}}) {
        if (out) *out = count;
    }
    return stored.wayPoints + stored.routes + stored.tracks;
}

int32_t GetSendReportRuzVl(char* buffer, int32_t size) {
    const std::string report = TheContext().GetReport();
    if (buffer && size > 0) {
        // One byte is kept for the zero. With a size of 4 and the report "abcdef", 3 bytes are
        // copied, the zero goes to index 3 and 6 is returned. A result not below `size` thus means
        // the text was cut, and a null buffer just asks for the length.
        const size_t copied = std::min(report.size(), static_cast<size_t>(size) - 1);
        std::copy_n(report.data(), copied, buffer);
        buffer[copied] = '\0';
    }
    return static_cast<int32_t>(report.size());
}

}  // namespace kest::tracklane
