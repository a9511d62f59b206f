#pragma once

#include <cstdint>

#include "objectdb/base/status.h"

namespace kest::orbisdb {

/// Bytes in sequence. A transfer may move fewer bytes than asked; `done`, when not null, says
/// how many.
class hlvCSeqStream {
public:
    virtual ~hlvCSeqStream() = default;

    virtual Status Write(const void* data, uint32_t count, uint32_t* done) = 0;
    virtual Status Read(void* data, uint32_t count, uint32_t* done) = 0;
};

enum hlvSeekOrigin : int32_t { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

class hlvCStream : public hlvCSeqStream {
public:
    /// `newPosition` may be null.
    virtual Status Seek(hlvSeekOrigin origin, int32_t offset, int32_t* newPosition) = 0;
    virtual Status SetSize(uint32_t size) = 0;
};

/// A stream over memory that the caller owns. Transfers are cut and seeks clamped at the ends of
/// the buffer, without failing; only SetSize fails.
class hlvCStreamOnBuffer : public hlvCStream {
public:
    explicit hlvCStreamOnBuffer(void* buffer = nullptr, uint32_t size = 0) {
        SetBuffer(buffer, size);
    }

    /// Switches to another buffer and rewinds.
    void SetBuffer(void* buffer, uint32_t size);

    Status Write(const void* data, uint32_t count, uint32_t* done) override;
    Status Read(void* data, uint32_t count, uint32_t* done) override;
    Status Seek(hlvSeekOrigin origin, int32_t offset, int32_t* newPosition) override;
    Status SetSize(uint32_t) override { return kErrInternal; }

private:
    /// Moves over at most `count` bytes, sets `count` to how many, and returns where they start.
    uint8_t* Take(uint32_t& count, uint32_t* done);

    uint8_t* m_buffer = nullptr;
    uint32_t m_size = 0;
    uint32_t m_position = 0;
};

}  // namespace kest::orbisdb
