/*
 * Carries out a handheld's file calls on folders of the host. Serve picks the method by call
 * number; the method reads its arguments from `in` in the order of the wire and writes its result
 * to `out`, usually with the last error. Open files and searches sit in two maps that share one
 * counter for handles, and stay there until they are closed or CloseAll runs. A field that is not
 * needed must still be read if others follow it, or those would be misread.
 */
#include "support/handheld/simulator/file_service.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/ce_types.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/base/text_encoding.h"

namespace kest::test::handheld {

namespace {

constexpr uint32_t kInvalid = 0xFFFFFFFF;
constexpr uint32_t kReadOnly = 0x01;
constexpr uint32_t kFolder = 0x10;
constexpr uint32_t kNormal = 0x80;
constexpr size_t kNameCapacity = 260;

/// Turns the result of a system call into ours. An error that is already noted stands.
bool Done(ssize_t result) {
    // For example, ReadFileHandle notes an invalid handle and returns -1; the system call then
    // fails with EBADF, which must not replace that error.
    return result >= 0 || (GetLastError() == kErrorSuccess && FailWithErrno());
}

bool IsFree(const Path& path, uint32_t error) {
    return !(FileExists(path) || FolderExists(path)) || FailWith(error);
}

uint32_t AttributesOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) return kFolder;
    return status.st_mode & S_IWUSR ? kNormal : kReadOnly;
}

/// The host keeps no time of creation, so the last write stands in for it.
void WriteTimes(ByteWriter& out, const struct stat& status) {
    for (const time_t time : {status.st_mtime, status.st_atime, status.st_mtime})
        out.WriteFileTime(FileTimeFromUnix(time));
}

timespec ReadOptionalTime(ByteReader& in) {
    const bool isGiven = in.ReadU32();
    // The time is read even when it is not given, to stay in step with the fields. UTIME_OMIT
    // makes futimens leave that time as it is.
    return {UnixFromFileTime(in.ReadFileTime()), isGiven ? 0 : UTIME_OMIT};
}

int OpenFlags(uint32_t access, uint32_t creation) {
    // Indexed by the creation number, 1 to 5; 0 and anything past the end add no flags. Number 4
    // with read and write access gives O_RDWR | O_CREAT.
    constexpr int kByCreation[] = {0, O_CREAT | O_EXCL, O_CREAT | O_TRUNC, 0, O_CREAT, O_TRUNC};
    const int writing = access & kAccessRead ? O_RDWR : O_WRONLY;
    return (access & kAccessWrite ? writing : O_RDONLY) |
           kByCreation[creation <= kTruncateExisting ? creation : 0];
}

/// The length and the array. A path that does not fit counts as none.
void WritePath(ByteWriter& out, std::u16string_view path, uint32_t capacity) {
    // One place is kept for the closing zero: "\Internal\Maps" has 14 characters and needs a
    // capacity of 15.
    if (path.size() >= capacity) path = {};
    out.WriteU32(static_cast<uint32_t>(path.size()));
    out.WriteFixedUtf16(path, capacity);
}

}  // namespace

bool FileService::Serve(uint8_t call, ByteReader& in, ByteWriter& out) {
    static const CallTable<FileService> calls = {
        {1, &FileService::CloseHandle},
        {2, &FileService::CopyFile},
        {3, &FileService::CreateDirectory},
        {4, &FileService::CreateFile},
        {6, &FileService::DeleteFile},
        {7, &FileService::FindClose},
        {8, &FileService::FindFirstFile},
        {9, &FileService::FindNextFile},
        {11, &FileService::GetFileAttributes},
        {12, &FileService::GetFileSize},
        {13, &FileService::GetFileTime},
        {15, &FileService::GetSpecialFolderPath},
        {16, &FileService::GetStoreInformation},
        {20, &FileService::GetTempPath},
        {23, &FileService::MoveFile},
        {28, &FileService::ReadFile},
        {29, &FileService::RemoveDirectory},
        {30, &FileService::SetEndOfFile},
        {31, &FileService::SetFileAttributes},
        {32, &FileService::SetFilePointer},
        {33, &FileService::SetFileTime},
        {34, &FileService::WriteFile},
        {50, &FileService::GetDiskFreeSpaceEx},
    };
    return Dispatch(*this, calls, call, in, out);
}

void FileService::CloseAll() {
    // m_lastHandle is not set back, so a handle from before cannot hit a file opened later.
    m_files.clear();
    m_searches.clear();
}

int FileService::ReadFileHandle(ByteReader& in) const {
    const auto found = m_files.find(in.ReadU32());
    if (found != m_files.end()) return found->second.Get();
    SetLastError(kErrorInvalidHandle);
    return -1;
}

void FileService::CloseHandle(ByteReader& in, ByteWriter& out) {
    const uint32_t handle = in.ReadU32();
    // A number is in one of the two maps at most, since both take theirs from m_lastHandle.
    WriteOutcome(
        out, m_files.erase(handle) || m_searches.erase(handle) || FailWith(kErrorInvalidHandle));
}

