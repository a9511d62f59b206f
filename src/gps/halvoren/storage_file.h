#pragma once

// The text files on the drive of a Roventa receiver.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gps/halvoren/usb_storage_state.h"

namespace kest {

/// The host path for one of the files in UsbStorageFiles. Empty when that needs a drive and there
/// is none.
Path StoragePath(const StorageKind& kind, const Path& file);
/// All files of that kind on the drive.
std::vector<Path> FindFiles(const StorageKind& kind);

/// Tells the user the last error.
void WarnAboutFile(const Path& file);
/// Warns on failure, if `warn`.
std::optional<std::string> ReadStorageFile(const Path& file, bool warn = true);
/// The lines of a file, each with its line end if it has one.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace kest
