#include "devlink/farcall/ruz_remote_api.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "devlink/farcall/result_row.h"
#include "platform/base/last_error.h"

namespace kest::farcall {

struct StorageCall {
    uint32_t selector;
    uint8_t number;
    uint32_t failed = 0;
};

namespace {

constexpr uint32_t kFetchFailed = 3;

constexpr StorageCall kMount{1, 100};
constexpr StorageCall kUnmount{3, 101};
constexpr StorageCall kFlush{4, 102};
constexpr StorageCall kCreateSession{5, 103, kInvalidCeHandle};
constexpr StorageCall kCloseHandle{6, 104};
constexpr StorageCall kFindFirstDatabase{7, 105, kInvalidCeHandle};
constexpr StorageCall kFindNextDatabase{8, 106};
constexpr StorageCall kOidGetInfo{9, 107};
constexpr StorageCall kCreateDatabase{10, 108};
constexpr StorageCall kOpenDatabase{11, 109, kInvalidCeHandle};
constexpr StorageCall kWriteRecordProps{12, 110};
constexpr StorageCall kReadRecordProps{13, 111};
constexpr StorageCall kSeekDatabase{14, 112};
constexpr StorageCall kBeginTransaction{15, 113};
constexpr StorageCall kEndTransaction{16, 114};
constexpr StorageCall kDeleteRecord{17, 115};
constexpr StorageCall kGetDatabaseProps{19, 117};
constexpr StorageCall kGetDbInformation{20, 118};
constexpr StorageCall kOpenStream{26, 120, kInvalidCeHandle};
constexpr StorageCall kStreamRead{27, 121};
constexpr StorageCall kStreamWrite{28, 122};
constexpr StorageCall kStreamSeek{30, 123};
constexpr StorageCall kStreamSetSize{29, 124};
constexpr StorageCall kStreamSaveChanges{31, 125};
constexpr StorageCall kLoadFile{21, 126};
constexpr StorageCall kActivateStorage{22, 127};
constexpr StorageCall kRemoveChildren{23, 128};
constexpr StorageCall kGetProviderCaps{24, 129};
constexpr StorageCall kSetDependentDatabase{25, 130};
constexpr StorageCall kCreateExtractor{32, 131, kInvalidCeHandle};
// The handheld tells these two apart by their selectors.
constexpr StorageCall kExtractorFetch{33, 132, kFetchFailed};
constexpr StorageCall kCloseExtractor{34, 132};

constexpr uint32_t kValueSeeks = kSeekValueSmaller | kSeekValueFirstEqual | kSeekValueGreater |
                                 kSeekValueNextEqual | kSeekValueGreaterOrEqual |
                                 kSeekValueSmallerOrEqual;
constexpr uint32_t kAllowRealloc = 1;

/// For the calls whose only further result is one value or structure.
template <class T>
auto Output(T* target) {
    return [target](ResultRow& row, uint32_t&, uint32_t&) { row.ReadInto(target); };
}

/// Copies the `count` bytes that the handheld says it has read.
void CopyData(ResultRow& row, ByteSpan data, uint32_t count, void* buffer, uint32_t capacity) {
    row.Require(count <= capacity && count <= data.size());
    if (row.Ok()) std::copy_n(data.begin(), count, static_cast<uint8_t*>(buffer));
}

/// Returns 0, or why the values could not be handed over.
uint32_t DeliverValues(std::span<const CEPROPVAL> values, bool mayAllocate, uint8_t*& buffer,
                       size_t capacity) {
    const size_t size = PackedPropsSize(values);
    if (!buffer || size > capacity) {
        if (!mayAllocate) return kErrorInsufficientBuffer;
        void* const block = std::calloc(std::max<size_t>(size, 1), 1);
        if (!block) return kErrorNotEnoughMemory;
        buffer = static_cast<uint8_t*>(block);
    }
    PackProps(values, buffer);
    return kErrorSuccess;
}

}  // namespace

/// An argument list that begins with the selector of its call.
class hlvCRuzRemoteAPI::Arguments : public hlvCRUdaArgumentList {
public:
    template <class... Pointers>
    explicit Arguments(const StorageCall& call, Pointers... arguments) : m_call(call) {
        Append(&call.selector);
        (Append(arguments), ...);
    }

    /// Unlike Append, a null one takes no room.
    template <class T>
    void AppendIfGiven(const T* items, size_t count = 1) {
        items ? Append(items, count) : Append(nullptr);
    }

