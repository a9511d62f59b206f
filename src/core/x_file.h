#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

#include "core/x_object.h"
#include "core/x_string.h"
#include "core/x_time.h"

namespace kest {

struct XFileStatus {
    static constexpr uint8_t kReadOnly = 0x01;
    static constexpr uint8_t kFolder = 0x10;

    XTime changeTime;
    XTime modificationTime;
    XTime accessTime;
    int64_t size = 0;
    uint8_t attribute = 0;
    XString fullName;
};

/// A file on a buffered C stream. Names are host paths in the host's own bytes. Every operation
/// that fails throws an XFileException pointer, except where it returns bool.
class XFile : public XObject {
public:
    static const XRuntimeClass kClass;

    /// Writing creates the file and, without kModeNoTruncate, empties it; kModeCreate adds nothing.
    enum OpenFlags : uint32_t {
        kModeRead = 0,
        kModeWrite = 1,
        kModeReadWrite = 2,
        kModeCreate = 0x1000,
        kModeNoTruncate = 0x2000,  ///< Every write appends.
        kTypeText = 0x4000,        ///< ReadString takes CR LF for a line feed.
    };
    enum SeekOrigin : int { kBegin, kCurrent, kEnd };
    enum BufferCommand { kBufferRead, kBufferWrite, kBufferCommit, kBufferCheck };

    XFile() = default;
    /// Uses `stream` without closing it at destruction.
    explicit XFile(std::FILE* stream) : m_stream(stream) {}
    /// Throws when the file cannot be opened.
    XFile(const char* name, uint32_t flags);
    /// Closes silently. Call Close to learn whether the last bytes reached the file.
    ~XFile() override;
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }

    /// On failure errno and the last error say why.
    virtual bool Open(const char* name, uint32_t flags);
    virtual void Flush();
    virtual void Close();
    /// Closes and ignores errors.
    virtual void Abort();
    /// A second object on the same stream, usable while this one keeps it open.
    virtual std::unique_ptr<XFile> Duplicate() const;

    /// Fewer bytes than asked for only at the end of the file.
    virtual size_t Read(void* buffer, size_t count);
    virtual void Write(const void* buffer, size_t count);
    virtual void WriteString(const char* text);
    /// One line with its line end, at most `size` - 1 characters. Null at the end of the file.
    virtual char* ReadString(char* buffer, int size);
    /// One line of any length without its line feed. False at the end of the file.
    virtual bool ReadString(XString& line);

    /// These return the new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin);
    int64_t SeekToEnd() { return Seek(0, kEnd); }
    virtual int64_t GetPosition() const;
    virtual int64_t GetLength();

    /// Direct access to the file's memory, which only XMemFile offers; here the answer is 0.
    virtual size_t GetBufferPtr(BufferCommand command, size_t count = 0, uint8_t** start = nullptr,
                                uint8_t** end = nullptr);

    /// Both give the whole absolute name.
    virtual XString GetFilePath() const { return m_fileName; }
    virtual XString GetFileName() const { return m_fileName; }
    virtual XString GetFileTitle() const;
    virtual void SetFilePath(const char* name) { m_fileName = name; }

    /// When these fail, `status` holds only the name.
    virtual bool GetStatus(XFileStatus& status) const;
    static bool GetStatus(const char* name, XFileStatus& status);
    /// The times and attributes of a file are the system's to keep: this changes nothing.
    static void SetStatus(const char* /*name*/, const XFileStatus&) {}
    /// Refuses to replace an existing file.
    static void Rename(const char* oldName, const char* newName);
    static void Remove(const char* name);

private:
    std::FILE* Stream() const;
    bool CloseStream();
    int ReadCharacter();
    [[noreturn]] void ThrowStreamError() const;

    std::FILE* m_stream = nullptr;
    bool m_closeOnDelete = false;
    bool m_textMode = false;
    XString m_fileName;
};

/// The absolute form of `name`; empty when it has none.
XString XFullPath(const char* name);

/// The part after the last slash or backslash.
XString XGetFileName(const char* name);

/// The name by which a file is shown to the user, which here is its file name.
inline XString XGetFileTitle(const char* name) { return XGetFileName(name); }

}  // namespace kest
