#pragma once

#include <cstdint>

#include "gpxexchange/text.h"

namespace kest::tracklane {

/// Bytes, decoded text and formatted output. A closed stream reads as ended and writes nothing.
class hlvBCStream {
public:
    static constexpr char16_t kEndOfText = 0xFFFF;

    virtual ~hlvBCStream() = default;

    /// True when at least one byte was moved. `done` may be null.
    virtual bool Read(void* buffer, uint32_t size, uint32_t* done) = 0;
    virtual bool Write(const void* buffer, uint32_t size, uint32_t* done) = 0;
    /// True only once a read has met the end. The byte that such a GetByte gave is meaningless.
    virtual bool IsEof() const = 0;
    virtual int GetByte() = 0;
    /// The next UTF-16 unit, or kEndOfText.
    virtual char16_t GetChar() = 0;
    virtual bool PutByte(int byte) = 0;

    // These cannot report a failure: a file remembers it for its Close.

    virtual hlvBCStream& WriteDouble(double value) = 0;
    virtual hlvBCStream& WriteInt(int32_t value) = 0;
    hlvBCStream& WriteLong(int32_t value) { return WriteInt(value); }
    virtual hlvBCStream& WriteTextA(const char* text) = 0;
    virtual hlvBCStream& WriteText(const char16_t* text) = 0;

    virtual bool SetEncoding(const char16_t* name) = 0;
    virtual hlvstring_t GetEncoding() const = 0;
    virtual uint32_t GetSize() const = 0;
    virtual uint32_t GetPosition() const = 0;
};

}  // namespace kest::tracklane
