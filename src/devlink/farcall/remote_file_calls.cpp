// The file and system calls of hlvCRemoteAPI.

#include "devlink/farcall/remote_api.h"
#include "devlink/farcall/remote_call.h"
#include "platform/base/last_error.h"

namespace kest::farcall {

namespace {

constexpr uint32_t kFalse = 0;
constexpr uint32_t kMaxTransfer = 131072;

template <size_t N>
void EndText(char16_t (&text)[N]) {
    text[N - 1] = u'\0';
}

}  // namespace

template <class... Outputs>
uint32_t hlvCRemoteAPI::CallWithError(RemoteCall call, const Request& request, uint32_t failed,
                                      Outputs*... outputs) {
    Reply reply;
    if (!Call(call, request, (ReplySize(2) + ... + sizeof(Outputs)), reply)) return failed;
    const uint32_t result = reply.ReadU32();
    reply.Into(outputs...);
    zrSetResults(result != failed, reply.ReadU32());
    return result;
}

template <class Output>
bool hlvCRemoteAPI::CallForValue(RemoteCall call, const Request& request, Output* output) {
    Reply reply;
    if (!Call(call, request, ReplySize(1) + sizeof(Output), reply)) return false;
    const bool succeeded = reply.ReadU32();
    reply.Into(output);
    return zrSetResults(succeeded, kErrorSuccess);
}

RemoteHandle hlvCRemoteAPI::CreateFileW(const char16_t* path, uint32_t access, uint32_t shareMode,
                                        uint32_t creation, uint32_t flags) {
    if (!CheckArguments(path)) return kInvalidRemoteHandle;
    return CallWithError(RemoteCall::CreateFile, Request(access, shareMode, creation, flags, path),
                         kInvalidRemoteHandle);
}

bool hlvCRemoteAPI::CloseHandle(RemoteHandle handle) {
    return CallWithError(RemoteCall::CloseHandle, Request(handle), kFalse);
}

bool hlvCRemoteAPI::ReadFile(RemoteHandle file, void* buffer, uint32_t count, uint32_t* read) {
    if (read) *read = 0;
    Reply reply;
    if (!CheckArguments(buffer && count <= kMaxTransfer) ||
        !Call(RemoteCall::ReadFile, Request(file, count), kAnySize, reply))
        return false;
    const bool succeeded = reply.ReadU32();
    const uint32_t error = reply.ReadU32();
    const uint32_t received = reply.ReadU32();
    if (!reply.Ok() || received > count || received > reply.Remaining())
        return Refuse(kErrorInvalidBlock);
    reply.BytesInto(buffer, received);
    if (read) *read = received;
    return zrSetResults(succeeded, error);
}

bool hlvCRemoteAPI::WriteFile(RemoteHandle file, const void* data, uint32_t count,
                              uint32_t* written) {
    if (written) *written = 0;
    Reply reply;
    if (!CheckArguments(data && count <= kMaxTransfer) ||
        !Call(RemoteCall::WriteFile, Request(file, count, AsBytes(data, count)), ReplySize(3),
              reply))
        return false;
    const bool succeeded = reply.ReadU32();
    const uint32_t error = reply.ReadU32();
    const uint32_t accepted = reply.ReadU32();
    if (accepted > count) return Refuse(kErrorInvalidBlock);
    if (written) *written = accepted;
    return zrSetResults(succeeded, error);
}

uint32_t hlvCRemoteAPI::SetFilePointer(RemoteHandle file, int32_t distance, int32_t* distanceHigh,
                                       uint32_t method) {
    const Request request(file, distance, !distanceHigh, distanceHigh ? *distanceHigh : 0, method);
    return CallWithError(RemoteCall::SetFilePointer, request, kInvalidRemoteValue, distanceHigh);
}

bool hlvCRemoteAPI::SetEndOfFile(RemoteHandle file) {
    return CallWithError(RemoteCall::SetEndOfFile, Request(file), kFalse);
}

uint32_t hlvCRemoteAPI::GetFileSize(RemoteHandle file, uint32_t* sizeHigh) {
    return CallWithError(RemoteCall::GetFileSize, Request(file), kInvalidRemoteValue, sizeHigh);
}

bool hlvCRemoteAPI::GetFileTime(RemoteHandle file, FileTime* creation, FileTime* lastAccess,
                                FileTime* lastWrite) {
    return CallWithError(RemoteCall::GetFileTime, Request(file), kFalse, creation, lastAccess,
                         lastWrite);
}

bool hlvCRemoteAPI::SetFileTime(RemoteHandle file, const FileTime* creation,
                                const FileTime* lastAccess, const FileTime* lastWrite) {
    const auto field = [](const FileTime* time) {
        return Request(time != nullptr, time ? *time : FileTime{});
    };
    const Request request(file, field(creation).Data(), field(lastAccess).Data(),
                          field(lastWrite).Data());
    return CallWithError(RemoteCall::SetFileTime, request, kFalse);
}

bool hlvCRemoteAPI::CopyFileW(const char16_t* existing, const char16_t* copy, bool failIfExists) {
    return CheckArguments(existing && copy) &&
           CallWithError(RemoteCall::CopyFile, Request(existing, copy, failIfExists), kFalse);
}

bool hlvCRemoteAPI::MoveFileW(const char16_t* existing, const char16_t* newPath) {
    return CheckArguments(existing && newPath) &&
           CallWithError(RemoteCall::MoveFile, Request(existing, newPath), kFalse);
}

bool hlvCRemoteAPI::DeleteFileW(const char16_t* path) {
    return CheckArguments(path) && CallWithError(RemoteCall::DeleteFile, Request(path), kFalse);
}

bool hlvCRemoteAPI::CreateDirectoryW(const char16_t* path, const void*) {
    return CheckArguments(path) &&
           CallWithError(RemoteCall::CreateDirectory, Request(path), kFalse);
}

bool hlvCRemoteAPI::RemoveDirectoryW(const char16_t* path) {
    return CheckArguments(path) &&
           CallWithError(RemoteCall::RemoveDirectory, Request(path), kFalse);
}

uint32_t hlvCRemoteAPI::GetFileAttributesW(const char16_t* path) {
    if (!CheckArguments(path)) return kInvalidRemoteValue;
    return CallWithError(RemoteCall::GetFileAttributes, Request(path), kInvalidRemoteValue);
}

bool hlvCRemoteAPI::SetFileAttributesW(const char16_t* path, uint32_t attributes) {
    return CheckArguments(path) &&
           CallWithError(RemoteCall::SetFileAttributes, Request(attributes, path), kFalse);
}

RemoteHandle hlvCRemoteAPI::FindFirstFileW(const char16_t* pattern, CE_FIND_DATA* found) {
    if (!CheckArguments(pattern)) return kInvalidRemoteHandle;
    const RemoteHandle search =
        CallWithError(RemoteCall::FindFirstFile, Request(pattern), kInvalidRemoteHandle, found);
    if (found) EndText(found->name);
    return search;
}

bool hlvCRemoteAPI::FindNextFileW(RemoteHandle search, CE_FIND_DATA* found) {
    const bool succeeded = CallWithError(RemoteCall::FindNextFile, Request(search), kFalse, found);
    if (found) EndText(found->name);
    return succeeded;
}

bool hlvCRemoteAPI::FindClose(RemoteHandle search) {
    return CallWithError(RemoteCall::FindClose, Request(search), kFalse);
}

uint32_t hlvCRemoteAPI::GetSpecialFolderPath(int32_t folder, uint32_t capacity, char16_t* path) {
    Reply reply;
    if (!CheckArguments(path) || !Call(RemoteCall::GetSpecialFolderPath, Request(folder, capacity),
                                       ReplySize(1, capacity), reply))
        return 0;
    const uint32_t length = reply.ReadU32();
    reply.TextInto(path, capacity);
    zrSetResults(length != 0, kErrorSuccess);
    return length;
}

uint32_t hlvCRemoteAPI::GetTempPathW(uint32_t capacity, char16_t* path) {
    Reply reply;
    if (!CheckArguments(path) ||
        !Call(RemoteCall::GetTempPath, Request(capacity), ReplySize(2, capacity), reply))
        return 0;
    const uint32_t length = reply.ReadU32();
    reply.TextInto(path, capacity);
    zrSetResults(length != 0, reply.ReadU32());
    return length;
}

bool hlvCRemoteAPI::GetDiskFreeSpaceExW(const char16_t* path, uint64_t* freeForCaller,
                                        uint64_t* total, uint64_t* totalFree) {
    return CheckArguments(path) && CallWithError(RemoteCall::GetDiskFreeSpaceEx, Request(path),
                                                 kFalse, freeForCaller, total, totalFree);
}

bool hlvCRemoteAPI::CreateProcessW(const char16_t* application, const char16_t* commandLine,
                                   uint32_t flags, PROCESS_INFORMATION* process) {
    return CheckArguments(application) &&
           CallWithError(RemoteCall::CreateProcess, Request(application, commandLine, flags),
                         kFalse, process);
}

HResult hlvCRemoteAPI::Invoke(const char16_t* library, const char16_t* function,
                              uint32_t inputLength, const uint8_t* input, Bytes* output) {
    if (output) output->clear();
    Reply reply;
    if (!CheckArguments(library && function && (input || inputLength == 0)) ||
        !Call(RemoteCall::Invoke,
              Request(library, function, inputLength, ByteSpan(input, inputLength)), kAnySize,
              reply))
        return kResultFail;
    const HResult result = reply.ReadI32();
    const uint32_t error = reply.ReadU32();
    const ByteSpan bytes = reply.ReadSpan(reply.ReadU32());
    if (!reply.Ok() || !reply.AtEnd()) {
        Refuse(kErrorInvalidBlock);
        return kResultFail;
    }
    if (output) *output = ToBytes(bytes);
    m_lastError = error;
    return zrSetResult(result);
}

int32_t hlvCRemoteAPI::GetDesktopDeviceCaps(int32_t index) {
    Reply reply;
    return Call(RemoteCall::GetDesktopDeviceCaps, Request(index), ReplySize(1), reply)
               ? reply.ReadI32()
               : 0;
}

int32_t hlvCRemoteAPI::GetSystemMetrics(int32_t index) {
    Reply reply;
    return Call(RemoteCall::GetSystemMetrics, Request(index), ReplySize(1), reply) ? reply.ReadI32()
                                                                                   : 0;
}

bool hlvCRemoteAPI::GetStoreInformation(STORE_INFORMATION* store) {
    return CallForValue(RemoteCall::GetStoreInformation, Request(), store);
}

void hlvCRemoteAPI::GetSystemInfo(SYSTEM_INFO* system) {
    Reply reply;
    if (Call(RemoteCall::GetSystemInfo, Request(), sizeof *system, reply)) reply.Into(system);
}

bool hlvCRemoteAPI::GetSystemPowerStatusEx(SYSTEM_POWER_STATUS_EX* power, bool update) {
    return CallForValue(RemoteCall::GetSystemPowerStatusEx, Request(update), power);
}

bool hlvCRemoteAPI::GetVersionExW(OSVERSIONINFOW* version) {
    const bool succeeded = CallWithError(RemoteCall::GetVersionEx, Request(), kFalse, version);
    if (version) EndText(version->description);
    return succeeded;
}

void hlvCRemoteAPI::GlobalMemoryStatus(MEMORYSTATUS* memory) {
    Reply reply;
    if (Call(RemoteCall::GlobalMemoryStatus, Request(), sizeof *memory, reply)) reply.Into(memory);
}

bool hlvCRemoteAPI::GetGMTTime(FileTime* time) {
    return CallForValue(RemoteCall::GetGMTTime, Request(), time);
}

bool hlvCRemoteAPI::SetGMTTime(const FileTime* time) {
    return CheckArguments(time) && CallWithError(RemoteCall::SetGMTTime, Request(*time), kFalse);
}

bool hlvCRemoteAPI::GetTimeZoneTime(TIME_ZONE_INFORMATION* zone) {
    const uint32_t id =
        CallWithError(RemoteCall::GetTimeZoneTime, Request(), kInvalidRemoteValue, zone);
    if (zone) {
        EndText(zone->standard.name);
        EndText(zone->daylight.name);
    }
    return id != kInvalidRemoteValue;
}

bool hlvCRemoteAPI::SetTimeZoneTime(const TIME_ZONE_INFORMATION* zone) {
    return CheckArguments(zone) &&
           CallWithError(RemoteCall::SetTimeZoneTime, Request(AsBytes(zone, sizeof *zone)), kFalse);
}

}  // namespace kest::farcall
