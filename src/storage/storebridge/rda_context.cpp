#include "storage/storebridge/rda_context.h"

#include <utility>

namespace kest::storebridge {

namespace {

using Api = farcall::hlvCRuzRemoteAPI;

/// A function with the signature of `Method`, which calls it on the one remote API.
template <auto Method>
constexpr auto kForward = [](auto... arguments) { return (RemoteApi().*Method)(arguments...); };

}  // namespace

Api& RemoteApi() { return storage::ProcessWide<Api>(); }

bool hlvCRdaContext::Load() {
    m_functions = {
        .mount = kForward<&Api::RuzMount>,
        .unmount = kForward<&Api::RuzUnmount>,
        .flush = kForward<&Api::RuzFlush>,
        .createDatabase = kForward<&Api::RuzCreateDatabase>,
        .getDatabaseProps = kForward<&Api::RuzGetDatabaseProps>,
        .getDbInformation = kForward<&Api::RuzGetDbInformation>,
        .findFirstDatabase = kForward<&Api::RuzFindFirstDatabase>,
        .findNextDatabase = kForward<&Api::RuzFindNextDatabase>,
        .openDatabase = kForward<&Api::RuzOpenDatabase>,
        .seek = kForward<&Api::RuzSeekDatabase>,
        .readRecord = kForward<&Api::RuzReadRecordProps>,
        .writeRecord = kForward<&Api::RuzWriteRecordProps>,
        .deleteRecord = kForward<&Api::RuzDeleteRecord>,
        .openStream = kForward<&Api::RuzOpenStream>,
        .streamRead = kForward<&Api::RuzStreamRead>,
        .streamWrite = kForward<&Api::RuzStreamWrite>,
        .streamSaveChanges = kForward<&Api::RuzStreamSaveChanges>,
        .streamSeek = kForward<&Api::RuzStreamSeek>,
        .streamSetSize = kForward<&Api::RuzStreamSetSize>,
        .oidGetInfo = kForward<&Api::RuzOidGetInfo>,
        .closeHandle = kForward<&Api::RuzCloseHandle>,
        .createSession = kForward<&Api::RuzCreateSession>,
        .beginTransaction = kForward<&Api::RuzBeginTransaction>,
        .endTransaction = kForward<&Api::RuzEndTransaction>,
    };
    return true;
}

bool hlvCRdaContext::Connect(const char* linkName) {
    const uint32_t sharedHandle = RemoteApi().GetHandle();
    int32_t status = 0;
    RemoteApi().OpenConnection(linkName, &status);
    m_connected = status == 0;
    if (m_connected) return true;
    RemoteApi().SetHandle(sharedHandle);  // Other contexts keep their link.
    return FailWith(status > 0 ? status : kErrorDeviceNotConnected);
}

bool hlvCRdaContext::Close() {
    if (std::exchange(m_connected, false)) RemoteApi().CloseConnection();
    return true;
}

bool UdaConnect(const char*, const char* linkName, hlvCUdaContext** context) {
    return storage::Guarded([&] {
        storage::Require(context);
        RefPtr<hlvCRdaContext> remote(new hlvCRdaContext);
        if (!remote->Load() || !remote->Connect(linkName)) return false;
        *context = remote.Detach();
        return true;
    });
}

bool UdaDisconnect(hlvCUdaContext* context) {
    if (context) {
        context->Close();
        context->Release();
    }
    return true;
}

Api* UdaGetRemoteAPI() { return &RemoteApi(); }

CeHandle RdaCreateExtractor(CeHandle session, const CEGUID* volume, CEOID database,
                            const int32_t* propertyIds, int32_t count, UDA_EXTRACT_FORMAT format) {
    return RemoteApi().RuzCreateExtractor(session, volume, database, propertyIds, count,
                                          static_cast<int32_t>(format));
}

UDA_EXTRACT_RESULT RdaExtractorFetch(CeHandle extractor, uint8_t* buffer, int32_t size,
                                     int32_t* rows) {
    return UDA_EXTRACT_RESULT{RemoteApi().RuzExtractorFetch(extractor, buffer, size, rows)};
}

bool RdaCloseExtractor(CeHandle extractor) { return RemoteApi().RuzCloseExtractor(extractor); }

}  // namespace kest::storebridge
