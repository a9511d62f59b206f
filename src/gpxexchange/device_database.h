#pragma once

#include <optional>
#include <string>

namespace kest::tracklane {

inline constexpr char kDeviceLinkName[] = "USBMUD";
/// In front of a layout path that names a file on the handheld.
inline constexpr char kRemotePrefix[] = "REMOTE:";

struct DeviceDatabasePaths {
    std::u16string volume;
    std::u16string layout;
};

/// Asks the handheld where its database lies, on a connection of its own. What it learns, or why it
/// cannot, goes to the standard output.
std::optional<DeviceDatabasePaths> QueryDeviceDatabasePaths();

}  // namespace kest::tracklane
