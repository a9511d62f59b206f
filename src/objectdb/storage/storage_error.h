#pragma once

#include "objectdb/base/status.h"

namespace kest::orbisdb {

/// The failure behind the Storebridge call that has just failed. Ask before any other call.
Status StatusFromLastError();

/// The same for a seek or a record read, where running out of records is kNoMoreRows.
Status StatusFromFailedSeek();

/// kOk, or StatusFromLastError for a call that answered false.
inline Status Checked(bool succeeded) { return succeeded ? kOk : StatusFromLastError(); }

}  // namespace kest::orbisdb
