#include "storage/storebridge/rda_context.h"

namespace kest::storebridge {

bool UdaConnect(const char*, const char*, hlvCUdaContext**) {
    return FailWith(kErrorDeviceNotConnected);
}

bool UdaDisconnect(hlvCUdaContext* context) {
    if (context) {
        context->Close();
        context->Release();
    }
    return true;
}

CeHandle RdaCreateExtractor(CeHandle, const CEGUID*, CEOID, const int32_t*, int32_t,
                            UDA_EXTRACT_FORMAT) {
    SetLastError(kErrorDeviceNotConnected);
    return kInvalidCeHandle;
}

UDA_EXTRACT_RESULT RdaExtractorFetch(CeHandle, uint8_t*, int32_t, int32_t*) {
    SetLastError(kErrorDeviceNotConnected);
    return UDA_EXTRACT_RESULT::Failed;
}

bool RdaCloseExtractor(CeHandle) { return FailWith(kErrorDeviceNotConnected); }

}  // namespace kest::storebridge
