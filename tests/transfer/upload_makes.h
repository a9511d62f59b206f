#pragma once

// The makes of receiver as the upload cases meet them. An adapter hides how one of its make is
// plugged in, what it shows of its own around a transfer and how what it holds is read, so that
// one case runs on every make that has its behaviour.

#include <memory>

#include <QStringList>

#include "support/gps/attached_receiver.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"
#include "transfer/document_transfer.h"

namespace kest::test {

/// What the adapters use of the case around them.
struct UploadBench {
    ScriptedPrompts& prompts;
    TempSettings& settings;
    /// Where a make that shows as a drive keeps its files.
    Path drive;
};

class UploadMake {
public:
    virtual ~UploadMake() = default;

    /// Plugs in one that holds `data`, and chooses it; after the case's settings and preferences.
    virtual void Plug(const ReceiverData& data) = 0;
    /// The names of the waypoints that it holds, in its order, once it has taken what came.
    virtual QStringList WaypointNames() = 0;
    /// The same of its routes.
    virtual QStringList RouteNames() = 0;
    /// Expects what it shows before a read goes: the files of a drive to read.
    virtual void ExpectRead() {}
    /// Expects what it shows before an upload of `scope` goes: the files of a drive to write, the
    /// first slot of an Eagle (taken as proposed; `firstSlot`, where given, is what it proposes),
    /// whether a Suunto that holds routes is to delete them (no).
    virtual void ExpectUpload(ExportScope /*scope*/, const QString& /*firstSlot*/ = {}) {}
    /// Expects the number question of each of `routes` that an upload sends, taken as proposed,
    /// where the make numbers its routes.
    virtual void ExpectRouteNumbers(int /*routes*/) {}
    /// The receiver at the end of the cable, for a make on one.
    virtual SimulatedReceiver* Cable() { return nullptr; }
};

/// One make in a table of cases: its name, as the cases' names give it, and its adapter.
struct UploadMakeRow {
    const char* name;
    std::unique_ptr<UploadMake> (*adapter)(const UploadBench& bench);
};

inline void PrintTo(const UploadMakeRow& row, std::ostream* out) { *out << row.name; }

extern const UploadMakeRow kGarminSerialMake;
extern const UploadMakeRow kGarminUsbMake;
extern const UploadMakeRow kHalvorenMake;
extern const UploadMakeRow kEagleMake;
extern const UploadMakeRow kSuuntoMake;
/// A Halvoren that shows as a drive.
extern const UploadMakeRow kRoventaMake;

/// The names of the waypoints that a Roventa's POI file holds, as they stand in it.
QStringList PoiFileNames(const Path& drive);

}  // namespace kest::test
