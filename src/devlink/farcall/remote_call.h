#pragma once

// The numbers, requests and replies of the file, registry and system calls.

#include <algorithm>
#include <type_traits>

#include "devlink/farcall/remote_types.h"
#include "devlink/wirelink/buffer.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text_encoding.h"

namespace kest::farcall {

enum class RemoteCall : uint8_t {
    CloseHandle = 1,
    CopyFile,
    CreateDirectory,
    CreateFile,
    CreateProcess,
    DeleteFile,
    FindClose,
    FindFirstFile,
    FindNextFile,
    GetDesktopDeviceCaps,
    GetFileAttributes,
    GetFileSize,
    GetFileTime,
    GetSpecialFolderPath = 15,
    GetStoreInformation,
    GetSystemInfo,
    GetSystemMetrics,
    GetSystemPowerStatusEx,
    GetTempPath,
    GetVersionEx,
    GlobalMemoryStatus,
    MoveFile,
    ReadFile = 28,
    RemoveDirectory,
    SetEndOfFile,
    SetFileAttributes,
    SetFilePointer,
    SetFileTime,
    WriteFile,
    RegCloseKey,
    RegCreateKeyEx,
    RegDeleteKey,
    RegDeleteValue,
    RegEnumKeyEx,
    RegEnumValue,
    RegOpenKeyEx,
    RegQueryInfoKey,
    RegQueryValueEx,
    RegSetValueEx,
    GetGMTTime,
    GetTimeZoneTime,
    SetGMTTime,
    SetTimeZoneTime,
    Invoke,
    GetDiskFreeSpaceEx,
};

/// Fields without padding: 32-bit words, times, terminated texts (null is empty) and raw bytes.
class Request {
public:
    template <class... Fields>
    explicit Request(const Fields&... fields) {
        (Add(fields), ...);
    }

    ByteSpan Data() const { return m_out.Data(); }

private:
    void Add(uint32_t word) { m_out.WriteU32(word); }
    void Add(FileTime time) { m_out.WriteFileTime(time); }
    void Add(const char16_t* text) { m_out.WriteZeroTerminatedUtf16(ViewOrEmpty(text)); }
    void Add(ByteSpan bytes) { m_out.WriteBytes(bytes); }

    ByteWriter m_out;
};

/// Hands the fields of a reply to the caller's variables, each of which may be null.
class Reply : public ByteReader {
public:
    Reply() = default;
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;

    wirelink::hlvCBuffer& Buffer() { return m_buffer; }
    void Rewind() { ByteReader::operator=(ByteReader(m_buffer.Unread())); }

    template <class... T>
    void Into(T*... targets) {
        static_assert((std::is_trivially_copyable_v<T> && ...) && kHostEndian == Endian::Little);
        (BytesInto(targets, sizeof(T)), ...);
    }

    void BytesInto(void* target, size_t size) {
        const ByteSpan bytes = ReadSpan(size);
        if (target) std::ranges::copy(bytes, static_cast<uint8_t*>(target));
    }

    /// A whole character array, terminated whatever the handheld sent.
    void TextInto(char16_t* target, size_t capacity) {
        BytesInto(target, capacity * sizeof(char16_t));
        if (target && capacity > 0) target[capacity - 1] = u'\0';
    }

private:
    wirelink::hlvCBuffer m_buffer;
};

inline constexpr uint64_t kAnySize = UINT64_MAX;

/// The size of a reply of that many words, characters and further bytes.
constexpr uint64_t ReplySize(uint64_t words, uint64_t characters = 0, uint64_t bytes = 0) {
    return words * sizeof(uint32_t) + characters * sizeof(char16_t) + bytes;
}

}  // namespace kest::farcall
