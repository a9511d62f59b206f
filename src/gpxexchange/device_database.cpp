/*
 * Connects to the handheld, asks it for the database folder and then for two names in its
 * registry, and joins them into the full paths of the volume and the layout. Each question is
 * asked only when the one before was answered, and one failure leaves the whole result empty.
 */
#include "gpxexchange/device_database.h"

#include <algorithm>
#include "core/vlx_tracer.h"
#include "devlink/farcall/remote_api.h"
#include "gpxexchange/text.h"
#include "platform/base/scope_guard.h"

namespace kest::tracklane {
namespace {

constexpr int32_t kDatabaseFolder = 0x7001;
constexpr uint32_t kDatabaseKey = 0x88000000;
constexpr uint32_t kFolderCapacity = 260;
constexpr uint32_t kNameBytes = 256;

// What the handheld answered goes to a trace viewer, if one runs: a library keeps the program's
// standard output to itself.
void Trace(const char* format, auto... arguments) {
    // Made on first use and then kept; as a static in a template, there is one for each
    // combination of argument types.
    static VlxTracer tracer;
    tracer.Trace(0, format, arguments...);
}

std::optional<std::u16string> QueryFolder(farcall::hlvCRemoteAPI& handheld) {
    char16_t folder[kFolderCapacity] = {};
    if (handheld.GetSpecialFolderPath(kDatabaseFolder, kFolderCapacity, folder) != 0)
        return std::u16string(FieldText(folder));
    Trace("Can't receive path to remote RUZ database, error:%d\n", handheld.GetLastError());
    return std::nullopt;
}

std::optional<std::u16string> QueryName(farcall::hlvCRemoteAPI& handheld, const char* valueName) {
    uint8_t data[kNameBytes] = {};
    uint32_t type = 0;
    uint32_t size = kNameBytes;
    if (handheld.RegQueryValueExW(kDatabaseKey, Widen(valueName), &type, data, &size) != 0) {
        Trace("Can't receive %s for remote RUZ database, error:%d\n", valueName,
              handheld.GetLastError());
        return std::nullopt;
    }
    // The call gets size by address and may change it, so it is capped at the buffer's 256 bytes
    // before the data is read.
    const std::u16string name = TextFromBytes(data, std::min(size, kNameBytes));
    Trace("%s: %s\n", valueName, Utf16ToUtf8(name).c_str());
    return name;
}

}  // namespace

std::optional<DeviceDatabasePaths> QueryDeviceDatabasePaths() {
    farcall::hlvCRemoteAPI handheld;
    int32_t status = 0;
    const bool opened = handheld.OpenConnection(kDeviceLinkName, &status) != 0;
    // Declared after handheld, the guard runs before that is destroyed, on each return below, even
    // when the link did not open.
    const ScopeGuard close([&] { handheld.CloseConnection(); });
    if (!opened || status != 0) {
        Trace("Can't open the link to the device, status:%d, error:%d\n", status,
              handheld.GetLastError());
        return std::nullopt;
    }

    const auto folder = QueryFolder(handheld);
    const auto schema = folder ? QueryName(handheld, "SchemaName") : std::nullopt;
    const auto volume = schema ? QueryName(handheld, "VolumeName") : std::nullopt;
    // A missing folder or schema leaves volume empty as well, so this one test covers all three.
    if (!volume) return std::nullopt;
    return DeviceDatabasePaths{*folder + u'\\' + *volume,
                               Cp1252ToUtf16(kRemotePrefix) + *folder + u'\\' + *schema};
}

}  // namespace kest::tracklane
