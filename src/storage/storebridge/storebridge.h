#pragma once

// Storebridge: one storage interface over the local engine, the handheld and storage plug-ins.
//
// A client connects (only for the handheld), activates plug-ins, mounts a volume, creates a session
// and opens databases; it closes every handle, unmounts and disconnects. A failed call answers
// false, the object identifier 0 or kInvalidCeHandle, and leaves the reason in the last error:
// kErrorFileNotFound for a volume that is not mounted, kErrorInvalidHandle for a handle that is not
// open, kErrorCallNotImplemented for what the back end does not offer.
//
// The library's state is process-wide and has no lock: call it from one thread at a time.

#include <cstdint>

#include "platform/base/ce_types.h"

namespace kest::farcall {
class hlvCRuzRemoteAPI;
}

namespace kest::storebridge {

class hlvCUdaContext;

/// The last error of a mount whose queued plug-in could not be activated.
inline constexpr uint32_t kErrorProviderActivation = 69000;

/// Flag of UdaOpenDatabase: every read moves the cursor on. Plug-ins ignore it.
inline constexpr uint32_t kOpenAutoIncrement = 1;
/// Flag of UdaReadRecord: replace a missing or small buffer by one that the caller gives to `free`.
inline constexpr uint32_t kReadAllowRealloc = 1;

// Second argument of UdaEndTransaction.
inline constexpr uint32_t kRollback = 0;
inline constexpr uint32_t kCommit = 1;

// Bits of UdaGetProviderCaps.
inline constexpr uint32_t kProviderReadsWholeRecords = 1;
inline constexpr uint32_t kProviderStreamsByKey = 2;

enum class UDA_EXTRACT_FORMAT : int32_t {
    CountOnly = 0,
    PackedRows = 1,
};

enum class UDA_EXTRACT_RESULT : int32_t {
    More = 0,            ///< Rows were delivered and more may follow.
    BufferTooSmall = 1,  ///< The next row does not fit; it is kept for the next call.
    End = 2,             ///< The table is exhausted; the rows of this call count.
    Failed = 3,
};

extern "C" {

// The handheld

/// Opens the link (such as "USBMUD") and stores a context for UdaMountEx. All contexts share one
/// link, which closes with the last of them.
bool UdaConnect(const char* unused, const char* linkName, hlvCUdaContext** context);
/// Gives a context back. Null is allowed; the result is always true.
bool UdaDisconnect(hlvCUdaContext* context);
farcall::hlvCRuzRemoteAPI* UdaGetRemoteAPI();

// Volumes

/// Mounts a local volume without looking at the queued plug-ins.
bool UdaMount(CEGUID* volume, const char16_t* path, const CEVOLUMEOPTIONS* options, uint32_t mode);
/// Activates the queued plug-ins, then mounts on `context`, or locally when that is null. `mode` is
/// one of kCreateNew to kOpenAlways; a local path is in the form of HostNameToUtf16. Mounts are
/// counted. When an activation fails the queue stays as it is.
bool UdaMountEx(hlvCUdaContext* context, CEGUID* volume, const char16_t* path,
                const CEVOLUMEOPTIONS* options, uint32_t mode);
/// The last unmount rolls back open transactions; handles that are left can only be closed.
bool UdaUnmount(const CEGUID* volume);
bool UdaFlush(const CEGUID* volume);

// Sessions

CeHandle UdaCreateSession(const CEGUID* volume);
/// One level per session. On a local volume other sessions see only what is committed, and their
/// writes fail with kErrorSharingViolation once this transaction has written. Plug-in tables may
/// take no part in it.
bool UdaBeginTransaction(CeHandle session, uint32_t isolation);
/// Databases created meanwhile outlive a rollback, empty. Identifiers are never given out again.
bool UdaEndTransaction(CeHandle session, uint32_t commit);
/// Closes a session, enumeration, cursor or stream.
bool UdaCloseHandle(CeHandle handle);

// Databases

/// Enumerates the databases of one type, or all of them for type 0.
CeHandle UdaFindFirstDatabase(const CEGUID* volume, uint32_t databaseType);
/// 0 at the end. `volumeOut` may be null.
CEOID UdaFindNextDatabase(CeHandle enumeration, CEGUID* volumeOut);
bool UdaOidGetInfo(const CEGUID* volume, CEOID oid, CEOIDINFOEX* info);
CEOID UdaCreateDatabase(const CEGUID* volume, const CEDBASEINFOEX* info, uint32_t propertyCount,
                        const CEPROPSPEC* properties);
/// Opens a cursor on the first record. The database is `*oid`, or `name` when that is 0, and `*oid`
/// receives its identifier. `sort` is one of its sort orders, or null for the order of writing.
CeHandle UdaOpenDatabase(CeHandle session, const CEGUID* volume, CEOID* oid, const char16_t* name,
                         const SORTORDERSPECEX* sort, uint32_t flags, CENOTIFYREQUEST* notify);
/// Changes the name, type and sort orders, as far as `info->flags` marks them. Local engine only.
bool UdaSetDatabaseInfo(const CEGUID* volume, CEOID oid, const CEDBASEINFOEX* info);
/// Without `specs` only stores the number of properties. Otherwise describes the `*count`
/// properties in `ids`, or the first ones when `ids` is null; names go into the callers' buffers.
bool UdaGetDatabaseProps(CeHandle database, uint16_t* count, const CEPROPID* ids,
                         CEPROPSPEC* specs);
bool UdaGetDbInformation(CeHandle database, BY_HANDLE_DB_INFORMATION* info);
/// Not offered on the handheld.
bool UdaDeleteDatabase(const CEGUID* volume, CEOID oid);

// Records

/// Moves the cursor; a miss sets kErrorSeek. `value` is an identifier, a count (signed 32-bit for
/// kSeekCurrent) or the address of `valueCount` CEPROPVAL keys, which may be fewer than the sort
/// order has. "Smaller" and "greater" mean earlier and later in that order. `index` may be null.
CEOID UdaSeekDatabase(CeHandle database, uint32_t seekType, uintptr_t value, uint16_t valueCount,
                      uint32_t* index);
/// Reads the properties `ids` (all when null) of the current record into `*buffer`: an array of
/// `*count` CEPROPVAL, then their texts and blobs. `*bufferSize` becomes the size needed; a smaller
/// buffer fails with kErrorInsufficientBuffer. A null `*buffer` asks only for the size, though a
/// plug-in may then hand out a block of its own, to be given to UdaFreeRecordMemory.
CEOID UdaReadRecord(CeHandle database, uint32_t flags, uint16_t* count, const CEPROPID* ids,
                    uint8_t** buffer, uint32_t* bufferSize, void* heap);
/// Writes some properties of `record`, or of a new record when that is 0. The cursor stays where it
/// is. A duplicate in a unique sort order fails with kErrorAlreadyExists and changes nothing.
CEOID UdaWriteRecordProps(CeHandle database, CEOID record, uint16_t count, const CEPROPVAL* values);
bool UdaDeleteRecord(CeHandle database, CEOID record);
/// Frees a block that a plug-in handed out. Any other pointer is left alone and gives false.
bool UdaFreeRecordMemory(void* buffer);
/// Asks the plug-in or handheld that keeps `tableName` to remove the children of `parent`. False
/// when nobody takes the request.
bool UdaRemoveChildren(CeHandle session, uint32_t unused, const char16_t* tableName, CEOID parent);

// Streams on a blob of the current record. What is written is stored by UdaStreamSaveChanges.

CeHandle UdaOpenStream(CeHandle database, CEPROPID property, uint32_t access);
bool UdaStreamRead(CeHandle stream, uint8_t* buffer, uint32_t count, uint32_t* read);
bool UdaStreamWrite(CeHandle stream, const uint8_t* buffer, uint32_t count, uint32_t* written);
bool UdaStreamSeek(CeHandle stream, int32_t distance, uint32_t origin, uint32_t* position);
bool UdaStreamSetSize(CeHandle stream, uint32_t size);
bool UdaStreamSaveChanges(CeHandle stream);

// Files

/// Reads at most `*size` bytes of a file and stores how many came. "REMOTE:" in front names a file
/// on the handheld. With a null buffer it stores the file's size and answers false.
bool UdaLoadFile(const char16_t* path, uint32_t shareMode, void* buffer, uint32_t* size);

// Plug-ins. They are looked for only beside this library ("Filevault.dll" is libFilevault.so), and
// serve the tables of these names on every local volume that the process mounts from then on.

/// Queues `count` tables for the next UdaMountEx.
bool UdaActivateStorage(const char16_t* library, const char16_t* const* specifications,
                        const char16_t* const* tableNames, uint32_t count);
bool UdaActivateStorageEx(hlvCUdaContext* context, const char16_t* library,
                          const char16_t* const* specifications, const char16_t* const* tableNames,
                          uint32_t count);
/// Queues, for the next UdaMountEx, that `dependentName` holds the parents of `tableName`.
bool UdaSetDependentDatabase(const char16_t* tableName, const char16_t* dependentName);
bool UdaSetDependentDatabaseEx(hlvCUdaContext* context, const char16_t* tableName,
                               const char16_t* dependentName);
/// 0 for a cursor of the local engine.
bool UdaGetProviderCaps(CeHandle database, uint32_t* caps);

// Extractors read some columns of a whole table, many rows a call.

/// `propertyIds` are field numbers; 0 asks for the record's identifier, which then leads each row.
/// Fails with kInvalidCeHandle for an unknown volume and with 0 otherwise.
CeHandle UdaCreateExtractor(CeHandle session, const CEGUID* volume, CEOID database,
                            const int32_t* propertyIds, int32_t count, UDA_EXTRACT_FORMAT format);
/// Packs whole rows, little-endian and unpadded: numbers and times in their own width, texts with a
/// terminator, blobs behind a 32-bit count. An absent value is zero or empty.
UDA_EXTRACT_RESULT UdaExtractorFetch(CeHandle extractor, uint8_t* buffer, int32_t size,
                                     int32_t* rows);
bool UdaCloseExtractor(CeHandle extractor);

/// The same three on the handheld's own handles.
CeHandle RdaCreateExtractor(CeHandle session, const CEGUID* volume, CEOID database,
                            const int32_t* propertyIds, int32_t count, UDA_EXTRACT_FORMAT format);
UDA_EXTRACT_RESULT RdaExtractorFetch(CeHandle extractor, uint8_t* buffer, int32_t size,
                                     int32_t* rows);
bool RdaCloseExtractor(CeHandle extractor);

}  // extern "C"
}  // namespace kest::storebridge
