#pragma once

#include <string_view>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

enum class FileAccess {
    Default,    ///< The permissions of the file replaced, or what the umask gives a new one.
    OwnerOnly,  ///< Mode 0600, for keys.
};

/// Replaces a file all at once or not at all. The new content goes to a temporary file beside the
/// target, which Commit() syncs and renames. Until that succeeds the old file is untouched, and
/// without it the temporary file is removed. A symbolic link is followed; a file that the user may
/// not write is not replaced. The first replacement in a folder removes the temporary files that
/// killed programs left there.
///
/// Failure is sticky, so it is enough to check Commit(). It sets the last error and `errno`.
class SafeFile {
public:
    explicit SafeFile(const Path& target, FileAccess access = FileAccess::Default);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();

    /// False once a step has failed, the creation of the temporary file included.
    bool Ok() const { return m_errno == 0; }
    /// The bytes written so far.
    uint64_t Size() const { return m_size; }

    /// Appends. Small writes are gathered, so their failure may show only later.
    bool Write(ByteSpan bytes);
    bool Write(std::string_view text) { return Write(AsBytes(text)); }
    /// Writes at `offset`, for a header that is known only at the end.
    bool WriteAt(uint64_t offset, ByteSpan bytes);

    /// For a library that wants to write by name: it fills this file, and then comes Commit().
    const Path& TemporaryPath() const { return m_temporary; }

    [[nodiscard]] bool Commit();

private:
    bool Create(FileAccess access);
    bool Flush();
    bool Check(bool succeeded);

    Path m_target;
    Path m_temporary;
    UniqueFd m_file;
    UniqueFd m_claim;
    Bytes m_pending;
    uint64_t m_size = 0;
    int m_errno = 0;
};

/// Writes a whole file through a SafeFile.
[[nodiscard]] bool SafeReplace(const Path& target, ByteSpan bytes,
                               FileAccess access = FileAccess::Default);
[[nodiscard]] bool SafeReplace(const Path& target, std::string_view text,
                               FileAccess access = FileAccess::Default);

/// Copies a file of any size through a SafeFile.
[[nodiscard]] bool SafeCopy(const Path& source, const Path& target);

}  // namespace kest
