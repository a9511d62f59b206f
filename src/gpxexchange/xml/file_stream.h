#pragma once

#include <string_view>

#include "gpxexchange/xml/stream.h"
#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::tracklane {

/// The bytes of a buffered host file that is either read or written.
class FileStream : public hlvBCStream {
public:
    ~FileStream() override { Close(); }

    /// Closes any other file first. The modes "w" and "wb" create the file and all others read it.
    /// Only a regular file can be read. A wide path is in the form of HostNameToUtf16.
    bool Open(const char16_t* path, const char16_t* mode);
    bool OpenA(const char* path, const char* mode);
    bool IsOpen() const { return static_cast<bool>(m_file); }
    /// Both are false when any read or write since Open has failed.
    bool Flush();
    bool Close();

    bool Read(void* buffer, uint32_t size, uint32_t* done) override;
    bool Write(const void* buffer, uint32_t size, uint32_t* done) override;
    bool IsEof() const override { return !IsOpen() || m_ended; }
    /// -1 at the end.
    int GetByte() override;
    bool PutByte(int byte) override;

protected:
    /// Runs when the file has been opened.
    virtual void OnOpened() {}

    bool IsWriting() const { return m_writing; }
    /// The size that the file had when it was opened.
    uint64_t FileSize() const { return m_size; }
    uint64_t BytesRead() const { return m_bufferOffset + m_next; }
    /// Passes over `mark` if the file starts with it. Only before the first read.
    bool SkipMark(std::string_view mark);

private:
    bool FillBuffer();

    UniqueFd m_file;
    bool m_writing = false;
    bool m_ended = false;
    bool m_failed = false;
    uint64_t m_size = 0;
    Bytes m_buffer;
    uint64_t m_bufferOffset = 0;
    size_t m_next = 0;
};

}  // namespace kest::tracklane
