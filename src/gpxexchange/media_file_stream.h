#pragma once

#include "gpxexchange/xml/file_stream.h"

namespace kest::tracklane {

/// A binary file. Numbers are written little-endian as they lie in memory, and texts with their
/// terminator; it decodes no text and knows neither its size nor its position.
class hlvCMmFileStream : public FileStream {
public:
    hlvCMmFileStream() = default;
    hlvCMmFileStream(const char* path, const char* mode) { OpenA(path, mode); }

    /// 0xFF at the end, which only IsEof tells from a byte of the file.
    int GetByte() override { return FileStream::GetByte() & 0xFF; }
    char16_t GetChar() override { return kEndOfText; }

    hlvBCStream& WriteDouble(double value) override { return WriteRaw(&value, 1); }
    hlvBCStream& WriteInt(int32_t value) override { return WriteRaw(&value, 1); }
    hlvBCStream& WriteTextA(const char* text) override { return WriteTerminated(text); }
    hlvBCStream& WriteText(const char16_t* text) override { return WriteTerminated(text); }

    bool SetEncoding(const char16_t*) override { return false; }
    hlvstring_t GetEncoding() const override { return {}; }
    uint32_t GetSize() const override { return 0; }
    uint32_t GetPosition() const override { return 0; }

private:
    template <class T>
    hlvBCStream& WriteRaw(const T* values, size_t count) {
        Write(values, static_cast<uint32_t>(count * sizeof(T)), nullptr);
        return *this;
    }

    template <class Char>
    hlvBCStream& WriteTerminated(const Char* text) {
        return text ? WriteRaw(text, std::char_traits<Char>::length(text) + 1) : *this;
    }
};

}  // namespace kest::tracklane
