// XArchive: the buffer, plain values, strings and lines.

#include "core/x_archive.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "core/x_exception.h"
#include "core/x_file.h"
#include "platform/base/archive_encoding.h"
#include "platform/base/byte_reader.h"

namespace kest {
namespace {

// A caller's buffer smaller than this is not used, and a smaller requested size is raised to it.
constexpr int kMinimumBufferSize = 128;

/// An archive as the source and sink of the shared count and length encodings.
struct NumberStream {
    template <typename Value>
    Value Read() {
        // The extraction operator sets this or throws.
        Value value;
        archive >> value;
        return value;
    }
    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }
    void WriteU8(uint8_t value) { archive << value; }
    void WriteU16(uint16_t value) { archive << value; }
    void WriteU32(uint32_t value) { archive << value; }

    XArchive& archive;
};

bool IsLineEnd(int byte) { return byte == '\n' || byte == '\r'; }

}  // namespace

// The window lies in the caller's buffer, in memory that the file itself offers, or in a buffer of
// the archive's own. In the second case m_buffer is left unset, and Flush and NextWindow go by
// that to ask the file for its memory instead.
XArchive::XArchive(XFile* file, uint32_t mode, int bufferSize, void* buffer)
    : m_file(file),
      m_fileName(file->GetFilePath()),
      m_mode(mode),
      m_bufferSize(std::max(bufferSize, kMinimumBufferSize)),
      m_loaded(1) {
    if (buffer && bufferSize >= kMinimumBufferSize) {
        m_buffer = static_cast<uint8_t*>(buffer);
    } else if (!file->GetBufferPtr(XFile::kBufferCheck)) {
        m_ownBuffer.resize(m_bufferSize);
        m_buffer = m_ownBuffer.data();
    }
}

// No exception may leave a destructor, so a failure of the last flush is lost here. Call Close
// first to learn of it.
XArchive::~XArchive() {
    try {
        if (!(m_mode & kNoFlushOnDelete)) Close();
    } catch (XException* failure) {
        failure->Delete();
    }
}

void XArchive::Flush() {
    // Both values depend on the window's pointers and must be taken before these are cleared.
    // Clearing comes before the file calls, so a flush that throws does not write the same bytes
    // again later.
    const auto unread = static_cast<int64_t>(Buffered());
    const std::span used(m_start, m_current);
    m_start = m_current = m_end = nullptr;

    if (IsLoading()) {
        // Moves the file back over what was read ahead: with 100 of 4096 bytes used, it goes back
        // by 3996.
        if (unread > 0) File().Seek(-unread, XFile::kCurrent);
    } else if (used.empty()) {
        return;
    } else if (m_buffer) {
        File().Write(used.data(), used.size());
    } else {
        File().GetBufferPtr(XFile::kBufferCommit, used.size());
    }
}

void XArchive::Close() {
    Flush();
    m_file = nullptr;
}

// Drops what is in the window without writing it, unlike Close.
void XArchive::Abort() {
    m_start = m_current = m_end = nullptr;
    m_file = nullptr;
}

// After Close or Abort, whatever still needs the file ends in this exception.
XFile& XArchive::File() const {
    if (!m_file) XThrowArchiveException(XArchiveException::kGeneric, m_fileName);
    return *m_file;
}

// The window in use must be used up or flushed.
void XArchive::NextWindow() {
    if (m_buffer) {
        // When loading, the window ends after the bytes that were really read, so at the end of
        // the file it is empty.
        m_end = m_buffer + (IsLoading() ? File().Read(m_buffer, m_bufferSize) : m_bufferSize);
        m_start = m_buffer;
    } else {
        File().GetBufferPtr(IsLoading() ? XFile::kBufferRead : XFile::kBufferWrite, m_bufferSize,
                            &m_start, &m_end);
    }
    m_current = m_start;
}

// Returns fewer than `count` bytes only when the file has no more. Large requests skip the window:
// with a buffer of 4096 and nothing buffered, 10000 bytes are read as 8192 straight into the
// target and 1808 through the window.
size_t XArchive::Read(void* buffer, size_t count) {
    std::span rest(static_cast<uint8_t*>(buffer), count);
    while (!rest.empty()) {
        size_t moved = 0;
        if (Buffered() == 0 && rest.size() >= m_bufferSize) {
            moved = File().Read(rest.data(), rest.size() - rest.size() % m_bufferSize);
        } else {
            if (Buffered() == 0) NextWindow();
            moved = std::min(rest.size(), Buffered());
            std::copy_n(m_current, moved, rest.data());
            m_current += moved;
        }
        // Nothing moved means the end of the file; without this the loop would not end.
        if (moved == 0) break;
        rest = rest.subspan(moved);
    }
    return count - rest.size();
}

