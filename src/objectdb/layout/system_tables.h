#pragma once

// The four tables that every database has. Their names and numbers are shared with the handheld.

#include <cstdint>

namespace kest::orbisdb {

/// One entry for each object: its type, when it was last written and which fields ever changed.
constexpr int32_t kRootTable = 10;
/// The words of the type-ahead search.
constexpr int32_t kLetterhopTable = 11;
/// Pairs of local and remote object ids.
constexpr int32_t kSyncLogTable = 12;
/// Named texts.
constexpr int32_t kSysVarsTable = 13;
/// No table: the object type that asks for an hlvCOdbVirtualRootRecord.
constexpr int32_t kVirtualRootType = 14;
/// The layout file's own tables start here.
constexpr int32_t kFirstUserTable = 1000;

enum RootField : uint16_t {
    kRootType = 1,
    kRootTimeStamp,
    kRootFlags,
    kRootMaskLow,
    kRootMaskHigh
};
enum LetterhopField : uint16_t { kWordValue = 1, kWordOrdinal, kWordRoot, kWordType };
enum SyncLogField : uint16_t { kSyncLocalOid = 1, kSyncRemoteOid };
enum SysVarsField : uint16_t { kVariableName = 1, kVariableValue };

// Index ids are unique only within their table.
constexpr int32_t kLetterhopValueIndex = 3000000;
constexpr int32_t kSyncRemoteIndex = 4000000;
constexpr int32_t kSyncLocalIndex = 4000001;
constexpr int32_t kVariableNameIndex = 4000000;

/// Binds the words of an object under its Root entry.
constexpr int32_t kLetterhopReference = 777;

/// The reference that binds the records of a table under their Root entries, and its child key.
constexpr int32_t RootReferenceId(int32_t tableId) {
    return static_cast<int32_t>(int64_t{tableId} + 1000000);
}
constexpr int32_t RootIndexId(int32_t tableId) {
    return static_cast<int32_t>(int64_t{tableId} + 2000000);
}

}  // namespace kest::orbisdb
