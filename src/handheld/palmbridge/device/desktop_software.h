#pragma once

// What Palmbridge expects of the libraries that come with a handheld's desktop software. They are
// not ours and are loaded at run time: "CondMgr.so" and "rapi.so" from the folder of the setting
// below, "UserData.so" or else "Instaide.so" from the HotSync program's folder.

#include <cstdint>

namespace kest::palmbridge {

/// The program folder unless it is set.
inline constexpr char kDesktopSoftwareSetting[] = "Palmbridge/LibraryFolder";

inline constexpr int kMaxPath = 260;

using DeviceHandle = uint32_t;
inline constexpr DeviceHandle kNoDeviceHandle = UINT32_MAX;

inline constexpr uint32_t kNoAttributes = UINT32_MAX;
inline constexpr uint32_t kAttributeDirectory = 0x10;
inline constexpr uint32_t kAttributeNormal = 0x80;
inline constexpr uint32_t kAttributeTemporary = 0x100;

inline constexpr uint32_t kAccessRead = 0x80000000;
inline constexpr uint32_t kAccessWrite = 0x40000000;
inline constexpr uint32_t kShareRead = 1;
inline constexpr uint32_t kCreateAlways = 2;
inline constexpr uint32_t kOpenExisting = 3;
inline constexpr int kPersonalFolder = 5;

struct RapiStartup {
    uint32_t size = sizeof(RapiStartup);
    int32_t event = -1;  ///< The library's eventfd, readable once `result` is set.
    int32_t result = 0;
};

struct DeviceFindData {
    uint32_t attributes = 0;
    char16_t name[kMaxPath] = {};
};

struct StoreInformation {
    uint32_t size = 0;
    uint32_t freeSize = 0;
};

// Only the types of these are used; a `size` counts characters, the terminator included.
extern "C" {

int CmGetHotSyncExecPath(char* path, int* size);

int UmGetUserCount();
int UmGetUserID(int index, uint32_t* id);
int UmGetUserName(uint32_t id, char* name, int16_t* size);
int UmGetRootDirectory(char* path, int16_t* size);
int UmGetUserDirectory(uint32_t id, char* path, int16_t* size);

int PltGetUserCount();
int PltGetUser(uint16_t index, char* name, int16_t* size);
int PlmGetUserIDFromName(const char* name, uint32_t* id);
int PlmGetUserNameFromID(uint32_t id, char* name, int16_t* size);
int PltGetPath(uint16_t kind, char* path, int16_t* size);
int PltGetUserDirectory(const char* name, char* path, int16_t* size);

int32_t CeRapiInitEx(RapiStartup* startup);
int32_t CeRapiUninit();
int32_t CeRapiGetError();
uint32_t CeGetLastError();
uint32_t CeGetSpecialFolderPath(int folder, uint32_t size, char16_t* path);
int CeGetStoreInformation(StoreInformation* information);
uint32_t CeGetFileAttributes(const char16_t* path);
int CeCreateDirectory(const char16_t* path, void* security);
int CeDeleteFile(const char16_t* path);
DeviceHandle CeFindFirstFile(const char16_t* pattern, DeviceFindData* entry);
int CeFindNextFile(DeviceHandle search, DeviceFindData* entry);
int CeFindClose(DeviceHandle search);
DeviceHandle CeCreateFile(const char16_t* path, uint32_t access, uint32_t share, void* security,
                          uint32_t disposition, uint32_t attributes, DeviceHandle model);
uint32_t CeGetFileSize(DeviceHandle file, uint32_t* highPart);
int CeReadFile(DeviceHandle file, void* bytes, uint32_t size, uint32_t* read, void* overlapped);
int CeWriteFile(DeviceHandle file, const void* bytes, uint32_t size, uint32_t* written,
                void* overlapped);
int CeCloseHandle(DeviceHandle file);

}  // extern "C"

}  // namespace kest::palmbridge