    const StorageCall& Call() const { return m_call; }

private:
    const StorageCall& m_call;
};

HResult hlvCRuzRemoteAPI::RuzInvoke(uint8_t call, ByteSpan payload, wirelink::hlvCBuffer& reply) {
    reply.Set(nullptr, 0);
    const bool answered =
        zrExecuteRapiFunction(call, wirelink::hlvCBuffer::Over(payload), reply, kNoReplyLimit);
    return answered ? kResultOk : kResultFail;
}

bool hlvCRuzRemoteAPI::Exchange(Arguments& arguments, wirelink::hlvCBuffer& reply) {
    if (arguments.GetSize() > wirelink::hlvCSBINMessage::kMaxPayload)
        return FailWith(kErrorInvalidData);
    return RuzInvoke(arguments.Call().number, arguments.Marshal(), reply) == kResultOk ||
           FailWith(GetLastError());
}

uint32_t hlvCRuzRemoteAPI::Perform(Arguments&& arguments, const OutputReader& readOutputs) {
    const StorageCall& call = arguments.Call();
    wirelink::hlvCBuffer reply;
    if (!Exchange(arguments, reply)) return call.failed;

    ResultRow row(reply.Unread());
    uint32_t error = kErrorSuccess, result = call.failed;
    if (&call == &kMount) row.ReadInto(&result);
    row.ReadInto(&error);
    if (&call != &kMount && &call != &kExtractorFetch) row.ReadInto(&result);
    // A call that failed on the handheld need not deliver its other results.
    const bool failedThere = row.Ok() && result == call.failed && error != kErrorSuccess;
    if (row.Ok() && readOutputs) readOutputs(row, result, error);

    SetLastError(row.Ok() || failedThere ? error : kErrorInvalidBlock);
    return row.Ok() ? result : call.failed;
}

bool hlvCRuzRemoteAPI::RuzMount(CEGUID* volume, const char16_t* path,
                                const CEVOLUMEOPTIONS* options, uint32_t mode) {
    return Perform(Arguments(kMount, path, options, &mode),
                   [&](ResultRow& row, uint32_t& result, uint32_t&) {
                       if (result != 0) row.ReadInto(volume);
                   });
}

bool hlvCRuzRemoteAPI::RuzUnmount(const CEGUID* volume) {
    return Perform(Arguments(kUnmount, volume));
}

bool hlvCRuzRemoteAPI::RuzFlush(const CEGUID* volume) { return Perform(Arguments(kFlush, volume)); }

CeHandle hlvCRuzRemoteAPI::RuzCreateSession(const CEGUID* volume) {
    return Perform(Arguments(kCreateSession, volume));
}

bool hlvCRuzRemoteAPI::RuzCloseHandle(CeHandle handle) {
    return Perform(Arguments(kCloseHandle, &handle));
}

bool hlvCRuzRemoteAPI::RuzBeginTransaction(CeHandle session, uint32_t isolation) {
    return Perform(Arguments(kBeginTransaction, &session, &isolation));
}

bool hlvCRuzRemoteAPI::RuzEndTransaction(CeHandle session, uint32_t commit) {
    return Perform(Arguments(kEndTransaction, &session, &commit));
}

CeHandle hlvCRuzRemoteAPI::RuzFindFirstDatabase(const CEGUID* volume, uint32_t type) {
    return Perform(Arguments(kFindFirstDatabase, volume, &type));
}

CEOID hlvCRuzRemoteAPI::RuzFindNextDatabase(CeHandle enumeration, CEGUID* volume) {
    return Perform(Arguments(kFindNextDatabase, &enumeration), Output(volume));
}

bool hlvCRuzRemoteAPI::RuzOidGetInfo(const CEGUID* volume, CEOID oid, CEOIDINFOEX* info) {
    return Perform(Arguments(kOidGetInfo, volume, &oid, info), Output(info));
}

CEOID hlvCRuzRemoteAPI::RuzCreateDatabase(const CEGUID* volume, const CEDBASEINFOEX* info,
                                          uint32_t count, const CEPROPSPEC* specs) {
    Arguments arguments(kCreateDatabase, volume, info, &count);
    arguments.Append(specs, count);
    return Perform(std::move(arguments));
}

CeHandle hlvCRuzRemoteAPI::RuzOpenDatabase(CeHandle session, const CEGUID* volume, CEOID* oid,
                                           const char16_t* name, const SORTORDERSPECEX* sort,
                                           uint32_t flags, CENOTIFYREQUEST*) {
    return Perform(Arguments(kOpenDatabase, &session, volume, oid, name, sort, &flags),
                   Output(oid));
}

bool hlvCRuzRemoteAPI::RuzGetDatabaseProps(CeHandle database, uint16_t* count, const CEPROPID* ids,
                                           CEPROPSPEC* specs) {
    const size_t capacity = count && specs ? *count : 0;
    Arguments arguments(kGetDatabaseProps, &database);
    arguments.AppendIfGiven(count);
    if (count) {
        arguments.AppendIfGiven(ids, *count);
        arguments.AppendIfGiven(specs, *count);
    }
    return Perform(std::move(arguments), [&](ResultRow& row, uint32_t& result, uint32_t&) {
        if (result == 0) return;
        uint16_t reported = 0;
        row.ReadInto(&reported);
        if (capacity > 0) {
            const std::vector<CEPROPSPEC> received = row.ReadPropSpecArray();
            row.Require(received.size() >= reported && reported <= capacity);
            for (size_t i = 0; row.Ok() && i < reported; ++i) CopyPropSpec(received[i], specs[i]);
        }
        if (count && row.Ok()) *count = reported;
    });
}

bool hlvCRuzRemoteAPI::RuzGetDbInformation(CeHandle database, BY_HANDLE_DB_INFORMATION* info) {
    return Perform(Arguments(kGetDbInformation, &database, info), Output(info));
}

CEOID hlvCRuzRemoteAPI::RuzSeekDatabase(CeHandle database, uint32_t type, uintptr_t value,
                                        uint16_t valueCount, uint32_t* index) {
    const auto number = static_cast<uint32_t>(value);
    Arguments arguments(kSeekDatabase, &database, &type, &valueCount);
    if (value != 0 && (type & kValueSeeks))
        arguments.Append(reinterpret_cast<const CEPROPVAL*>(value), valueCount);
    else
        arguments.Append(&number);
    arguments.AppendIfGiven(index);
    return Perform(std::move(arguments), Output(index));
}

CEOID hlvCRuzRemoteAPI::RuzReadRecordProps(CeHandle database, uint32_t flags, uint16_t* count,
                                           const CEPROPID* ids, uint8_t** buffer,
                                           uint32_t* bufferSize, void*) {
    Arguments arguments(kReadRecordProps, &database, &flags);
    arguments.AppendIfGiven(count);
    if (count) arguments.AppendIfGiven(ids, *count);
    arguments.AppendIfGiven(bufferSize);

    return Perform(std::move(arguments), [&](ResultRow& row, uint32_t& oid, uint32_t& error) {
        uint16_t valueCount = 0;
        uint32_t wireSize = 0;
        row.ReadInto(&valueCount);
        row.ReadInto(&wireSize);
        const size_t needed = AlignUp(wireSize, kArgumentAlignment) +
                              valueCount * (sizeof(CEPROPVAL) - CEPROPVAL::kWireSize);
        row.Require(needed <= UINT32_MAX);
        if (!row.Ok() || (oid == 0 && wireSize == 0)) return;
        if (count) *count = valueCount;
        if (!bufferSize) return;

        const size_t capacity = std::exchange(*bufferSize, static_cast<uint32_t>(needed));
        const bool mayAllocate = flags & kAllowRealloc;
        if (oid == 0 || !buffer || (!*buffer && !mayAllocate)) return;
        uint32_t failure = kErrorInsufficientBuffer;
        if (needed <= capacity || mayAllocate) {
            const std::vector<CEPROPVAL> values = row.ReadPropValArray();
            row.Require(values.size() == valueCount);
            if (!row.Ok()) return;
            *bufferSize = static_cast<uint32_t>(PackedPropsSize(values));
            failure = DeliverValues(values, mayAllocate, *buffer, capacity);
        }
        if (failure != kErrorSuccess) std::tie(oid, error) = std::pair(0, failure);
    });
}

CEOID hlvCRuzRemoteAPI::RuzWriteRecordProps(CeHandle database, CEOID record, uint16_t count,
                                            const CEPROPVAL* values) {
    Arguments arguments(kWriteRecordProps, &database, &record, &count);
    arguments.Append(values, count);
    return Perform(std::move(arguments));
}

bool hlvCRuzRemoteAPI::RuzDeleteRecord(CeHandle database, CEOID record) {
    return Perform(Arguments(kDeleteRecord, &database, &record));
}

CeHandle hlvCRuzRemoteAPI::RuzOpenStream(CeHandle database, CEPROPID property, uint32_t access) {
    return Perform(Arguments(kOpenStream, &database, &property, &access));
}

bool hlvCRuzRemoteAPI::RuzStreamRead(CeHandle stream, uint8_t* buffer, uint32_t count,
                                     uint32_t* read) {
    Arguments arguments(kStreamRead, &stream);
    arguments.AppendIfGiven(buffer, count);
    arguments.Append(&count);
    return Perform(std::move(arguments), [&](ResultRow& row, uint32_t&, uint32_t&) {
        uint32_t received = 0;
        row.ReadInto(&received);
        CopyData(row, row.ReadBlock(), received, buffer, buffer ? count : 0);
        if (read) *read = row.Ok() ? received : 0;
    });
}

bool hlvCRuzRemoteAPI::RuzStreamWrite(CeHandle stream, const uint8_t* data, uint32_t count,
                                      uint32_t* written) {
    Arguments arguments(kStreamWrite, &stream);
    arguments.AppendIfGiven(data, count);
    arguments.Append(&count);
    return Perform(std::move(arguments), Output(written));
}

bool hlvCRuzRemoteAPI::RuzStreamSeek(CeHandle stream, int32_t distance, uint32_t origin,
                                     uint32_t* position) {
    return Perform(Arguments(kStreamSeek, &stream, &distance, &origin), Output(position));
}

bool hlvCRuzRemoteAPI::RuzStreamSetSize(CeHandle stream, uint32_t size) {
    return Perform(Arguments(kStreamSetSize, &stream, &size));
}

bool hlvCRuzRemoteAPI::RuzStreamSaveChanges(CeHandle stream) {
    return Perform(Arguments(kStreamSaveChanges, &stream));
}

bool hlvCRuzRemoteAPI::RuzLoadFile(const char16_t* path, uint32_t shareMode, void* buffer,
                                   uint32_t* size) {
    const uint32_t capacity = buffer && size ? *size : 0;
    Arguments arguments(kLoadFile, path, &shareMode);
    arguments.AppendIfGiven(static_cast<const uint8_t*>(buffer), capacity);
    arguments.AppendIfGiven(size);
    return Perform(std::move(arguments), [&](ResultRow& row, uint32_t& result, uint32_t&) {
        const ByteSpan data = row.ReadBlock();
        uint32_t reported = 0;
        row.ReadInto(&reported);
        if (buffer && result != 0) CopyData(row, data, reported, buffer, capacity);
        if (size && row.Ok()) *size = reported;
    });
}

bool hlvCRuzRemoteAPI::RuzActivateStorage(const char16_t* library,
                                          const char16_t* const* specifications,
                                          const char16_t* const* tableNames, uint32_t count) {
    const auto first = [&](const char16_t* const* texts) {
        return texts && count > 0 ? *texts : nullptr;
    };
    return Perform(
        Arguments(kActivateStorage, library, first(specifications), first(tableNames), &count));
}

bool hlvCRuzRemoteAPI::RuzRemoveChildren(int64_t session, const char16_t* tableName, CEOID parent) {
    const auto handle = static_cast<CeHandle>(session);
    return Perform(Arguments(kRemoveChildren, &handle, tableName, &parent));
}

bool hlvCRuzRemoteAPI::RuzGetProviderCaps(CeHandle database, uint32_t* caps) {
    return Perform(Arguments(kGetProviderCaps, &database), Output(caps));
}

bool hlvCRuzRemoteAPI::RuzSetDependentDatabase(const char16_t* tableName,
                                               const char16_t* dependentName) {
    return Perform(Arguments(kSetDependentDatabase, tableName, dependentName));
}

CeHandle hlvCRuzRemoteAPI::RuzCreateExtractor(CeHandle session, const CEGUID* volume,
                                              CEOID database, const int32_t* propertyIds,
                                              int32_t count, int32_t format) {
    Arguments arguments(kCreateExtractor, &session, volume, &database);
    arguments.AppendIfGiven(propertyIds, std::max(count, 0));
    arguments.Append(&count);
    arguments.Append(&format);
    return Perform(std::move(arguments));
}

int32_t hlvCRuzRemoteAPI::RuzExtractorFetch(CeHandle extractor, uint8_t* buffer, int32_t size,
                                            int32_t* rows) {
    const uint32_t capacity = buffer ? std::max(size, 0) : 0;
    const auto read = [&](ResultRow& row, uint32_t& result, uint32_t&) {
        const ByteSpan data = row.ReadBlock();
        int32_t received = 0;
        row.ReadInto(&received);
        row.ReadInto(&result);
        row.Require(received >= 0 && result <= kFetchFailed);
        CopyData(row, data, static_cast<uint32_t>(data.size()), buffer, capacity);
        if (rows) *rows = row.Ok() ? received : 0;
    };
    return static_cast<int32_t>(Perform(Arguments(kExtractorFetch, &extractor, &capacity), read));
}

bool hlvCRuzRemoteAPI::RuzCloseExtractor(CeHandle extractor) {
    return Perform(Arguments(kCloseExtractor, &extractor));
}

}  // namespace kest::farcall
