#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "storage/storebridge/library_state.h"

namespace kest::storebridge {
namespace {

using namespace storage;

/// Null, with the last error, when the table cannot be read.
std::unique_ptr<hlvCUdaExtractor> OpenExtractor(CeHandle session, const CEGUID* volume, CEOID table,
                                                std::span<const int32_t> fields,
                                                UDA_EXTRACT_FORMAT format) {
    const CeHandle database =
        UdaOpenDatabase(session, volume, &table, nullptr, nullptr, kOpenAutoIncrement, nullptr);
    if (!IsValidHandle(database)) return nullptr;
    const bool needsSeeks = HandleAt(database).owner != nullptr;
    auto extractor = std::make_unique<hlvCUdaExtractor>(database, needsSeeks, format);
    return extractor->SelectFields(fields) ? std::move(extractor) : nullptr;
}

}  // namespace

CeHandle UdaCreateExtractor(CeHandle session, const CEGUID* guid, CEOID database,
                            const int32_t* propertyIds, int32_t count, UDA_EXTRACT_FORMAT format) {
    hlvCUdaVolume* volume = Guarded([&] { return &VolumeAt(guid); });
    if (!volume) return kInvalidCeHandle;
    return Guarded([&]() -> CeHandle {
        if (volume->Context().IsRemote()) {
            return WrapHandle(*volume, RdaCreateExtractor(HandleAt(session).raw, guid, database,
                                                          propertyIds, count, format));
        }
        Require(count > 0 && count <= std::numeric_limits<uint16_t>::max());
        auto extractor = OpenExtractor(session, guid, database, Array(propertyIds, count), format);
        if (!extractor) return 0;
        return State().handles.Add({.volume = volume, .extractor = std::move(extractor)});
    });
}

UDA_EXTRACT_RESULT UdaExtractorFetch(CeHandle extractor, uint8_t* buffer, int32_t size,
                                     int32_t* rows) {
    const auto fetch = [&] {
        Deref(rows) = 0;
        const hlvCUdaHandle& handle = HandleAt(extractor);
        if (handle.volume->Context().IsRemote())
            return RdaExtractorFetch(handle.raw, buffer, size, rows);
        Require(handle.extractor != nullptr, kErrorInvalidHandle);
        return handle.extractor->Fetch(std::span(buffer, buffer && size > 0 ? size : 0), *rows);
    };
    return Guarded(fetch, UDA_EXTRACT_RESULT::Failed);
}

bool UdaCloseExtractor(CeHandle extractor) {
    return Guarded([&] {
        if (!State().handles.At(extractor).volume->Context().IsRemote())
            return UdaCloseHandle(extractor);
        return RdaCloseExtractor(State().handles.Take(extractor).raw);
    });
}

}  // namespace kest::storebridge
