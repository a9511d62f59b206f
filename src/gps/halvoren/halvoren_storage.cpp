/*
 * Moves waypoints, routes and tracks between the document and a receiver that shows up as a
 * removable drive, by reading and writing files of sentences. FindDrive notes the drive in the
 * shared state of GetUsbStorage(), and GetVersion fails until it has done so. A download goes
 * through ForEachFile, which loads one file at a time, and ReadLines, which logs and filters its
 * lines, into one CHalvorenImport that spans the files and keeps the counts. An upload makes a
 * CStorageUpload for the chosen file, opens it to add to or to write anew, and leaves the rest to
 * it.
 */
#include "gps/halvoren/halvoren_storage.h"

#include <string>
#include <vector>

#include "gps/halvoren/halvoren_import.h"
#include "gps/halvoren/storage_file.h"
#include "gps/halvoren/storage_upload.h"
#include "gps/link/gps_host.h"
#include "gps/link/gps_importer.h"
#include "gps/link/traffic_log.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// Relative to the root of the drive. Finding this file is what tells the receiver from other
// removable drives.
constexpr char kUnitFile[] = "USBTRANS/UNIT_ID.DAT";
constexpr std::string_view kIdKey = "ID=";
// Bounds the identifier when no line break follows it.
constexpr size_t kMaxIdSize = 128;

// With `all`, `chosen` is ignored. Otherwise the list has exactly one path, and whether that file
// can be read comes out later, in ForEachFile.
std::vector<Path> FilesToRead(const StorageKind& kind, bool all, const Path& chosen) {
    return all ? FindFiles(kind) : std::vector{StoragePath(kind, chosen)};
}

/// Gives `read` the text of each file for as long as it returns true. False for a file that cannot
/// be read.
bool ForEachFile(const std::vector<Path>& files,
                 const std::function<bool(std::string_view)>& read) {
    // An empty list gives true without a call of `read`, so callers have to judge by the counts of
    // the import whether anything came in.
    for (const Path& file : files) {
        const std::optional<std::string> text = ReadStorageFile(file);
        if (!text) return false;
        // Stopping early is not a failure: after a cancel the result is still true, and the
        // download goes on to report what it took until then.
        if (!read(*text)) break;
    }
    return true;
}

}  // namespace

bool CHalvorenStorage::FindDrive() {
    UsbStorageState& state = GetUsbStorage();
    // An empty root means that no drive was found. It overwrites the earlier one, so a drive that
    // was pulled out is forgotten here.
    state.driveRoot = FindRemovableDriveWith(kUnitFile);
    state.unitPresent = !state.driveRoot.empty();
    return state.unitPresent;
}

bool CHalvorenStorage::GetVersion(QString* version) {
    UsbStorageState& state = GetUsbStorage();
    if (!state.unitPresent) return false;
    const std::optional<std::string> text = ReadTextFile(ResolvePath(state.driveRoot, kUnitFile));
    // A unit file that can no longer be read marks the drive as gone, and further calls fail at
    // once until FindDrive finds it again. A file that is read but lacks the key fails this call
    // and leaves the drive present.
    state.unitPresent = text.has_value();
    const size_t key = text ? text->find(kIdKey) : std::string::npos;
    if (key == std::string::npos) return false;

    // Takes what follows the key and cuts it at the first line break: "ID=12345\r\nX" gives
    // "12345". Without a line break find_first_of returns npos, and the whole piece stays.
    const std::string id = text->substr(key + kIdKey.size(), kMaxIdSize);
    state.unitId = FromCp1252(id.substr(0, id.find_first_of("\r\n")));
    if (version) *version = state.unitId;
    return true;
}

// Gives no fix whichever button is pressed; OK merely opens the instructions first.
std::optional<GpsPoint> CHalvorenStorage::GetFix(bool /*standardSentences*/) {
    if (AskOkCancel(
            "To use this feature with a Halvoren Roventa requires\ninstalling a driver, and "
            "using a different GPS Preference setting.\n\nWould you like instructions on "
            "how to setup the\nHalvoren Roventa to enable this feature?",
            kDefaultCaption)) {
        GetGpsHost().OpenPdfFile(DataFile("PDF\\HalvorenRoventaNMEA.PDF"));
    }
    return std::nullopt;
}

bool CHalvorenStorage::ReadLines(std::string_view text, const QString& what,
                                 const SentenceTags& tags,
                                 const std::function<void(std::string_view)>& take) {
    // Progress is measured in bytes of text, not in lines.
    ScopedProgress progress(QString("Downloading %1 from Halvoren. Please Wait...").arg(what),
                            static_cast<int>(text.size()));
    for (const std::string_view line : SplitLines(text)) {
        // Logged before any test, so the log also shows the closing line and lines with other
        // tags.
        m_log.LogReceived(AsBytes(line));
        progress.Step(static_cast<int>(line.size()));
        // Tested before the cancel check, so a text that has reached its closing line counts as
        // read to the end. What follows that line is ignored.
        if (EndsData(line)) break;
        if (CheckCancel()) return false;
        // Lines with other tags are passed over without an error, which lets DownloadRoutes read
        // one text twice with different tags.
        if (tags.Match(line)) take(line);
    }
    return true;
}

bool CHalvorenStorage::ReadWaypoints(std::string_view text, CHalvorenImport& import) {
    // Also the first pass over a route file. The count in the status message covers the files read
    // so far, as the import outlives each of them.
    const bool goOn = ReadLines(text, "waypoints", kWaypointTags,
                                [&](std::string_view line) { import.TakeWaypoint(line); });
    SetStatusMessage(QString("Downloaded %1 waypoints").arg(import.GetReceived()));
    return goOn;
}

