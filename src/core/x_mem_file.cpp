#include "core/x_mem_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "core/x_exception.h"
#include "platform/base/types.h"

namespace kest {
namespace {

constexpr size_t kMaximumSize = std::numeric_limits<uint32_t>::max();

}  // namespace

constinit const XRuntimeClass XMemFile::kClass =
    XRuntimeClass::Of<XMemFile>("XMemFile", &XFile::kClass);

void XMemFile::Attach(uint8_t* buffer, size_t bufferSize, size_t growStep) {
    XMemFile::Close();
    m_growStep = growStep;
    m_buffer = buffer;
    m_bufferSize = bufferSize;
    m_fileSize = growStep == 0 ? bufferSize : 0;
    m_autoDelete = false;
}

uint8_t* XMemFile::Detach() {
    m_position = m_bufferSize = m_fileSize = 0;
    m_autoDelete = true;
    return std::exchange(m_buffer, nullptr);
}

void XMemFile::Close() {
    if (m_buffer && m_autoDelete) Free(m_buffer);
    Detach();
    m_growStep = 0;
}

size_t XMemFile::Read(void* buffer, size_t count) {
    const auto bytes = TakeForReading(count);
    if (!bytes.empty()) Memcpy(static_cast<uint8_t*>(buffer), bytes.data(), bytes.size());
    return bytes.size();
}

void XMemFile::Write(const void* buffer, size_t count) {
    if (count == 0) return;
    Memcpy(RoomForWriting(count).data(), static_cast<const uint8_t*>(buffer), count);
    Commit(count);
}

int64_t XMemFile::Seek(int64_t offset, SeekOrigin origin) {
    if (origin < kBegin || origin > kEnd) return -1;
    const size_t origins[] = {0, m_position, m_fileSize};
    // A negative result wraps around, so one comparison refuses both ends.
    const size_t position = origins[origin] + offset;
    if (position > kMaximumSize) XThrowFileException(XFileException::kBadSeek);
    return m_position = position;
}

void XMemFile::SetLength(size_t length) {
    GrowFile(length);
    ZeroUpTo(length);
    m_position = std::min(m_position, length);
    m_fileSize = length;
}

bool XMemFile::GetStatus(XFileStatus& status) const {
    status = {.size = static_cast<int64_t>(m_fileSize)};
    return true;
}

size_t XMemFile::GetBufferPtr(BufferCommand command, size_t count, uint8_t** start, uint8_t** end) {
    if (command == kBufferCheck) return 1;
    if (command == kBufferCommit) {
        Commit(count);
        return 0;
    }
    const auto range = command == kBufferWrite ? RoomForWriting(count) : TakeForReading(count);
    *start = range.data();
    *end = range.data() + range.size();
    return range.size();
}

bool XMemFile::Open(const char*, uint32_t) { XThrowNotSupportedException(); }
void XMemFile::WriteString(const char*) { XThrowNotSupportedException(); }
char* XMemFile::ReadString(char*, int) { XThrowNotSupportedException(); }
bool XMemFile::ReadString(XString&) { XThrowNotSupportedException(); }
std::unique_ptr<XFile> XMemFile::Duplicate() const { XThrowNotSupportedException(); }
void XMemFile::LockRange(size_t, size_t) { XThrowNotSupportedException(); }
void XMemFile::UnlockRange(size_t, size_t) { XThrowNotSupportedException(); }

uint8_t* XMemFile::Alloc(size_t size) { return static_cast<uint8_t*>(std::malloc(size)); }

uint8_t* XMemFile::Realloc(uint8_t* block, size_t size) {
    return static_cast<uint8_t*>(std::realloc(block, size));
}

void XMemFile::Memcpy(uint8_t* target, const uint8_t* source, size_t count) {
    std::memmove(target, source, count);
}

void XMemFile::Free(uint8_t* block) { std::free(block); }

void XMemFile::GrowFile(size_t length) {
    if (length <= m_bufferSize) return;
    if (m_growStep == 0 || length > kMaximumSize) XThrowMemoryException();
    const size_t size = m_bufferSize + AlignUp(length - m_bufferSize, m_growStep);
    uint8_t* grown = m_buffer ? Realloc(m_buffer, size) : Alloc(size);
    if (!grown) XThrowMemoryException();
    m_buffer = grown;
    m_bufferSize = size;
}

std::span<uint8_t> XMemFile::TakeForReading(size_t count) {
    if (m_position >= m_fileSize) return {};
    const std::span bytes(m_buffer + m_position, std::min(count, m_fileSize - m_position));
    m_position += bytes.size();
    return bytes;
}

std::span<uint8_t> XMemFile::RoomForWriting(size_t count) {
    if (count > kMaximumSize) XThrowMemoryException();
    GrowFile(m_position + count);
    ZeroUpTo(m_position);
    return {m_buffer + m_position, count};
}

void XMemFile::Commit(size_t count) {
    if (count == 0) return;
    m_position += count;
    m_fileSize = std::max(m_fileSize, m_position);
}

void XMemFile::ZeroUpTo(size_t length) {
    if (length > m_fileSize) std::fill(m_buffer + m_fileSize, m_buffer + length, 0);
}

}  // namespace kest
