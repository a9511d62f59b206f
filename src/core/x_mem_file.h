#pragma once

#include <memory>
#include <span>

#include "core/x_file.h"

namespace kest {

/// A file in a block of memory that grows in whole steps. With a step of 0 it cannot grow, and an
/// attempt throws the memory exception. Bytes skipped by writing past the end read as zero.
///
/// A class that replaces Alloc, Realloc and Free must call Close in its own destructor.
class XMemFile : public XFile {
public:
    static const XRuntimeClass kClass;

    explicit XMemFile(size_t growStep = 1024) : m_growStep(growStep) {}
    XMemFile(uint8_t* buffer, size_t bufferSize, size_t growStep = 0) {
        Attach(buffer, bufferSize, growStep);
    }
    ~XMemFile() override { XMemFile::Close(); }
    const XRuntimeClass* GetRuntimeClass() const override { return &kClass; }

    /// Uses the caller's buffer, which stays the caller's. Without a grow step all of it is the
    /// file's content. With one the file starts empty, and the buffer must come from Alloc because
    /// it may move: get it back with Detach.
    void Attach(uint8_t* buffer, size_t bufferSize, size_t growStep = 0);
    /// Hands the buffer to the caller, who frees it, and leaves the file empty.
    uint8_t* Detach();

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    /// The position may lie beyond the end. An unknown origin gives -1.
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t GetPosition() const override { return m_position; }
    int64_t GetLength() override { return m_fileSize; }
    virtual void SetLength(size_t length);
    bool GetStatus(XFileStatus& status) const override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    /// kBufferCheck answers 1. kBufferRead lends up to `count` bytes and moves past them.
    /// kBufferWrite lends room for `count` bytes, of which kBufferCommit takes `count` as written.
    /// The result is the length of the range lent.
    size_t GetBufferPtr(BufferCommand command, size_t count = 0, uint8_t** start = nullptr,
                        uint8_t** end = nullptr) override;

    /// These throw the not-supported exception.
    bool Open(const char* name, uint32_t flags) override;
    void WriteString(const char* text) override;
    char* ReadString(char* buffer, int size) override;
    bool ReadString(XString& line) override;
    std::unique_ptr<XFile> Duplicate() const override;
    virtual void LockRange(size_t position, size_t count);
    virtual void UnlockRange(size_t position, size_t count);

protected:
    virtual uint8_t* Alloc(size_t size);
    virtual uint8_t* Realloc(uint8_t* block, size_t size);
    virtual void Memcpy(uint8_t* target, const uint8_t* source, size_t count);
    virtual void Free(uint8_t* block);
    virtual void GrowFile(size_t length);

private:
    std::span<uint8_t> TakeForReading(size_t count);
    std::span<uint8_t> RoomForWriting(size_t count);
    void Commit(size_t count);
    void ZeroUpTo(size_t length);

    size_t m_growStep = 0;
    size_t m_position = 0;
    size_t m_bufferSize = 0;
    size_t m_fileSize = 0;
    uint8_t* m_buffer = nullptr;
    bool m_autoDelete = true;
};

}  // namespace kest