bool CHalvorenStorage::DownloadWaypoints(QString* result, bool nad83) {
    const StatusScope scope(DownloadingFromHalvoren("waypoints"));
    const UsbStorageState& state = GetUsbStorage();
    const auto files =
        FilesToRead(kPoiStorage, state.poiImportMode == UsbImportMode::AllFiles, state.poiFile);
    CHalvorenImport import(nad83, {}, &m_readWaypointPlaces);
    // A file that cannot be read leaves `result` untouched, even if files before it were read.
    if (!ForEachFile(files, [&](std::string_view text) { return ReadWaypoints(text, import); })) {
        return false;
    }
    if (result) {
        *result = WaypointsImportedLine(import.GetImported(), import.GetReceived()) +
                  WaypointsAddedLine(import.GetImporter(), import.GetImported());
    }
    // The result text may be set and the return still false, when waypoints were received but none
    // was imported.
    return import.GetImported() > 0;
}

bool CHalvorenStorage::DownloadRoutes(QString* result, bool /*haveWaypoints*/, bool nad83) {
    const StatusScope scope(DownloadingFromHalvoren("routes"));
    const UsbStorageState& state = GetUsbStorage();
    const auto files = FilesToRead(kRouteStorage, state.routeImportMode == UsbImportMode::AllFiles,
                                   state.routeFile);
    CHalvorenImport import(nad83, {}, &m_readWaypointPlaces);
    // Runs once for each file, in two passes over the same text: first its waypoints, then the
    // routes that refer to them.
    const auto readRoutes = [&](std::string_view text) {
        SetStatusMessage(DownloadingFromHalvoren("route points"));
        // The counter runs on across files, so a file's own share shows only against the value
        // before it.
        const int importedBefore = import.GetImported();
        // A cancel in the waypoint pass skips the route pass. The steps below run all the same, so
        // routes collected before a cancel are still created.
        const bool goOn = ReadWaypoints(text, import) &&
                          ReadLines(text, "routes", kRouteTags, [&](std::string_view line) {
                              import.CollectRoute(line, RouteForm::Storage);
                          });
        // If the count was 12 before this file and is 12 after it, the file brought no waypoints
        // of its own, and the routes collected from it are dropped.
        if (import.GetImported() == importedBefore) import.DropRoutes();
        SetStatusMessage("Creating a route in KEST!. Please wait...");
        import.CreateRoutes();
        SetStatusMessage(QString("Downloaded %1 routes").arg(import.GetCreatedRoutes()));
        return goOn;
    };
    if (!ForEachFile(files, readRoutes)) return false;
    import.ReportRoutes(result);
    // Unlike DownloadWaypoints, this succeeds even if no route was created.
    return true;
}

bool CHalvorenStorage::DownloadTracks(QString* result, TrackChoice choice, bool nad83) {
    const StatusScope scope(DownloadingFromHalvoren("tracks"));
    const UsbStorageState& state = GetUsbStorage();
    // Every mode but OneFile reads all track files, whereas waypoints and routes do so for
    // AllFiles alone.
    const auto files = FilesToRead(kTrackStorage, state.trackImportMode != UsbImportMode::OneFile,
                                   state.trackFile);
    CHalvorenImport import(nad83, choice, &m_readWaypointPlaces);
    // The track is broken after each file, also after a cancel, so that the points of the next
    // file do not continue it.
    const auto readTracks = [&](std::string_view text) {
        const bool goOn = ReadLines(text, "tracks", kTrackTags,
                                    [&](std::string_view line) { import.TakeTrackPoint(line); });
        SetStatusMessage(
            QString("Downloaded %1 Track points from Halvoren").arg(import.GetReceived()));
        import.BreakTrack();
        return goOn;
    };
    if (!ForEachFile(files, readTracks)) return false;
    AppendResult(result, TrackPointsImportedLine(import.GetImported(), import.GetReceived()) +
                             TracksHeldLine(import.GetImporter()) +
                             UndrawnTrackPointsLine(import.GetImporter()));
    return true;
}

bool CHalvorenStorage::UploadWaypoints(bool selectedOnly, QString* result, bool nad83) {
    const UsbStorageState& state = GetUsbStorage();
    // Exports go to the one chosen file, whatever the import mode is. If it does not open, nothing
    // is uploaded.
    CStorageUpload upload(StoragePath(kPoiStorage, state.poiFile), m_log, nad83);
    return upload.Open(state.poiExportMode == UsbExportMode::AddToFile) &&
           upload.UploadWaypoints(selectedOnly, result);
}

std::optional<HeldRoutePlaces> CHalvorenStorage::ReadHeldRoutePlaces(bool nad83) {
    const UsbStorageState& state = GetUsbStorage();
    // An empty value rather than nullopt: a file to be written anew is known to hold no places.
    if (state.routeExportMode != UsbExportMode::AddToFile) return HeldRoutePlaces{};
    return CStorageUpload(StoragePath(kRouteStorage, state.routeFile), m_log, nad83)
        .ReadRoutePlaces();
}

bool CHalvorenStorage::UploadRoutes(bool activeOnly, QString* result, bool waypointsUploaded,
                                    bool nad83) {
    const UsbStorageState& state = GetUsbStorage();
    CStorageUpload upload(StoragePath(kRouteStorage, state.routeFile), m_log, nad83);
    // The literal true asks for the waypoints of each route as well, since DownloadRoutes reads
    // them from the same file.
    return upload.Open(state.routeExportMode == UsbExportMode::AddToFile) &&
           upload.UploadRoutes(activeOnly, result, true, waypointsUploaded);
}

}  // namespace kest
