#pragma once

#include "platform/base/types.h"

namespace kest::wirelink {

enum class FrameResult : int16_t {
    NeedMore = -1,
    NotAFrame = 0,
    Ok = 1,
    BadLength = 3,
    BadChecksum = 4,
    Broken = 5,  ///< Cut short; drop the bytes before the position given and try again.
};

struct FrameFields {
    uint8_t type = 0;
    uint8_t retry = 1;
    uint8_t status = 2;
    uint32_t sender = 0;
    ByteSpan payload;
};

/// A binary frame: the checksummed record that carries one remote call or its reply.
class hlvCSBINMessage {
public:
    static constexpr uint8_t kStartByte = 0xFE;
    static constexpr uint8_t kEndByte = 0xFF;
    static constexpr uint8_t kEscapeByte = 0xFD;
    static constexpr size_t kOverhead = 15;
    static constexpr size_t kMaxLength = 131072;
    static constexpr size_t kMaxPayload = kMaxLength - kOverhead;

    /// Builds an unescaped frame; false when the payload is too long.
    static bool FillSBIN(const FrameFields& fields, Bytes& frame);
    /// The 16-bit sum of all bytes but the first.
    static uint16_t GetChecksum(ByteSpan bytes);
    /// The length of the unescaped frame that `raw` begins with.
    static FrameResult GetLength(ByteSpan raw, size_t& length);
    /// Checks that frame and, when it is sound, fills `fields`, which then refer to `raw`.
    static FrameResult ReadSBIN(ByteSpan raw, FrameFields* fields = nullptr);
    /// Unescapes the frame that `raw` begins with. `position` becomes the number of bytes used.
    static FrameResult DecodeSBIN(ByteSpan raw, size_t& position, Bytes& frame);

    /// A frame without payload.
    hlvCSBINMessage() { FillSBIN({}, m_frame); }

    /// Takes a copy of the frame that `raw` begins with, if it is sound.
    FrameResult Set(ByteSpan raw);
    ByteSpan Get() const { return m_frame; }
    size_t GetLength() const { return m_frame.size(); }
    uint8_t GetType() const { return FieldsOf(m_frame).type; }
    uint8_t GetRetry() const { return FieldsOf(m_frame).retry; }
    uint8_t GetStatus() const { return FieldsOf(m_frame).status; }
    uint32_t GetSender() const { return FieldsOf(m_frame).sender; }
    ByteSpan GetData() const { return FieldsOf(m_frame).payload; }
    size_t GetDataSize() const { return m_frame.size() - kOverhead; }

private:
    static FrameFields FieldsOf(ByteSpan frame);

    Bytes m_frame;
};

}  // namespace kest::wirelink
