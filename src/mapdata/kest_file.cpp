/*
 * Opens a regular file and hands out its bytes by absolute offset. Open records the length and
 * write time once, and ReadBlock checks a request against that length before it allocates, while
 * ReadAt goes straight to the descriptor.
 */
#include "mapdata/kest_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/file_io.h"
#include "platform/services/qt_text.h"

namespace kest {

bool CKestFile::Open(const QString& path) {
    Close();
    m_path = path;
    // O_NONBLOCK: a pipe that happens to be named like a map must not hang a scan.
    m_file.Reset(::open(ToPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!IsOpen() || ::fstat(m_file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        // Close leaves m_path alone, so the path of a file that failed to open can still be asked
        // for.
        Close();
        return false;
    }
    m_length = status.st_size;
    m_writeTime = status.st_mtime;
    return true;
}

void CKestFile::Close() {
    m_file.Reset();
    m_length = 0;
    m_writeTime = 0;
}

// Without a slash lastIndexOf gives -1, and the whole path is the name.
QString CKestFile::GetFileName() const { return m_path.mid(m_path.lastIndexOf('/') + 1); }

QString CKestFile::GetFileTitle() const {
    const QString name = GetFileName();
    const qsizetype point = name.indexOf('.');
    return point < 0 ? QString() : name.left(point);
}

bool CKestFile::ReadAt(int64_t offset, std::span<uint8_t> buffer) const {
    return offset >= 0 && kest::ReadAt(m_file.Get(), offset, buffer) == buffer.size();
}

std::optional<Bytes> CKestFile::ReadBlock(int64_t offset, int64_t size) const {
    // Subtracting avoids the overflow that offset + size could cause. With a length of 100 and an
    // offset of 90, a size of 11 is refused.
    if (offset < 0 || size < 0 || size > m_length - offset) return std::nullopt;
    Bytes block(size);
    if (!ReadAt(offset, block)) return std::nullopt;
    return block;
}

}  // namespace kest
