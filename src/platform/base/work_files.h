#pragma once

#include <string_view>

#include <sys/types.h>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

/// Work files are hidden files beside the files they become: ".kest-", twelve hexadecimal digits
/// and an ending such as ".tmp". Nothing else of ours and nothing of anyone else's has that form.
inline constexpr std::string_view kTemporaryEnding = ".tmp";

/// A fresh work-file name in the folder of `target`.
Path WorkFileBeside(const Path& target, std::string_view ending);
bool IsWorkFileName(std::string_view name, std::string_view ending);

/// Creates the temporary file `path` (exclusively, with `mode` before the umask) and claims it with
/// the lock by which it tells that a running program owns it. The lock lasts as long as any
/// descriptor of that open file. Where the file system allows, the file is claimed before it has a
/// name, so that no other program ever finds it unclaimed.
UniqueFd CreateTemporaryFile(const Path& path, mode_t mode);

/// Removes the temporary files that a program left behind in `folder` when it was killed: those
/// whose lock nobody holds. Looks at each folder once in a run, the first time it is asked to.
void RemoveLeftoverTemporaryFiles(const Path& folder);

/// Removes every work file in `folder` that ends in one of `endings`, and the unclaimed temporary
/// files: for a caller that knows no running program can own them.
void RemoveLeftoverWorkFiles(const Path& folder, std::initializer_list<std::string_view> endings);

}  // namespace kest
