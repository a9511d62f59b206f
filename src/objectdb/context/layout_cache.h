#pragma once

#include <memory>

#include "objectdb/base/forward.h"
#include "objectdb/base/wide_string.h"

namespace kest::orbisdb {

/// The layout in the file at `path`. It is read, and its storage providers are queued for the next
/// mount, only when no holder of an earlier result for that path is left in the process.
Status AcquireLayout(const hlvstring_t& path, std::shared_ptr<hlvCDbLayout>& layout);

}  // namespace kest::orbisdb
