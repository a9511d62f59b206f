#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

/// A map data file, open for reading. It keeps no position, so threads may read it at once.
class CKestFile {
public:
    /// Opens the regular file at the host path `path`, closing the one held before.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return static_cast<bool>(m_file); }

    const QString& GetFilePath() const { return m_path; }
    void SetFilePath(const QString& path) { m_path = path; }
    QString GetFileName() const;
    /// The file name before its first point; empty for a name without one.
    QString GetFileTitle() const;

    /// Length and last-write time (seconds since 1970, UTC) at opening; 0 while closed.
    int64_t GetLength() const { return m_length; }
    int64_t GetWriteTime() const { return m_writeTime; }

    /// Fills all of `buffer` from `offset`; false if the file holds less.
    bool ReadAt(int64_t offset, std::span<uint8_t> buffer) const;
    /// `size` bytes from `offset`. Allocates nothing unless the file holds that many.
    std::optional<Bytes> ReadBlock(int64_t offset, int64_t size) const;

private:
    QString m_path;
    UniqueFd m_file;
    int64_t m_length = 0;
    int64_t m_writeTime = 0;
};

}  // namespace kest
