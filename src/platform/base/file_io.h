#pragma once

// Reading and writing host files. A failure sets both the last error and `errno`.

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

/// The whole file. Fails for a folder, and for a file longer than `maxSize`.
std::optional<Bytes> ReadWholeFile(const Path& path,
                                   size_t maxSize = std::numeric_limits<int32_t>::max());
std::optional<std::string> ReadTextFile(const Path& path,
                                        size_t maxSize = std::numeric_limits<int32_t>::max());

/// A file open for reading, and its size when it was opened. The size is only a hint: files under
/// /proc report 0, and any file may grow meanwhile.
struct OpenedFile {
    UniqueFd fd;
    size_t size = 0;
};
/// Fails for a file longer than `maxSize`; a folder fails at the first read.
std::optional<OpenedFile> OpenForReading(const Path& path, size_t maxSize);

/// Reads until `target` is full or the file ends, and returns the number of bytes read.
std::optional<size_t> ReadAt(int fd, uint64_t offset, std::span<uint8_t> target);

/// Writes all of `bytes` to an open file. Code that writes files by itself uses these two, so
/// that the write hook sees it.
[[nodiscard]] bool WriteAll(int fd, ByteSpan bytes);
[[nodiscard]] bool WriteAllAt(int fd, uint64_t offset, ByteSpan bytes);

/// Asked before every write to a file, every SafeFile commit and the syncs that writers make of
/// their own. It returns 0 to let the step go ahead, or the `errno` value with which it fails.
/// This is how a full or failing disk is simulated.
using WriteHook = std::function<int()>;
/// Returns the hook that was installed before. An empty one lets everything pass.
WriteHook SetWriteHook(WriteHook hook);
/// Asks the hook, for writes that a library makes on our behalf.
[[nodiscard]] bool WriteAllowed();

}  // namespace kest
