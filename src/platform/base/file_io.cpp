/*
 * Reads and writes host files in full, carrying on after short counts and interrupted calls. Both
 * whole-file readers go through ReadToEnd, which opens the file with a size limit and fetches it
 * by ReadAt. WriteAll and WriteAllAt share WriteRepeatedly, which asks the installed hook before
 * the first byte. The hook is shared by all threads and guarded by a mutex.
 */
#include "platform/base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>

#include "platform/base/last_error.h"
#include "platform/base/unique_fd.h"

namespace kest {
namespace {

constexpr size_t kSmallestRead = 4096;

std::mutex hookMutex;
WriteHook writeHook;

bool FailWithErrno(int value) {
    errno = value;
    // The qualified name reaches the function without parameters, which this overload hides.
    return kest::FailWithErrno();
}

template <class Container>
bool ReadToEnd(const Path& path, size_t maxSize, Container& content) {
    const auto file = OpenForReading(path, maxSize);
    if (!file) return false;
    size_t size = 0;
    // One byte more than the reported size lets a short read prove the end in one round: 10,000
    // bytes are read into room for 10,001. A file that reports 0 but holds 5000 fills the first
    // 4096, then ends within 8192.
    for (size_t room = std::max(file->size + 1, kSmallestRead);; room *= 2) {
        content.resize(room);
        const auto count = ReadAt(file->fd.Get(), size,
                                  {reinterpret_cast<uint8_t*>(content.data()) + size, room - size});
        if (!count) return false;
        size += *count;
        // Checked again after reading, since the file may hold more than the size it reported when
        // opened.
        if (size > maxSize) return FailWithErrno(EFBIG);
        if (size < room) break;
    }
    content.resize(size);
    return true;
}

template <class WriteSome>
bool WriteRepeatedly(ByteSpan bytes, WriteSome writeSome) {
    // The hook is asked once for the whole span, however many system calls follow. An empty span
    // succeeds without asking.
    if (!bytes.empty() && !WriteAllowed()) return false;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t count = writeSome(bytes.subspan(done), done);
        // A count of 0 sets no `errno` and would repeat forever, so it is reported as a full disk.
        // After EINTR the same bytes are tried again.
        if (count > 0)
            done += static_cast<size_t>(count);
        else if (count == 0 || errno != EINTR)
            return FailWithErrno(count == 0 ? ENOSPC : errno);
    }
    return true;
}

}  // namespace

std::optional<OpenedFile> OpenForReading(const Path& path, size_t maxSize) {
    // Without O_NONBLOCK, a named pipe in place of a file would stop the program here.
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file || ::fstat(file.Get(), &status) != 0) {
        FailWithErrno(errno);
        return std::nullopt;
    }
    const auto size = static_cast<size_t>(status.st_size);
    if (size > maxSize) {
        FailWithErrno(EFBIG);
        return std::nullopt;
    }
    return OpenedFile{std::move(file), size};
}

std::optional<Bytes> ReadWholeFile(const Path& path, size_t maxSize) {
    Bytes bytes;
    if (!ReadToEnd(path, maxSize, bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadTextFile(const Path& path, size_t maxSize) {
    std::string text;
    if (!ReadToEnd(path, maxSize, text)) return std::nullopt;
    return text;
}

std::optional<size_t> ReadAt(int fd, uint64_t offset, std::span<uint8_t> target) {
    size_t done = 0;
    while (done < target.size()) {
        // pread leaves the descriptor's own position unchanged, so the offset is carried along
        // here.
        const ssize_t count = ::pread(fd, target.data() + done, target.size() - done,
                                      static_cast<off_t>(offset + done));
        // The end of the file is no error: the caller sees it as a count below the size of
        // `target`.
        if (count == 0) break;
        if (count > 0) {
            done += static_cast<size_t>(count);
        } else if (errno != EINTR) {
            FailWithErrno(errno);
            return std::nullopt;
        }
    }
    return done;
}

bool WriteAll(int fd, ByteSpan bytes) {
    return WriteRepeatedly(
        bytes, [&](ByteSpan rest, size_t) { return ::write(fd, rest.data(), rest.size()); });
}

bool WriteAllAt(int fd, uint64_t offset, ByteSpan bytes) {
    return WriteRepeatedly(bytes, [&](ByteSpan rest, size_t done) {
        return ::pwrite(fd, rest.data(), rest.size(), static_cast<off_t>(offset + done));
    });
}

WriteHook SetWriteHook(WriteHook hook) {
    const std::lock_guard lock(hookMutex);
    // The old hook is handed back so that the caller can install it again later.
    return std::exchange(writeHook, std::move(hook));
}

bool WriteAllowed() {
    const std::lock_guard lock(hookMutex);
    // The hook runs with the mutex held. It must not call SetWriteHook or WriteAllowed, nor write
    // through WriteAll or WriteAllAt, as the mutex is not recursive.
    const int error = writeHook ? writeHook() : 0;
    return error == 0 || FailWithErrno(error);
}

}  // namespace kest