void FileService::CopyFile(ByteReader& in, ByteWriter& out) {
    const Path source = ReadPath(in), target = ReadPath(in);
    WriteOutcome(out, GetLastError() == kErrorSuccess &&
                          (!in.ReadU32() || IsFree(target, kErrorFileExists)) &&
                          SafeCopy(source, target));
}

void FileService::CreateDirectory(ByteReader& in, ByteWriter& out) {
    const Path path = ReadPath(in);
    WriteOutcome(out, IsFree(path, kErrorAlreadyExists) && Done(::mkdir(path.c_str(), 0777)));
}

void FileService::CreateFile(ByteReader& in, ByteWriter& out) {
    const uint32_t access = in.ReadU32();
    in.ReadU32();  // The share mode: there is only one client.
    const uint32_t creation = in.ReadU32();
    in.ReadU32();
    const Path path = ReadPath(in);
    if (creation == kCreateNew && !IsFree(path, kErrorFileExists))
        return WriteOutcome(out, kInvalid);
    UniqueFd file(::open(path.c_str(), OpenFlags(access, creation), 0666));
    if (!Done(file.Get())) return WriteOutcome(out, kInvalid);
    m_files[++m_lastHandle] = std::move(file);
    WriteOutcome(out, m_lastHandle);
}

void FileService::DeleteFile(ByteReader& in, ByteWriter& out) {
    WriteOutcome(out, Done(::unlink(ReadPath(in).c_str())));
}

void FileService::FindClose(ByteReader& in, ByteWriter& out) {
    WriteOutcome(out, m_searches.erase(in.ReadU32()) || FailWith(kErrorInvalidHandle));
}

/// Writes the find data, blank when there is nothing more.
bool FileService::WriteNextFound(std::deque<Path>* search, ByteWriter& out) const {
    const bool found = search && !search->empty();
    const Path path = found ? search->front() : Path();
    if (found) search->pop_front();
    // Zeroed, because stat fails on the blank path and the record is sent nonetheless, at its full
    // length.
    struct stat status {};
    ::stat(path.c_str(), &status);
    out.WriteU32(found ? AttributesOf(status) : 0);
    WriteTimes(out, status);
    // High half first: a size of 0x100000002 goes out as 1 and 2.
    out.WriteU32(static_cast<uint32_t>(status.st_size >> 32));
    out.WriteU32(static_cast<uint32_t>(status.st_size));
    out.WriteU32(0);
    out.WriteFixedUtf16(Utf8ToUtf16(path.filename().native()), kNameCapacity);
    return found;
}

void FileService::FindFirstFile(ByteReader& in, ByteWriter& out) {
    const Path pattern = ReadPath(in);
    std::deque<Path> search;
    if (!pattern.empty()) {
        // The names are gathered now, so files made later do not appear in this search.
        for (const std::string& name :
             ListFolder(pattern.parent_path(), pattern.filename().native()))
            search.push_back(pattern.parent_path() / name);
        SetLastError(search.empty() ? kErrorFileNotFound : kErrorSuccess);
    }
    out.WriteU32(search.empty() ? kInvalid : ++m_lastHandle);
    // The first entry has left the queue by now. The search is stored even if that was the last
    // one, so that FindClose still finds the handle.
    if (WriteNextFound(&search, out)) m_searches[m_lastHandle] = std::move(search);
    WriteError(out);
}

void FileService::FindNextFile(ByteReader& in, ByteWriter& out) {
    const auto search = m_searches.find(in.ReadU32());
    const bool isOpen = search != m_searches.end();
    // Written before WriteNextFound takes the entry away; afterwards the last entry would look
    // like none.
    out.WriteU32(isOpen && !search->second.empty());
    if (!WriteNextFound(isOpen ? &search->second : nullptr, out))
        SetLastError(isOpen ? kErrorNoMoreFiles : kErrorInvalidHandle);
    WriteError(out);
}

void FileService::GetFileAttributes(ByteReader& in, ByteWriter& out) {
    struct stat status;
    WriteOutcome(out,
                 Done(::stat(ReadPath(in).c_str(), &status)) ? AttributesOf(status) : kInvalid);
}

void FileService::GetFileSize(ByteReader& in, ByteWriter& out) {
    struct stat status;
    // Failure goes out as 0x00000000FFFFFFFF, which is also a possible size, so the error has to
    // tell them apart.
    out.WriteU64(Done(::fstat(ReadFileHandle(in), &status)) ? status.st_size : kInvalid);
    WriteError(out);
}

void FileService::GetFileTime(ByteReader& in, ByteWriter& out) {
    struct stat status {};
    out.WriteU32(Done(::fstat(ReadFileHandle(in), &status)));
    WriteTimes(out, status);
    WriteError(out);
}

void FileService::GetSpecialFolderPath(ByteReader& in, ByteWriter& out) {
    static const std::map<uint32_t, std::u16string_view> folders = {
        {0x7000, u"\\Internal\\Maps"},
        {0x7001, u"\\Internal\\Database"},
        {0x7005, u"\\SDCard\\Maps"}};
    const auto folder = folders.find(in.ReadU32());
    WritePath(out, folder == folders.end() ? u"" : folder->second, ReadCapacity(in));
}

