#pragma once

#include "objectdb/base/status.h"

namespace kest::orbisdb {

/// The failure behind the Storebridge call that has just failed. Ask before any other call.
Status StatusFromLastError();

/// The same for a seek or a record read, where running out of records is kNoMoreRows.
Status StatusFromFailedSeek();

/// The other way round, for a caller who tells the user why a storage call failed: the last
/// error that StatusFromLastError turned into `status`, and kErrorGenFailure for a failure of the
/// library's own. The storage's positive errors lie below 0x10000; its negative ones, such as a
/// plug-in's own, are taken as they stand.
uint32_t LastErrorFromStatus(Status status);

/// kOk, or StatusFromLastError for a call that answered false.
inline Status Checked(bool succeeded) { return succeeded ? kOk : StatusFromLastError(); }

}  // namespace kest::orbisdb
