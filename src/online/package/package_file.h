#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

/// The bytes of a downloaded file. A small one is held in memory; a large one stays open and is
/// read in pieces. Either way the path is opened once, so what was verified is what gets used.
class PackageFile {
public:
    static constexpr int64_t kPieceSize = 4 << 20;

    static std::optional<PackageFile> Open(const Path& path);
    explicit PackageFile(Bytes content);

    int64_t Size() const { return m_size; }
    /// False for negative values too.
    bool Holds(int64_t offset, int64_t length) const;

    /// Empty when the range is not inside the file or cannot be read.
    std::optional<Bytes> Read(int64_t offset, int64_t length) const;
    /// Hands the range to `consume`, at most kPieceSize bytes at a time. False if a read fails.
    bool ReadInPieces(int64_t offset, int64_t length,
                      const std::function<void(ByteSpan)>& consume) const;

private:
    PackageFile(UniqueFd file, int64_t size) : m_file(std::move(file)), m_size(size) {}

    Bytes m_content;
    UniqueFd m_file;
    int64_t m_size;
};

}  // namespace kest
