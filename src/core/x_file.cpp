/*
 * Runs file operations on a buffered C stream and turns their failures into thrown exceptions, or
 * into false from Open and GetStatus. Reading, writing and seeking fetch the stream through
 * Stream(), which refuses a closed file and zeroes errno, so that a cause found afterwards belongs
 * to the current operation. Most failures then go through ThrowStreamError, which clears the
 * stream's error state, to ThrowFromErrno. m_closeOnDelete marks a stream that Open obtained; a
 * stream passed in by the caller is left open at destruction.
 */
#include "core/x_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "core/x_exception.h"
#include "platform/base/file_io.h"
#include "platform/base/last_error.h"
#include "platform/base/paths.h"

namespace kest {
namespace {

constexpr uint32_t kAccessBits = 0x3;

// "e" keeps the file from the programs that we start.
const char* StreamMode(uint32_t flags) {
    // Flags 0x3001 mask to 1, and the 0x2000 bit then selects "ae". For reading, that bit has no
    // effect.
    const bool append = flags & XFile::kModeNoTruncate;
    switch (flags & kAccessBits) {
    case XFile::kModeWrite:
        return append ? "ae" : "we";
    case XFile::kModeReadWrite:
        return append ? "a+e" : "w+e";
    default:
        return "re";
    }
}

// The second throw keeps the noreturn promise should ThrowErrno return.
[[noreturn]] void ThrowFromErrno(int error, const char* name) {
    XFileException::ThrowErrno(error, name);
    XThrowFileException(XFileException::kGeneric, XFileException::kNoOsError, name);
}

// A time of zero seconds counts as absent and gives way to the fallback. Fractions of a second are
// dropped.
XTime TimeOr(const timespec& time, const timespec& fallback) {
    return XTime(FileTimeFromUnix(time.tv_sec != 0 ? time.tv_sec : fallback.tv_sec));
}

}  // namespace

constinit const XRuntimeClass XFile::kClass = XRuntimeClass::Of<XFile>("XFile", &XObject::kClass);

XFile::XFile(const char* name, uint32_t flags) {
    // No destructor runs after a throw from here, but a failed Open holds no stream, so none
    // leaks.
    if (!XFile::Open(name, flags)) ThrowFromErrno(errno, name);
}

XFile::~XFile() {
    if (m_closeOnDelete) CloseStream();
}

bool XFile::Open(const char* name, uint32_t flags) {
    // A stream that was passed in is not closed here, only let go.
    if (m_closeOnDelete) CloseStream();
    m_fileName = XFullPath(name);
    m_textMode = flags & kTypeText;
    // fopen can open a folder for reading and fail only at the first read, so folders are refused
    // before it.
    if (FolderExists(m_fileName.GetString())) {
        m_stream = nullptr;
        errno = EACCES;
    } else {
        m_stream = std::fopen(m_fileName, StreamMode(flags));
    }
    m_closeOnDelete = m_stream != nullptr;
    return m_stream || FailWithErrno();
}

void XFile::Flush() {
    if (std::fflush(Stream()) != 0) ThrowStreamError();
}

void XFile::Close() {
    // The name moves to a local first: the object is left without one even if closing fails, and
    // the exception can still carry it.
    const XString name = std::exchange(m_fileName, XString());
    if (!CloseStream()) ThrowFromErrno(errno, name);
}

void XFile::Abort() {
    CloseStream();
    m_fileName.Empty();
}

std::unique_ptr<XFile> XFile::Duplicate() const {
    // Both objects share one position and one buffer. This constructor leaves m_closeOnDelete
    // false, so destroying the duplicate does not close the stream.
    auto duplicate = std::make_unique<XFile>(m_stream);
    duplicate->m_textMode = m_textMode;
    return duplicate;
}

size_t XFile::Read(void* buffer, size_t count) {
    if (count == 0) return 0;
    const size_t read = std::fread(buffer, 1, count, Stream());
    // A short count alone means the end of the file; ferror tells a real failure from it.
    if (read < count && std::ferror(m_stream)) ThrowStreamError();
    return read;
}

void XFile::Write(const void* buffer, size_t count) {
    if (count == 0) return;
    // A refusal skips Stream(), so errno reaches ThrowStreamError as WriteAllowed left it.
    if (!WriteAllowed() || std::fwrite(buffer, 1, count, Stream()) < count) ThrowStreamError();
}

void XFile::WriteString(const char* text) {
    if (WriteAllowed() && std::fputs(text, Stream()) != EOF) return;
    XThrowFileException(XFileException::kDiskFull, ErrorFromErrno(errno), m_fileName);
}

char* XFile::ReadString(char* buffer, int size) {
    int length = 0;
    // The room is checked before a character is read, so none is lost. With size 4, "abcd" and a
    // line feed come back as "abc", then as "d" with the line feed.
    for (int c = 0; c != '\n' && length < size - 1 && (c = ReadCharacter()) != EOF;) {
        buffer[length++] = static_cast<char>(c);
    }
    if (size > 0) buffer[length] = '\0';
    return length > 0 ? buffer : nullptr;
}

bool XFile::ReadString(XString& line) {
    std::string text;
    int c = 0;
    while ((c = ReadCharacter()) != EOF && c != '\n') text += static_cast<char>(c);
    line = XString(text);
    // An empty line still counts as a line, and so does a last one without a line feed.
    return c == '\n' || !text.empty();
}

int64_t XFile::Seek(int64_t offset, SeekOrigin origin) {
    // The origin goes to fseeko unconverted, which needs these values to agree.
    static_assert(kBegin == SEEK_SET && kCurrent == SEEK_CUR && kEnd == SEEK_END);
    if (fseeko(Stream(), offset, origin) == 0) return GetPosition();
    // EINVAL is what fseeko reports for a position before the start of the file.
    if (errno == EINVAL) XThrowFileException(XFileException::kBadSeek, kErrorSeek, m_fileName);
    ThrowStreamError();
}

int64_t XFile::GetPosition() const {
    const int64_t position = ftello(Stream());
    if (position < 0) ThrowStreamError();
    return position;
}

int64_t XFile::GetLength() {
    // Measuring moves the shared position to the end, so it is saved first and restored
    // afterwards.
    const int64_t position = GetPosition();
    const int64_t length = SeekToEnd();
    Seek(position, kBegin);
    return length;
}

size_t XFile::GetBufferPtr(BufferCommand, size_t, uint8_t**, uint8_t**) { return 0; }

XString XFile::GetFileTitle() const { return XGetFileTitle(m_fileName); }

bool XFile::GetStatus(XFileStatus& status) const {
    status = {.fullName = m_fileName};
    // The lookup goes by name, so the size leaves out bytes still in the stream's buffer;
    // GetLength counts them.
    return m_stream && GetStatus(m_fileName, status);
}

bool XFile::GetStatus(const char* name, XFileStatus& status) {
    status = {.fullName = name};
    struct stat found;
    if (stat(status.fullName, &found) != 0) return false;

    status.modificationTime = TimeOr(found.st_mtim, found.st_mtim);
    status.changeTime = TimeOr(found.st_ctim, found.st_mtim);
    status.accessTime = TimeOr(found.st_atim, found.st_mtim);
    status.size = found.st_size;
    if (S_ISDIR(found.st_mode)) status.attribute |= XFileStatus::kFolder;
    // Only the owner's bits decide: mode 0444 is read-only, 0644 is not, and neither is 0000.
    if ((found.st_mode & (S_IRUSR | S_IWUSR)) == S_IRUSR)
        status.attribute |= XFileStatus::kReadOnly;
    return true;
}

void XFile::Rename(const char* oldName, const char* newName) {
    // Not RENAME_NOREPLACE, which some file systems of removable drives lack.
    if (access(newName, F_OK) == 0) XFileException::ThrowOsError(kErrorAlreadyExists);
    if (std::rename(oldName, newName) != 0) ThrowFromErrno(errno, nullptr);
}

void XFile::Remove(const char* name) {
    if (unlink(name) != 0) ThrowFromErrno(errno, nullptr);
}

std::FILE* XFile::Stream() const {
    if (!m_stream) XFileException::ThrowErrno(EBADF, m_fileName);
    errno = 0;
    return m_stream;
}

bool XFile::CloseStream() {
    m_closeOnDelete = false;
    // The pointer is cleared even if fclose fails, because the stream must not be used after that
    // call. Having no stream counts as success.
    return !m_stream || std::fclose(std::exchange(m_stream, nullptr)) == 0;
}

int XFile::ReadCharacter() {
    const int c = std::getc(Stream());
    if (c == EOF && std::ferror(m_stream)) {
        std::clearerr(m_stream);
        XThrowFileException(XFileException::kGeneric, ErrorFromErrno(errno), m_fileName);
    }
    if (c == '\r' && m_textMode) {
        // One character of look-ahead is enough to join CR LF, and C guarantees that one can be
        // pushed back. A CR before anything else is returned as it is; at the end of the file,
        // ungetc ignores EOF.
        const int next = std::getc(m_stream);
        if (next == '\n') return next;
        std::ungetc(next, m_stream);
    }
    return c;
}

void XFile::ThrowStreamError() const {
    const int error = errno;
    // There may be no stream here, since Write can be refused before it asks for one.
    if (m_stream) std::clearerr(m_stream);
    ThrowFromErrno(error, m_fileName);
}

XString XFullPath(const char* name) {
    // The rest is done on the text alone: from /home, "a/./b/../c" becomes "/home/a/c" whether or
    // not it exists, and symbolic links are not followed.
    if (SafeStrlen(name) == 0) return {};
    std::error_code ignored;
    return std::filesystem::absolute(name, ignored).lexically_normal().c_str();
}

XString XGetFileName(const char* name) { return XString(FileNamePart(name)); }

}  // namespace kest
