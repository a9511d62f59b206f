/*
 * Maps the storage's last error to the library's status codes and back. Two errors have a status
 * of their own, and the others keep their number, made negative where needed.
 */
#include "objectdb/storage/storage_error.h"

#include "platform/base/last_error.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

Status StatusFromLastError() {
    const uint32_t error = GetLastError();
    // The call did fail, so a missing error code must not turn into success.
    if (error == kErrorSuccess) return kErrUnexplained;
    if (error == kErrorAlreadyExists) return kErrDuplicateKey;
    if (error == storebridge::kErrorProviderActivation) return kErrProviderFailed;
    const auto status = static_cast<Status>(error);
    // Error 5 becomes -5, while a code that is already negative stays as it is.
    return Failed(status) ? status : -status;
}

uint32_t LastErrorFromStatus(Status status) {
    if (!Failed(status)) return kErrorSuccess;
    if (status == kErrDuplicateKey) return kErrorAlreadyExists;
    if (status == kErrProviderFailed) return storebridge::kErrorProviderActivation;
    // Undoes the negation, so -5 gives 5. The codes from kErrInvalidArgument down to
    // kErrExtractorFailed are the library's own, and lower ones are the storage's negative errors.
    if (status > kErrInvalidArgument) return static_cast<uint32_t>(-status);
    if (status >= kErrExtractorFailed) return kErrorGenFailure;
    return static_cast<uint32_t>(status);
}

Status StatusFromFailedSeek() {
    return GetLastError() == kErrorSeek ? kNoMoreRows : StatusFromLastError();
}

}  // namespace kest::orbisdb
