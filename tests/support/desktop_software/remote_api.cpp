/*
 * Plays a connected Pocket PC on a host folder. CeRapiInitEx sets up the one global session, which
 * the later calls use for errors, searches and byte budgets, and CeRapiUninit clears it. Device
 * paths are mapped below DeviceRoot, and files are then handled with ordinary system calls, whose
 * descriptors serve as device handles.
 */
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/stat.h>

#include <deque>
#include <map>

#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"
#include "platform/base/unique_fd.h"
#include "support/desktop_software/stand_in.h"

namespace kest::palmbridge {
namespace {

constexpr int32_t kConnectionLost = static_cast<int32_t>(0x80072746);

struct Session {
    UniqueFd event;
    int32_t error = 0;
    uint32_t lastError = 0;
    uint32_t freeBytes = 0;
    uint32_t readableBytes = 0;
    std::map<DeviceHandle, std::deque<Path>> searches;
    DeviceHandle lastSearch = 0;
} session;

Path DeviceRoot() { return StandInFolder() / "PocketPC"; }

// Drops the leading backslash, so that the rest resolves below DeviceRoot. The path must therefore
// not be empty.
Path HostPath(const char16_t* path) { return ResolvePath(DeviceRoot(), Utf16ToUtf8(path + 1)); }

uint32_t Limit(const char* file) {
    // Without the file the limit is 16777216 bytes, which is 16 MiB.
    return LeadingInt(ReadTextFile(StandInFolder() / file).value_or("16777216"));
}

// Returns false so that a caller can record the error and fail in one expression.
bool Fail(uint32_t error) {
    session.lastError = error;
    return false;
}

// Reads errno, so no other call may come between the failing one and this.
bool Check(bool succeeded) { return succeeded || Fail(ErrorFromErrno(errno)); }

/// Every folder has a further attribute; at the top that marks the storage cards.
uint32_t AttributesOf(const Path& path) {
    constexpr uint32_t kArchive = 0x20;
    if (!FolderExists(path)) return kAttributeNormal;
    const bool card = path.filename().native().starts_with("Storage Card");
    return kAttributeDirectory | (card ? kAttributeTemporary : kArchive);
}

}  // namespace

int32_t CeRapiInitEx(RapiStartup* startup) {
    // The event's counter starts at 1 if the device folder exists, which makes it readable at
    // once. Otherwise it starts at 0 and a wait on it runs out.
    session = {UniqueFd(eventfd(FolderExists(DeviceRoot()), EFD_CLOEXEC)), 0, 0, Limit("free"),
               Limit("unplug-after")};
    // The session keeps ownership; the descriptor is closed by CeRapiUninit or the next start.
    startup->event = session.event.Get();
    return 0;
}

int32_t CeRapiUninit() {
    session = {};
    return 0;
}

int32_t CeRapiGetError() { return session.error; }

uint32_t CeGetLastError() { return session.lastError; }

uint32_t CeGetSpecialFolderPath(int, uint32_t size, char16_t* path) {
    return std::u16string_view(u"\\My Documents").copy(path, size - 1);
}

int CeGetStoreInformation(StoreInformation* information) {
    *information = {session.freeBytes, session.freeBytes};
    return true;
}

uint32_t CeGetFileAttributes(const char16_t* path) {
    const Path host = HostPath(path);
    if (exists(host)) return AttributesOf(host);
    // Tells a missing file in an existing folder from a missing folder.
    Fail(FolderExists(host.parent_path()) ? kErrorFileNotFound : kErrorPathNotFound);
    return kNoAttributes;
}

int CeCreateDirectory(const char16_t* path, void*) {
    return Check(mkdir(HostPath(path).c_str(), 0777) == 0);
}

int CeDeleteFile(const char16_t* path) { return Check(unlink(HostPath(path).c_str()) == 0); }

DeviceHandle CeFindFirstFile(const char16_t* pattern, DeviceFindData* entry) {
    const Path host = HostPath(pattern);
    const DeviceHandle search = ++session.lastSearch;
    // The last part of the path is the pattern. All matches are listed now, so files made or
    // deleted later do not change the search.
    for (const std::string& name : ListFolder(host.parent_path(), host.filename().native())) {
        session.searches[search].push_back(host.parent_path() / name);
    }
    return CeFindNextFile(search, entry) ? search : kNoDeviceHandle;
}

int CeFindNextFile(DeviceHandle search, DeviceFindData* entry) {
    std::deque<Path>& found = session.searches[search];
    if (found.empty()) return Fail(kErrorNoMoreFiles);
    entry->attributes = AttributesOf(found.front());
    SetFieldText(entry->name, Utf8ToUtf16(found.front().filename().native()));
    found.pop_front();
    return true;
}

int CeFindClose(DeviceHandle search) {
    // erase returns 0 for an unknown handle, so closing a search twice fails.
    return session.searches.erase(search) || Fail(kErrorInvalidHandle);
}

DeviceHandle CeCreateFile(const char16_t* path, uint32_t, uint32_t, void*, uint32_t disposition,
                          uint32_t, DeviceHandle) {
    // Only kCreateAlways opens for writing; any other disposition reads a file that must exist.
    const int flags = disposition == kCreateAlways ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    const int file = open(HostPath(path).c_str(), flags | O_CLOEXEC, 0666);
    return Check(file >= 0) ? file : kNoDeviceHandle;
}

uint32_t CeGetFileSize(DeviceHandle file, uint32_t*) {
    struct stat status {};
    return Check(fstat(file, &status) == 0) ? status.st_size : UINT32_MAX;
}

int CeReadFile(DeviceHandle file, void* bytes, uint32_t size, uint32_t* count, void*) {
    // The size asked for counts here, not what the file holds. With 100 bytes left, a full read of
    // 60 leaves 40, and a second request for 60 loses the connection. That error goes to
    // CeRapiGetError, not to CeGetLastError.
    if (size > session.readableBytes) {
        session.error = kConnectionLost;
        return false;
    }
    const ssize_t got = read(file, bytes, size);
    *count = std::max<ssize_t>(got, 0);
    // Only bytes really read are charged, so a short read at the end of a file costs less than was
    // asked.
    session.readableBytes -= *count;
    return Check(got >= 0);
}

int CeWriteFile(DeviceHandle file, const void* bytes, uint32_t size, uint32_t* written, void*) {
    // A write that does not fit writes nothing: with 100 bytes free, 80 leave 20, and a further 30
    // fail with those 20 still free.
    if (size > session.freeBytes) return Fail(kErrorDiskFull);
    session.freeBytes -= * written = size;
    return Check(write(file, bytes, size) == size);
}

int CeCloseHandle(DeviceHandle file) { return Check(close(file) == 0); }

}  // namespace kest::palmbridge
