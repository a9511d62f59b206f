#pragma once

#include "gpxexchange/xml/stream.h"

namespace kest::tracklane {

/// Base64 in either direction, written to a stream while it is made. Encoded lines have 80
/// characters; decoding skips everything outside the alphabet. An operation is false without an
/// output stream or when a write fails.
class hlvCBase64Codec {
public:
    static constexpr int32_t kNoLineBreaks = 2;

    explicit hlvCBase64Codec(hlvBCStream* output = nullptr, int32_t options = 0)
        : m_output(output), m_options(options) {}

    void SetStream(hlvBCStream* output) { m_output = output; }
    void SetOptions(int32_t options) { m_options = options; }
    /// Forgets what is pending.
    void Clear();

    // One unit at a time, and then Finish. A skipped character answers false too.

    bool EncodeByte(uint8_t byte);
    bool EncodeWideChar(char16_t character);
    bool DecodeChar(char character);
    bool DecodeWideChar(char16_t character);
    bool Finish();

    // The rest of a stream, finished.

    bool EncodeStream(hlvBCStream* source);
    bool DecodeStream(hlvBCStream* source);

private:
    enum class Mode { Idle, Decoding, Encoding };

    bool WriteGroup();
    bool EmitBytes();

    Mode m_mode = Mode::Idle;
    hlvBCStream* m_output;
    int32_t m_options;
    /// The pending bytes or characters, the last one lowest.
    uint32_t m_bits = 0;
    int m_count = 0;
    int m_column = 0;
};

}  // namespace kest::tracklane
