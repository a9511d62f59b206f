/*
 * Moves bytes between one host file and a 64 KiB buffer, in one direction for as long as the file
 * is open. GetByte refills the buffer through FillBuffer once it is used up, and PutByte empties
 * it through Flush once it is full. A failure in either direction stays in m_failed until Close,
 * which reports it and clears it.
 */
#include "gpxexchange/xml/file_stream.h"

#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/file_io.h"

namespace kest::tracklane {
namespace {

constexpr size_t kBufferSize = size_t{64} * 1024;

}  // namespace

bool FileStream::Open(const char16_t* path, const char16_t* mode) {
    return path && mode && OpenA(Utf16ToHostName(path).c_str(), Utf16ToCp1252(mode).c_str());
}

bool FileStream::OpenA(const char* path, const char* mode) {
    Close();
    if (!path || !mode) return false;

    m_writing = mode == std::string_view("w") || mode == std::string_view("wb");
    // A FIFO without a writer would block a plain open, so O_NONBLOCK lets it return and the
    // S_ISREG test below refuse the file.
    const int access = m_writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY | O_NONBLOCK;
    UniqueFd file(::open(path, access | O_CLOEXEC, 0666));
    struct stat info {};
    if (!file || ::fstat(file.Get(), &info) != 0) return false;
    // The handheld's database names the media files, and a device or a pipe might never end.
    if (!m_writing && !S_ISREG(info.st_mode)) return false;

    m_file = std::move(file);
    m_size = info.st_size;
    m_ended = false;
    m_bufferOffset = 0;
    OnOpened();
    return true;
}

bool FileStream::Flush() {
    if (!IsOpen() || !m_writing) return !m_failed;
    if (!m_failed && !m_buffer.empty()) m_failed = !WriteAll(m_file.Get(), m_buffer);
    // Dropped after a failure too, so later PutByte calls cannot make the buffer grow without
    // bound.
    m_buffer.clear();
    return !m_failed;
}

bool FileStream::Close() {
    if (!IsOpen()) return true;
    const bool flushed = Flush();
    m_buffer.clear();
    m_next = 0;
    m_failed = false;
    return ::close(m_file.Release()) == 0 && flushed;
}

bool FileStream::FillBuffer() {
    if (!IsOpen() || m_writing) return false;
    // The buffer still has the length of the block just used up: after a first full block the
    // offset goes from 0 to 65536.
    m_bufferOffset += m_buffer.size();
    m_next = 0;
    m_buffer.resize(kBufferSize);
    const std::optional<size_t> count = ReadAt(m_file.Get(), m_bufferOffset, m_buffer);
    m_failed |= !count;
    m_buffer.resize(count.value_or(0));
    return !m_buffer.empty();
}

bool FileStream::SkipMark(std::string_view mark) {
    if (m_buffer.empty()) FillBuffer();
    // A mismatch consumes nothing, so one mark after another can be tried on the same first block.
    if (!AsText(m_buffer).starts_with(mark)) return false;
    m_next = mark.size();
    return true;
}

int FileStream::GetByte() {
    if (m_writing || (m_next == m_buffer.size() && !FillBuffer())) {
        m_ended = true;
        return -1;
    }
    return m_buffer[m_next++];
}

bool FileStream::Read(void* buffer, uint32_t size, uint32_t* done) {
    uint32_t count = 0;
    for (; buffer && count < size; ++count) {
        const int byte = FileStream::GetByte();
        if (byte < 0) break;
        static_cast<uint8_t*>(buffer)[count] = static_cast<uint8_t>(byte);
    }
    if (done) *done = count;
    return count > 0;
}

bool FileStream::PutByte(int byte) {
    if (!IsOpen() || !m_writing) return false;
    m_buffer.push_back(static_cast<uint8_t>(byte));
    return m_buffer.size() < kBufferSize ? !m_failed : Flush();
}

bool FileStream::Write(const void* buffer, uint32_t size, uint32_t* done) {
    uint32_t count = 0;
    while (buffer && count < size && PutByte(static_cast<const uint8_t*>(buffer)[count])) ++count;
    if (done) *done = count;
    return count > 0;
}

}  // namespace kest::tracklane
