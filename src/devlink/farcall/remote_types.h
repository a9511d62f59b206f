#pragma once

// Structures of the handheld's system. They hold no pointers and no hidden padding, so in memory
// they are what travels.

#include <cstdint>

#include "platform/base/calendar.h"

namespace kest::farcall {

/// An open file, search or registry key on the handheld.
using RemoteHandle = uint32_t;
inline constexpr RemoteHandle kInvalidRemoteHandle = 0xFFFFFFFF;
/// The answer of a failed call for attributes, a size or a position.
inline constexpr uint32_t kInvalidRemoteValue = 0xFFFFFFFF;

using HResult = int32_t;
inline constexpr HResult kResultOk = 0;
inline constexpr auto kResultFail = static_cast<HResult>(0x80004005);

// What the registry calls answer when they could not be made.
inline constexpr int32_t kErrorCantOpen = 1011;
inline constexpr int32_t kErrorCantRead = 1012;
inline constexpr int32_t kErrorCantWrite = 1013;

/// In characters, with the terminator.
inline constexpr uint32_t kMaxRemotePath = 260;
inline constexpr uint32_t kAttributeFolder = 0x10;

struct CE_FIND_DATA {
    uint32_t attributes;
    FileTime creationTime;
    FileTime lastAccessTime;
    FileTime lastWriteTime;
    uint32_t sizeHigh;
    uint32_t sizeLow;
    uint32_t oid;
    char16_t name[kMaxRemotePath];
};

struct PROCESS_INFORMATION {
    RemoteHandle process;
    RemoteHandle thread;
    uint32_t processId;
    uint32_t threadId;
};

struct STORE_INFORMATION {
    uint32_t storeSize;
    uint32_t freeSize;
};

struct SYSTEM_INFO {
    uint16_t processorArchitecture;
    uint16_t reserved;
    uint32_t pageSize;
    uint32_t lowestAddress;
    uint32_t highestAddress;
    uint32_t activeProcessorMask;
    uint32_t processorCount;
    uint32_t processorType;
    uint32_t allocationGranularity;
    uint16_t processorLevel;
    uint16_t processorRevision;
};

struct SYSTEM_POWER_STATUS_EX {
    uint8_t lineStatus;
    uint8_t batteryFlag;
    uint8_t batteryPercent;
    uint8_t reserved1;
    uint32_t batteryLifeTime;
    uint32_t batteryFullLifeTime;
    uint8_t reserved2;
    uint8_t backupFlag;
    uint8_t backupPercent;
    uint8_t reserved3;
    uint32_t backupLifeTime;
    uint32_t backupFullLifeTime;
};

struct OSVERSIONINFOW {
    uint32_t size;
    uint32_t majorVersion;
    uint32_t minorVersion;
    uint32_t buildNumber;
    uint32_t platformId;
    char16_t description[128];
};

struct MEMORYSTATUS {
    uint32_t length;
    uint32_t loadPercent;
    uint32_t totalPhysical;
    uint32_t availablePhysical;
    uint32_t totalPageFile;
    uint32_t availablePageFile;
    uint32_t totalVirtual;
    uint32_t availableVirtual;
};

struct TIME_ZONE_INFORMATION {
    struct Period {
        char16_t name[32];
        /// Year, month, day of the week, day, hour, minute, second, millisecond.
        uint16_t start[8];
        int32_t bias;
    };

    int32_t bias;  ///< Minutes behind UTC.
    Period standard;
    Period daylight;
};

static_assert(sizeof(CE_FIND_DATA) == 560 && sizeof(PROCESS_INFORMATION) == 16 &&
              sizeof(STORE_INFORMATION) == 8 && sizeof(SYSTEM_INFO) == 36 &&
              sizeof(SYSTEM_POWER_STATUS_EX) == 24 && sizeof(OSVERSIONINFOW) == 276 &&
              sizeof(MEMORYSTATUS) == 32 && sizeof(TIME_ZONE_INFORMATION) == 172);

}  // namespace kest::farcall
