/*
 * Builds a container from front to back: room for header and directory, each file's content, a
 * trailer, and last the header itself. AddEntry() appends content and notes its name, offset and
 * length in m_directory, while CopyContent() folds each block into m_dataChecksum. Close() turns
 * both into trailer and header, so it has to follow exactly as many entries as the constructor was
 * told of.
 */
#include "handheld/quadraster/rmp_container_writer.h"

#include <algorithm>
#include <optional>

#include <fcntl.h>

#include "platform/base/ascii.h"
#include "platform/base/file_io.h"

namespace kest::quadraster {
namespace {

constexpr std::string_view kTag = "HALVOREN";
constexpr size_t kFixedHeaderSize = 40;
constexpr size_t kEntrySize = 24;
constexpr size_t kLongestStem = 8, kStemField = 9;
constexpr size_t kLongestExtension = 3, kExtensionField = 7;
// Has to be even: CopyContent() sums block by block, and an odd size would change how bytes pair
// up into words.
constexpr size_t kBlockSize = 80960;

/// The exclusive-or of the little-endian words. An odd last byte counts as padded with a zero.
uint16_t Checksum(ByteSpan bytes) {
    uint16_t sum = bytes.size() % 2 ? bytes.back() : 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum ^= bytes[i] | bytes[i + 1] << 8;
    return sum;
}

size_t HeaderSize(size_t entryCount) { return kFixedHeaderSize + kEntrySize * entryCount; }

}  // namespace

RmpContainerWriter::RmpContainerWriter(const Path& path, size_t entryCount, Endian endian)
    : m_file(path), m_entryCount(entryCount), m_endian(endian), m_directory(endian) {
    m_file.Write(Bytes(HeaderSize(entryCount)));
}

bool RmpContainerWriter::AddEntry(std::string_view name, const Path& source) {
    const std::string_view stem = name.substr(0, name.find('.'));
    // Without a dot the stem is the whole name, and min() keeps the start within it, as substr()
    // throws beyond the end. "a.b.c" gives "a" and "b.c".
    const std::string_view extension = name.substr(std::min(stem.size() + 1, name.size()));
    if (name.empty() || stem.size() > kLongestStem || extension.size() > kLongestExtension)
        return false;

    const uint64_t offset = m_file.Size();
    if (!CopyContent(source)) return false;
    const uint64_t length = m_file.Size() - offset;
    m_directory.WriteFixedText(AsciiLower(stem), kStemField);
    m_directory.WriteFixedText(AsciiLower(extension), kExtensionField);
    m_directory.WriteU32(offset);
    m_directory.WriteU32(length);
    // The extra byte is not counted in the entry. It makes the next content start at an even
    // offset, so that its words line up with those summed.
    return length % 2 == 0 || m_file.Write(Bytes(1));
}

bool RmpContainerWriter::CopyContent(const Path& source) {
    const UniqueFd file(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    Bytes buffer(kBlockSize);
    for (uint64_t position = 0;; position += buffer.size()) {
        const std::optional<size_t> count = ReadAt(file.Get(), position, buffer);
        if (!count || m_file.Size() + *count >= UINT32_MAX) return false;
        const ByteSpan block = ByteSpan(buffer).first(*count);
        m_dataChecksum ^= Checksum(block);
        if (!m_file.Write(block)) return false;
        // A short block marks the end. A source of exactly 80960 bytes takes a second, empty read,
        // which adds nothing.
        if (block.size() < buffer.size()) return true;
    }
}

bool RmpContainerWriter::Close() {
    // With more entries the header would overwrite the first content.
    if (m_directory.Size() != kEntrySize * m_entryCount) return false;
    ByteWriter trailer;
    trailer.WriteText(kTag);
    trailer.WriteU16(m_dataChecksum);  // It covers both tags too, but they cancel out.
    m_file.Write(trailer.Data());

    ByteWriter header(m_endian);
    header.WriteU32(m_entryCount);
    header.WriteU32(m_entryCount);
    header.WriteBytes(m_directory.Data());
    header.Write(Checksum(m_directory.Data()), Endian::Little);
    header.WriteText(kTag);
    m_file.WriteAt(0, header.Data());
    return m_file.Commit();
}

}  // namespace kest::quadraster
