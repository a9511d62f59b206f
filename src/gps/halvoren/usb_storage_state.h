#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// Where a Roventa receiver keeps one kind of data on its drive.
struct StorageKind {
    const char* folder;
    const char* extension;
    const char* defaultFile;
};
inline constexpr StorageKind kPoiStorage{"My POIs", ".upt", "Default POI File.upt"};
inline constexpr StorageKind kRouteStorage{"Routes", ".rte", "Default Route File.rte"};
inline constexpr StorageKind kTrackStorage{"Track Logs", ".log", "Default Track Log.trk"};

/// There is no default track log: that mode reads them all.
enum class UsbImportMode { DefaultFile, OneFile, AllFiles };
enum class UsbExportMode { NewFile, AddToFile, ReplaceFile };

/// The files that the user chose. Each is a full host path, or a name in the folder of its kind.
struct UsbStorageFiles {
    Path poiFile = kPoiStorage.defaultFile;
    Path routeFile = kRouteStorage.defaultFile;
    Path trackFile = kTrackStorage.defaultFile;
    UsbImportMode poiImportMode = UsbImportMode::AllFiles;
    UsbImportMode routeImportMode = UsbImportMode::AllFiles;
    UsbImportMode trackImportMode = UsbImportMode::AllFiles;
    UsbExportMode poiExportMode = UsbExportMode::NewFile;
    UsbExportMode routeExportMode = UsbExportMode::NewFile;
};

/// The Roventa receiver on USB, shared by CGpsUSBLink and the dialogs that choose its files.
struct UsbStorageState : UsbStorageFiles {
    /// Set when the link opens; empty if it found no drive.
    Path driveRoot;
    bool unitPresent = false;
    /// Set by the version query.
    QString unitId;
};

/// The program has one.
UsbStorageState& GetUsbStorage();

/// The names of the files in `folder` that contain `extension` after their first character.
std::vector<std::string> ListDeviceFiles(const Path& folder, std::string_view extension);

}  // namespace kest
