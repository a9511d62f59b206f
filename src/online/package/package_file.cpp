/*
 * Opens a package and serves bounded reads from memory or from a descriptor, whichever Open chose
 * by size. Every read passes through Holds, and ReadInPieces builds on Read to keep one piece in
 * memory at a time.
 */
#include "online/package/package_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>

#include "platform/base/file_io.h"

namespace kest {

std::optional<PackageFile> PackageFile::Open(const Path& path) {
    // O_NONBLOCK keeps a named pipe from blocking here before the regular-file check refuses it.
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!fd || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    PackageFile file(std::move(fd), status.st_size);
    if (file.Size() > kPieceSize) return file;
    std::optional<Bytes> content = file.Read(0, file.Size());
    if (!content) return std::nullopt;
    return PackageFile(std::move(*content));
}

PackageFile::PackageFile(Bytes content)
    : m_content(std::move(content)), m_size(std::ssize(m_content)) {}

bool PackageFile::Holds(int64_t offset, int64_t length) const {
    // Subtracting avoids the overflow that offset + length could have: with size 100, offset 90
    // leaves 10, so length 20 is refused.
    return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
}

std::optional<Bytes> PackageFile::Read(int64_t offset, int64_t length) const {
    if (!Holds(offset, length)) return std::nullopt;
    if (!m_file) return ToBytes(ByteSpan(m_content).subspan(offset, length));
    Bytes bytes(length);
    if (ReadAt(m_file.Get(), offset, bytes) != bytes.size()) return std::nullopt;
    return bytes;
}

bool PackageFile::ReadInPieces(int64_t offset, int64_t length,
                               const std::function<void(ByteSpan)>& consume) const {
    // A 9 MiB range arrives as 4, 4 and 1 MiB; a failed read stops it midway.
    for (int64_t done = 0; done < length; done += kPieceSize) {
        const std::optional<Bytes> piece = Read(offset + done, std::min(kPieceSize, length - done));
        if (!piece) return false;
        consume(*piece);
    }
    return true;
}

}  // namespace kest
