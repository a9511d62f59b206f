#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "devlink/farcall/remote_types.h"
#include "devlink/wirelink/comm_api.h"
#include "devlink/wirelink/sbin_message.h"

namespace kest::farcall {

enum class RemoteCall : uint8_t;
class Reply;
class Request;

/// Runs the handheld's file, registry and system functions over a link, one call at a time; any
/// thread may call.
///
/// A method answers what the handheld's function answered, or its failure value. RapiGetError() and
/// GetLastError() then tell how it went. Besides the handheld's own errors there are 1167 (no
/// link), 87 (a missing argument), 13 (request too long), 29 (the link failed), 1460 (no reply),
/// 122 (the answer did not fit) and 9 (a reply of the wrong length). Outputs may be null unless
/// they are the point of the call. Capacities of texts count characters.
class hlvCRemoteAPI : public wirelink::hlvCCommAPI {
public:
    hlvCRemoteAPI() = default;
    hlvCRemoteAPI(const hlvCRemoteAPI& other) : hlvCCommAPI(other) { CopyCallState(other); }
    hlvCRemoteAPI& operator=(const hlvCRemoteAPI& other);
    ~hlvCRemoteAPI() override;

    /// Opens the link "USBMUD".
    HResult RapiInit() { return zrRapiInitPrivate(); }
    HResult RapiInitEx(uint32_t) { return zrRapiInitPrivate(); }
    HResult RapiUninit();

    HResult RapiGetError() const { return m_result; }
    uint32_t GetLastError() const { return m_lastError; }
    /// Why the latest reply was refused: 0, 87 or 122.
    uint32_t GetLinkError() const { return m_linkError; }
    /// A call is sent this many times more than twice.
    uint8_t GetRetry() const { return m_retry; }
    void SetRetry(uint8_t count) { m_retry = count; }
    void SetFunctionID(int32_t id) { m_functionId = id; }
    wirelink::hlvCSBINMessage GetSBinMessage() const;

    /// Writes a message that the caller has framed, and marks the link as waiting for its reply.
    int32_t Write(const wirelink::hlvCMessage* message);

    // Files

    RemoteHandle CreateFileW(const char16_t* path, uint32_t access, uint32_t shareMode,
                             uint32_t creation, uint32_t flags);
    bool CloseHandle(RemoteHandle handle);
    bool ReadFile(RemoteHandle file, void* buffer, uint32_t count, uint32_t* read);
    /// At most 131049 bytes fit into one call.
    bool WriteFile(RemoteHandle file, const void* data, uint32_t count, uint32_t* written);
    uint32_t SetFilePointer(RemoteHandle file, int32_t distance, int32_t* distanceHigh,
                            uint32_t method);
    bool SetEndOfFile(RemoteHandle file);
    uint32_t GetFileSize(RemoteHandle file, uint32_t* sizeHigh);
    bool GetFileTime(RemoteHandle file, FileTime* creation, FileTime* lastAccess,
                     FileTime* lastWrite);
    bool SetFileTime(RemoteHandle file, const FileTime* creation, const FileTime* lastAccess,
                     const FileTime* lastWrite);

    bool CopyFileW(const char16_t* existing, const char16_t* copy, bool failIfExists);
    bool MoveFileW(const char16_t* existing, const char16_t* newPath);
    bool DeleteFileW(const char16_t* path);
    bool CreateDirectoryW(const char16_t* path, const void* unusedAttributes = nullptr);
    bool RemoveDirectoryW(const char16_t* path);
    uint32_t GetFileAttributesW(const char16_t* path);
    bool SetFileAttributesW(const char16_t* path, uint32_t attributes);

    RemoteHandle FindFirstFileW(const char16_t* pattern, CE_FIND_DATA* found);
    bool FindNextFileW(RemoteHandle search, CE_FIND_DATA* found);
    bool FindClose(RemoteHandle search);

