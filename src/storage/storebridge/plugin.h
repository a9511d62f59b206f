#pragma once

// The contract of a storage plug-in: a library that keeps single tables of a local volume itself.

#include <cstddef>

#include "storage/storebridge/storebridge.h"

namespace kest::storebridge {

/// A plug-in's handles and identifiers have the top bit set. Sessions and enumerations are the
/// engine's handles. An entry that fails sets the last error; an empty entry is never called.
struct PluginTable {
    bool (*mount)(const CEGUID* volume, const char16_t* path, const CEVOLUMEOPTIONS* options,
                  uint32_t mode);
    decltype(&UdaUnmount) unmount;
    decltype(&UdaCreateDatabase) createDatabase;
    bool (*onFindFirstDatabase)(CeHandle enumeration, const CEGUID* volume, uint32_t type);
    decltype(&UdaFindNextDatabase) findNextDatabase;
    decltype(&UdaOidGetInfo) oidGetInfo;
    decltype(&UdaCreateSession) createOwnSession;
    void (*onCreateSession)(CeHandle session, const CEGUID* volume);
    /// Is offered every handle. True when it was the plug-in's own; false lets the engine close it.
    decltype(&UdaCloseHandle) closeHandle;
    /// These two get the caller's session handle. False stops the call.
    decltype(&UdaBeginTransaction) onBeginTransaction;
    decltype(&UdaEndTransaction) onEndTransaction;
    decltype(&UdaDeleteDatabase) deleteDatabase;
    decltype(&UdaOpenDatabase) openDatabase;
    auto(*readRecord)(CeHandle database, uint32_t flags, uint16_t* count, const CEPROPID* ids,
                      uint8_t** buffer, uint32_t* bufferSize) -> CEOID;
    decltype(&UdaWriteRecordProps) writeRecord;
    decltype(&UdaDeleteRecord) deleteRecord;
    decltype(&UdaSeekDatabase) seek;
    decltype(&UdaGetDbInformation) getDbInformation;
    decltype(&UdaGetDatabaseProps) getDatabaseProps;
    /// Never called.
    bool (*reserved)(uintptr_t, uintptr_t, uintptr_t);
    decltype(&UdaFlush) flush;
    bool (*removeChildren)(CeHandle session, const char16_t* tableName, CEOID parent);
    bool (*ownsOid)(CEOID oid);
    bool (*ownsHandle)(CeHandle handle);
    CEGUID* (*getIdentifier)(CEGUID* identifier);
    uint32_t (*getCapabilities)();
    decltype(&UdaOpenStream) openStream;
    decltype(&UdaStreamRead) streamRead;
    decltype(&UdaStreamWrite) streamWrite;
    decltype(&UdaStreamSeek) streamSeek;
    decltype(&UdaStreamSetSize) streamSetSize;
    decltype(&UdaStreamSaveChanges) streamSaveChanges;
    /// Tells the plug-in which column functions the table `*oid` has (by name when that is 0).
    bool (*bindTable)(const CEGUID* volume, CEOID* oid, const char16_t* tableName,
                      const char16_t* specification);
    decltype(&UdaSetDependentDatabase) setDependentDatabase;
};

static_assert(sizeof(PluginTable) == 34 * sizeof(void*));

/// The one export of a plug-in. It fills the entries that it offers in the zeroed `table`.
extern "C" bool PluggableStorageEntry(PluginTable* table);

/// A block for a plug-in to hand out from a read. The reader gives it to UdaFreeRecordMemory.
uint8_t* AllocateRecordMemory(size_t size);

}  // namespace kest::storebridge