// With a buffer of 4096 and 96 bytes free in it, 5000 bytes are split into 96 that fill the
// window, 4096 written directly and 808 that start a new window.
void XArchive::Write(const void* buffer, size_t count) {
    std::span rest(static_cast<const uint8_t*>(buffer), count);
    const auto fillWindow = [&] {
        const size_t moved = std::min(rest.size(), Buffered());
        m_current = std::copy_n(rest.data(), moved, m_current);
        rest = rest.subspan(moved);
    };

    fillWindow();
    if (rest.empty()) return;
    // The older bytes must reach the file before the direct write below, or the order would be
    // wrong.
    Flush();
    const size_t whole = rest.size() - rest.size() % m_bufferSize;
    File().Write(rest.data(), whole);
    rest = rest.subspan(whole);
    if (rest.empty()) return;
    NextWindow();
    fillWindow();
}

void XArchive::ReadExactly(void* buffer, size_t count) {
    if (Read(buffer, count) < count) XThrowArchiveException(XArchiveException::kEndOfFile);
}

// Checks a count from the archive before memory is set aside for it. The file's position is
// already past the bytes read ahead, so these are added to what is left. The upper limit keeps the
// callers' casts to int in range.
void XArchive::RequireBytes(uint64_t count) {
    if (count <= Buffered()) return;
    const int64_t left = std::max<int64_t>(File().GetLength() - File().GetPosition(), 0);
    if (count > Buffered() + left || count >= std::numeric_limits<int32_t>::max()) {
        XThrowArchiveException(XArchiveException::kEndOfFile);
    }
}

// Writes neither a length nor a NUL, so the reader must learn the length in another way, as the
// class records do.
void XArchive::WriteString(const char* text) { Write(text, SafeStrlen(text)); }

// Leaves the byte in place. It may load a new window, so it also serves to tell whether the
// archive has ended.
int XArchive::PeekByte() {
    if (Buffered() == 0) NextWindow();
    return Buffered() > 0 ? *m_current : EOF;
}

// The next byte, with CR LF taken as one line feed.
int XArchive::ReadLineByte() {
    const int byte = PeekByte();
    if (byte != EOF) ++m_current;
    // A CR at the very end of the window works too, since the peek loads the next one. A CR
    // without LF is returned as it is.
    return byte == '\r' && PeekByte() == '\n' ? *m_current++ : byte;
}

// `buffer` needs room for one character more than the absolute `size`, for the NUL. A negative
// size keeps the line end: "ab" with CR LF gives "ab" for 10, but "ab" and a line feed for -10.
// Null means that the archive had already ended; a line cut by the limit goes on in the next call.
char* XArchive::ReadString(char* buffer, int size) {
    if (PeekByte() == EOF) return nullptr;
    int length = 0;
    for (int byte = 0;
         !IsLineEnd(byte) && length < std::abs(size) && (byte = ReadLineByte()) != EOF;) {
        if (size < 0 || !IsLineEnd(byte)) buffer[length++] = static_cast<char>(byte);
    }
    buffer[length] = '\0';
    return buffer;
}

// An empty line gives true, as does a last line without a line end; false means that nothing was
// left.
bool XArchive::ReadString(XString& line) {
    std::string text;
    int byte = 0;
    while ((byte = ReadLineByte()) != EOF && !IsLineEnd(byte)) text += static_cast<char>(byte);
    line = XString(text);
    return byte != EOF || !text.empty();
}

XArchive& XArchive::operator<<(const XString& text) {
    NumberStream stream{*this};
    archive_encoding::WriteStringLength(stream, text.GetLength());
    Write(text.GetString(), text.GetLength());
    return *this;
}

XArchive& XArchive::operator>>(XString& text) {
    NumberStream stream{*this};
    const auto [characters, wide] = archive_encoding::ReadStringLength(stream);
    // Counted in 64 bits, so that doubling a large length cannot wrap. Three wide characters make
    // 6 bytes.
    const uint64_t size = uint64_t{characters} * (wide ? sizeof(char16_t) : 1);
    // Must come before the buffer is made, so that a damaged length throws instead of allocating.
    RequireBytes(size);

    XString bytes;
    if (size > 0) ReadExactly(bytes.GetBufferSetLength(static_cast<int>(size)), size);
    if (wide) {
        text = ByteReader(AsBytes(bytes.View())).ReadUtf16(characters).c_str();
    } else {
        text = std::move(bytes);
    }
    return *this;
}

XArchive& XArchive::operator<<(XTime time) { return *this << time.GetTime(); }

XArchive& XArchive::operator>>(XTime& time) {
    time = XTime(NumberStream{*this}.Read<int32_t>());
    return *this;
}

XArchive& XArchive::operator<<(XTimeSpan span) { return *this << span.GetTotalSeconds(); }

// A span is stored as whole seconds and read back as a signed 32-bit number.
XArchive& XArchive::operator>>(XTimeSpan& span) {
    span = XTimeSpan(NumberStream{*this}.Read<int32_t>());
    return *this;
}

void XArchive::WriteCount(uint32_t count) {
    NumberStream stream{*this};
    archive_encoding::WriteCount(stream, count);
}

uint32_t XArchive::ReadCount() {
    NumberStream stream{*this};
    return archive_encoding::ReadCount(stream);
}

// Counts on each element taking at least one byte: a count of 1000 with 200 bytes left throws
// before the caller makes room for the elements.
int XArchive::ReadElementCount() {
    const uint32_t count = ReadCount();
    RequireBytes(count);
    return static_cast<int>(count);
}

}  // namespace kest