    /// These two answer the length of the path, or 0.
    uint32_t GetSpecialFolderPath(int32_t folder, uint32_t capacity, char16_t* path);
    uint32_t GetTempPathW(uint32_t capacity, char16_t* path);
    bool GetDiskFreeSpaceExW(const char16_t* path, uint64_t* freeForCaller, uint64_t* total,
                             uint64_t* totalFree);

    // The registry. These answer 0 or an error number. A length is the capacity on the way in.

    int32_t RegCreateKeyExW(RemoteHandle key, const char16_t* subkey, const char16_t* keyClass,
                            RemoteHandle* newKey, uint32_t* disposition);
    int32_t RegOpenKeyExW(RemoteHandle key, const char16_t* subkey, RemoteHandle* newKey);
    int32_t RegCloseKey(RemoteHandle key);
    int32_t RegDeleteKeyW(RemoteHandle key, const char16_t* subkey);
    int32_t RegDeleteValueW(RemoteHandle key, const char16_t* name);
    int32_t RegEnumKeyExW(RemoteHandle key, uint32_t index, char16_t* name, uint32_t* nameLength,
                          char16_t* keyClass, uint32_t* classLength);
    int32_t RegEnumValueW(RemoteHandle key, uint32_t index, char16_t* name, uint32_t* nameLength,
                          uint32_t* type, uint8_t* data, uint32_t* dataLength);
    int32_t RegQueryInfoKeyW(RemoteHandle key, char16_t* keyClass, uint32_t* classLength,
                             uint32_t* subkeys, uint32_t* longestSubkey, uint32_t* longestClass,
                             uint32_t* values, uint32_t* longestValueName,
                             uint32_t* longestValueData);
    int32_t RegQueryValueExW(RemoteHandle key, const char16_t* name, uint32_t* type, uint8_t* data,
                             uint32_t* dataLength);
    int32_t RegSetValueExW(RemoteHandle key, const char16_t* name, uint32_t type,
                           const uint8_t* data, uint32_t length);

    // The system

    bool CreateProcessW(const char16_t* application, const char16_t* commandLine, uint32_t flags,
                        PROCESS_INFORMATION* process);
    /// Runs a function of a library on the handheld and answers its result.
    HResult Invoke(const char16_t* library, const char16_t* function, uint32_t inputLength,
                   const uint8_t* input, Bytes* output);
    int32_t GetDesktopDeviceCaps(int32_t index);
    int32_t GetSystemMetrics(int32_t index);
    bool GetStoreInformation(STORE_INFORMATION* store);
    void GetSystemInfo(SYSTEM_INFO* system);
    bool GetSystemPowerStatusEx(SYSTEM_POWER_STATUS_EX* power, bool update);
    bool GetVersionExW(OSVERSIONINFOW* version);
    void GlobalMemoryStatus(MEMORYSTATUS* memory);
    bool GetGMTTime(FileTime* time);
    bool SetGMTTime(const FileTime* time);
    bool GetTimeZoneTime(TIME_ZONE_INFORMATION* zone);
    bool SetTimeZoneTime(const TIME_ZONE_INFORMATION* zone);