void FileService::GetStoreInformation(ByteReader&, ByteWriter& out) {
    out.WriteU32(true);
    // Sizes are capped, not cut: 5 GiB goes out as 4294967295, where dropping the high bits would
    // give 1 GiB.
    for (const uint64_t size : {m_sandbox.Capacity(), m_sandbox.FreeSpace()})
        out.WriteU32(static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX)));
}

void FileService::GetTempPath(ByteReader& in, ByteWriter& out) {
    WritePath(out, u"\\Temp\\", ReadCapacity(in));
    WriteError(out);
}

void FileService::MoveFile(ByteReader& in, ByteWriter& out) {
    const Path source = ReadPath(in), target = ReadPath(in);
    // rename would replace an existing file without a word, hence the look at the target first.
    WriteOutcome(
        out, IsFree(target, kErrorAlreadyExists) && Done(::rename(source.c_str(), target.c_str())));
}

void FileService::ReadFile(ByteReader& in, ByteWriter& out) {
    const int file = ReadFileHandle(in);
    Bytes bytes(ReadCapacity(in));
    const ssize_t count = ::read(file, bytes.data(), bytes.size());
    // At the end of the file count is 0, which is a success with no bytes. After a failure it is
    // -1, and the reply has no bytes either.
    WriteOutcome(out, Done(count));
    bytes.resize(std::max<ssize_t>(count, 0));
    out.WriteU32(static_cast<uint32_t>(bytes.size()));
    out.WriteBytes(bytes);
}

void FileService::RemoveDirectory(ByteReader& in, ByteWriter& out) {
    WriteOutcome(out, Done(::rmdir(ReadPath(in).c_str())));
}

void FileService::SetEndOfFile(ByteReader& in, ByteWriter& out) {
    const int file = ReadFileHandle(in);
    // Cuts or lengthens the file to its current position. With a bad handle lseek gives -1, and
    // ftruncate fails as well.
    WriteOutcome(out, Done(::ftruncate(file, ::lseek(file, 0, SEEK_CUR))));
}

void FileService::SetFileAttributes(ByteReader& in, ByteWriter& out) {
    const mode_t writable = in.ReadU32() & kReadOnly ? 0 : S_IWUSR;
    const Path path = ReadPath(in);
    // Folders report success unchanged: mode 0444 would take away the right to enter them. A file
    // gets 0644 or, if read-only, 0444.
    WriteOutcome(out, FolderExists(path) || Done(::chmod(path.c_str(), 0444 | writable)));
}

void FileService::SetFilePointer(ByteReader& in, ByteWriter& out) {
    const int file = ReadFileHandle(in);
    const int32_t low = in.ReadI32();
    const bool hasHigh = !in.ReadU32();
    // With a high half, low is unsigned: -10 arrives as high -1 and low 0xFFFFFFF6. Without one,
    // low itself is signed, and the high field is read just to get past it.
    const int64_t wide = int64_t{in.ReadI32()} << 32 | static_cast<uint32_t>(low);
    const off_t position = ::lseek(file, hasHigh ? wide : low, in.ReadI32());
    out.WriteU64(Done(position) ? position : kInvalid);
    WriteError(out);
}

void FileService::SetFileTime(ByteReader& in, ByteWriter& out) {
    const int file = ReadFileHandle(in);
    const timespec times[] = {ReadOptionalTime(in), ReadOptionalTime(in), ReadOptionalTime(in)};
    // futimens takes the access and write times, so the creation time in times[0] is read and
    // dropped.
    WriteOutcome(out, Done(::futimens(file, &times[1])));
}

void FileService::WriteFile(ByteReader& in, ByteWriter& out) {
    const int file = ReadFileHandle(in);
    const ByteSpan bytes = in.ReadSpan(in.ReadU32());
    // The handle comes first, so that a full disk cannot replace its error. The whole size is held
    // against the free space, even when it overwrites old bytes: 101 bytes with 100 free write
    // nothing.
    const bool written = file >= 0 &&
                         (bytes.size() <= m_sandbox.FreeSpace() || FailWith(kErrorDiskFull)) &&
                         WriteAll(file, bytes);
    WriteOutcome(out, written);
    out.WriteU32(written ? static_cast<uint32_t>(bytes.size()) : 0);
}

void FileService::GetDiskFreeSpaceEx(ByteReader& in, ByteWriter& out) {
    // The sizes follow even when the folder is missing, and are those of the whole sandbox,
    // whatever the folder.
    out.WriteU32(FolderExists(ReadPath(in)) || FailWith(kErrorPathNotFound));
    for (const uint64_t size : {m_sandbox.FreeSpace(), m_sandbox.Capacity(), m_sandbox.FreeSpace()})
        out.WriteU64(size);
    WriteError(out);
}

}  // namespace kest::test::handheld
