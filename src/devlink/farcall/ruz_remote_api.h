#pragma once

#include <functional>

#include "devlink/farcall/remote_api.h"
#include "platform/base/ce_types.h"

namespace kest::farcall {

class ResultRow;
struct StorageCall;

/// Runs the functions of the handheld's database storage. They have the contracts of their
/// namesakes in Storebridge, on the handheld's own handles, and report through the thread's last
/// error. A reply that lacks what its call needs gives kErrorInvalidBlock. Whatever a call carries
/// must fit into one frame of 128 KiB.
class hlvCRuzRemoteAPI : public hlvCRemoteAPI {
public:
    /// Sends a marshalled call and copies its reply.
    HResult RuzInvoke(uint8_t call, ByteSpan payload, wirelink::hlvCBuffer& reply);

    bool RuzMount(CEGUID* volume, const char16_t* path, const CEVOLUMEOPTIONS* options,
                  uint32_t mode);
    bool RuzUnmount(const CEGUID* volume);
    bool RuzFlush(const CEGUID* volume);
    CeHandle RuzCreateSession(const CEGUID* volume);
    bool RuzCloseHandle(CeHandle handle);
    bool RuzBeginTransaction(CeHandle session, uint32_t isolation);
    bool RuzEndTransaction(CeHandle session, uint32_t commit);

    CeHandle RuzFindFirstDatabase(const CEGUID* volume, uint32_t type);
    CEOID RuzFindNextDatabase(CeHandle enumeration, CEGUID* volume);
    bool RuzOidGetInfo(const CEGUID* volume, CEOID oid, CEOIDINFOEX* info);
    CEOID RuzCreateDatabase(const CEGUID* volume, const CEDBASEINFOEX* info, uint32_t count,
                            const CEPROPSPEC* specs);
    CeHandle RuzOpenDatabase(CeHandle session, const CEGUID* volume, CEOID* oid,
                             const char16_t* name, const SORTORDERSPECEX* sort, uint32_t flags,
                             CENOTIFYREQUEST* notSent);
    bool RuzGetDatabaseProps(CeHandle database, uint16_t* count, const CEPROPID* ids,
                             CEPROPSPEC* specs);
    bool RuzGetDbInformation(CeHandle database, BY_HANDLE_DB_INFORMATION* info);

    CEOID RuzSeekDatabase(CeHandle database, uint32_t type, uintptr_t value, uint16_t valueCount,
                          uint32_t* index);
    /// Sizes are those in memory. With flag 1 a buffer that is too small is replaced by one that
    /// the caller gives to `free`.
    CEOID RuzReadRecordProps(CeHandle database, uint32_t flags, uint16_t* count,
                             const CEPROPID* ids, uint8_t** buffer, uint32_t* bufferSize,
                             void* notSent);
    CEOID RuzWriteRecordProps(CeHandle database, CEOID record, uint16_t count,
                              const CEPROPVAL* values);
    bool RuzDeleteRecord(CeHandle database, CEOID record);

    CeHandle RuzOpenStream(CeHandle database, CEPROPID property, uint32_t access);
    bool RuzStreamRead(CeHandle stream, uint8_t* buffer, uint32_t count, uint32_t* read);
    bool RuzStreamWrite(CeHandle stream, const uint8_t* data, uint32_t count, uint32_t* written);
    bool RuzStreamSeek(CeHandle stream, int32_t distance, uint32_t origin, uint32_t* position);
    bool RuzStreamSetSize(CeHandle stream, uint32_t size);
    bool RuzStreamSaveChanges(CeHandle stream);

    bool RuzLoadFile(const char16_t* path, uint32_t shareMode, void* buffer, uint32_t* size);
    /// Only the first text of each array travels.
    bool RuzActivateStorage(const char16_t* library, const char16_t* const* specifications,
                            const char16_t* const* tableNames, uint32_t count);
    /// Only the low half of `session` travels.
    bool RuzRemoveChildren(int64_t session, const char16_t* tableName, CEOID parent);
    bool RuzGetProviderCaps(CeHandle database, uint32_t* caps);
    bool RuzSetDependentDatabase(const char16_t* tableName, const char16_t* dependentName);

    CeHandle RuzCreateExtractor(CeHandle session, const CEGUID* volume, CEOID database,
                                const int32_t* propertyIds, int32_t count, int32_t format);
    /// 0 to 2 as the handheld answers; 3 on failure.
    int32_t RuzExtractorFetch(CeHandle extractor, uint8_t* buffer, int32_t size, int32_t* rows);
    bool RuzCloseExtractor(CeHandle extractor);

private:
    class Arguments;
    /// Reads what follows the result. It may turn the result into a failure, with an error.
    using OutputReader = std::function<void(ResultRow& row, uint32_t& result, uint32_t& error)>;

    bool Exchange(Arguments& arguments, wirelink::hlvCBuffer& reply);
    uint32_t Perform(Arguments&& arguments, const OutputReader& readOutputs = {});
};

}  // namespace kest::farcall
