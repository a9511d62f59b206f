#pragma once

// The three libraries that talk to a Zephra handheld, behind one convention: a negative result is
// a failure, and ZephraGetLastError then has the text for the user. For the UI thread only.

#include <QString>
#include <cstdint>

#include "platform/base/types.h"

namespace kest {

/// Begins with "Unable to open" when no handheld answered. After a send that the handheld
/// refused, it gives the handheld's reason too.
QString ZephraGetLastError();
/// What a send that succeeded did with the objects of its file.
struct ZephraSendOutcome {
    // Stored on the handheld, under the file's name or another.
    int waypoints = 0;
    int routes = 0;
    int tracks = 0;
    /// Objects of the file that the handheld did not store, such as those it holds already.
    int leftOut = 0;
    /// What it did otherwise than store every object of its file as the file has it, a line each,
    /// with names as the handheld holds them; empty when it did not.
    QString notes;
};
/// Of the last send; all empty after one that failed.
ZephraSendOutcome ZephraGetSendOutcome();

// Each of these connects for its own duration.
/// Objects that are on the handheld already stay as they are. Fails too when the handheld cannot
/// keep what it was sent, and the error text then says why.
int ZephraExportGPX(const Path& file);
/// With `waypoints` the file has the routes too, which alone give the waypoints that they hold.
int ZephraImportGPX(const Path& file, bool waypoints, bool routes, bool tracks);

/// Turns a compiled quad into the raster map `container`. When that fails the error text is empty.
/// With `showProgress`, this and the transfer after it each take 100 steps of the progress band.
int ZephraExportKSQ(const Path& quad, const Path& container, bool showProgress, const char* product,
                    const char* vendor);

// The connection for maps.
int ZephraConnect();
/// The KiB that a map of this file name may take, counting what one of that name takes now.
int64_t ZephraCheckSpace(const Path& name, uint32_t* existingBytes);
int ZephraTransferRmp(const Path& container);
void ZephraDisconnect();

}  // namespace kest