    // The handheld has only wide texts, so each "A" form is its "W" form.
    auto CreateFileA(auto... arguments) { return CreateFileW(arguments...); }
    auto CopyFileA(auto... arguments) { return CopyFileW(arguments...); }
    auto MoveFileA(auto... arguments) { return MoveFileW(arguments...); }
    auto DeleteFileA(auto... arguments) { return DeleteFileW(arguments...); }
    auto CreateDirectoryA(auto... arguments) { return CreateDirectoryW(arguments...); }
    auto RemoveDirectoryA(auto... arguments) { return RemoveDirectoryW(arguments...); }
    auto GetFileAttributesA(auto... arguments) { return GetFileAttributesW(arguments...); }
    auto SetFileAttributesA(auto... arguments) { return SetFileAttributesW(arguments...); }
    auto FindFirstFileA(auto... arguments) { return FindFirstFileW(arguments...); }
    auto FindNextFileA(auto... arguments) { return FindNextFileW(arguments...); }
    auto GetTempPathA(auto... arguments) { return GetTempPathW(arguments...); }
    auto RegCreateKeyExA(auto... arguments) { return RegCreateKeyExW(arguments...); }
    auto RegOpenKeyExA(auto... arguments) { return RegOpenKeyExW(arguments...); }
    auto RegDeleteKeyA(auto... arguments) { return RegDeleteKeyW(arguments...); }
    auto RegDeleteValueA(auto... arguments) { return RegDeleteValueW(arguments...); }
    auto RegEnumKeyExA(auto... arguments) { return RegEnumKeyExW(arguments...); }
    auto RegEnumValueA(auto... arguments) { return RegEnumValueW(arguments...); }
    auto RegQueryInfoKeyA(auto... arguments) { return RegQueryInfoKeyW(arguments...); }
    auto RegQueryValueExA(auto... arguments) { return RegQueryValueExW(arguments...); }
    auto RegSetValueExA(auto... arguments) { return RegSetValueExW(arguments...); }
    auto CreateProcessA(auto... arguments) { return CreateProcessW(arguments...); }
    auto GetVersionExA(auto... arguments) { return GetVersionExW(arguments...); }

    void OnReceive(const wirelink::hlvCMessage* message) override;
    void OnDisconnect() override;
    void OnReconnect() override;

protected:
    static constexpr uint32_t kNoReplyLimit = 0xFFFFFFFF;

    /// Sends one call and copies the payload of its reply. On failure sets the result and last
    /// error.
    bool zrExecuteRapiFunction(uint8_t call, const wirelink::hlvCBuffer& arguments,
                               wirelink::hlvCBuffer& reply, uint32_t largestReply);

private:
    HResult zrRapiInitPrivate();
    bool zrRapiConnected() const { return GetHandle() != 0; }
    HResult zrSetResult(HResult result) { return m_result = result; }
    /// Returns `succeeded`.
    bool zrSetResults(bool succeeded, uint32_t error);
    bool Refuse(uint32_t error) { return zrSetResults(false, error); }
    /// Refuses the call unless its arguments are `valid`.
    bool CheckArguments(bool valid);

    void CopyCallState(const hlvCRemoteAPI& other);
    bool SendAndWait(uint8_t call, const wirelink::hlvCMessage& request);

    /// For a reply of exactly `size` bytes, unless that is kAnySize.
    bool Call(RemoteCall call, const Request& request, uint64_t size, Reply& reply);
    /// For a reply of a result word, `outputs` and an error. Answers the word, or `failed`.
    template <class... Outputs>
    uint32_t CallWithError(RemoteCall call, const Request& request, uint32_t failed,
                           Outputs*... outputs);
    /// For a reply of a result word and `output`, without an error.
    template <class Output>
    bool CallForValue(RemoteCall call, const Request& request, Output* output);
    /// `read` gets what follows the error number, and may find it wrong.
    int32_t CallRegistry(RemoteCall call, const Request& request, uint64_t size, int32_t failed,
                         const std::function<bool(Reply&)>& read = {});
    int32_t RefuseRegistry(int32_t failed, uint32_t error);

    std::recursive_mutex m_callMutex;
    Bytes m_requestFrame;
    std::atomic<int32_t> m_functionId = 0;
    std::atomic<uint8_t> m_retry = 0;
    mutable std::mutex m_replyMutex;
    wirelink::hlvCSBINMessage m_replyFrame;
    std::atomic<uint32_t> m_linkError = 0;
    std::atomic<HResult> m_result = kResultOk;
    std::atomic<uint32_t> m_lastError = 0;
    std::jthread m_reconnection;
};

}  // namespace kest::farcall
