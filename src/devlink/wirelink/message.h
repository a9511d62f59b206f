#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/base/types.h"

namespace kest::wirelink {

enum class MessageStatus : int32_t {
    Pending = 101,
    Incomplete = 107,
    Valid = 109,
    Invalid = 110,
    Empty = 113,
    EndOfFile = 506,
};

enum class MessageFormat : int32_t { Nmea = 0, Binary = 1, BinaryTranslated = 2, NotSet = 99 };

enum class Side : uint8_t { Pc = 0, Unit = 1, NotSet = 255 };

/// A payload, either text or a binary frame, and the fields of the header that precedes it on a
/// socket. A copy always owns its payload.
class hlvCMessage {
public:
    static constexpr size_t kHeaderLength = 17;
    static constexpr size_t kMaxPayload = 131072;

    explicit hlvCMessage(MessageStatus status = MessageStatus::Pending,
                         MessageFormat format = MessageFormat::NotSet, Side sender = Side::NotSet)
        : m_status(status), m_format(format), m_sender(sender) {}
    hlvCMessage(const hlvCMessage& other) { *this = other; }
    hlvCMessage& operator=(const hlvCMessage& other);
    std::unique_ptr<hlvCMessage> Clone() const { return std::make_unique<hlvCMessage>(*this); }

    /// Copies the payload and puts a zero behind it. One that is too long changes nothing.
    bool Fill(ByteSpan payload);
    /// Refers to the caller's bytes instead.
    bool Set(ByteSpan payload);
    bool FillMapped(ByteSpan payload) { return Fill(payload); }
    bool SetMapped(ByteSpan payload) { return Set(payload); }
    /// Refers to the message that `raw` holds, header first; with `allowMore`, that it begins with.
    bool SetMessage(ByteSpan raw, bool allowMore = false);
    void Clear();

    /// The total length that a header announces, from its first eight bytes. Empty unless they are
    /// there and can begin a message.
    static std::optional<size_t> AnnouncedLength(ByteSpan raw);

    MessageStatus GetStatus() const { return m_status; }
    MessageFormat GetFormat() const { return m_format; }
    Side GetSender() const { return m_sender; }
    void SetStatus(MessageStatus status) { m_status = status; }
    void SetFormat(MessageFormat format) { m_format = format; }
    void SetSender(Side sender) { m_sender = sender; }

    ByteSpan GetData() const { return m_payload; }
    size_t GetLength() const { return m_payload.size(); }
    ByteSpan GetMappedData() const { return GetData(); }
    size_t GetMappedLength() const { return GetLength(); }
    static size_t GetHeaderLength() { return kHeaderLength; }
    size_t GetRawSize() const { return kHeaderLength + GetLength(); }
    Bytes GetHeader() const;
    /// The header and the payload.
    Bytes GetRaw() const;

    bool IsEmpty() const { return m_status == MessageStatus::Empty; }
    bool IsEOF() const { return m_status == MessageStatus::EndOfFile; }
    bool IsIncomplete() const { return m_status == MessageStatus::Incomplete; }
    bool IsValid() const { return m_status == MessageStatus::Valid; }
    bool IsInvalid() const { return m_status == MessageStatus::Invalid; }
    bool IsNMEA() const { return m_format == MessageFormat::Nmea; }
    bool IsBinary() const { return m_format == MessageFormat::Binary; }
    bool IsBinaryTranslated() const { return m_format == MessageFormat::BinaryTranslated; }
    bool IsBinaryModel() const { return IsBinary() || IsBinaryTranslated(); }
    bool IsFromPC() const { return m_sender == Side::Pc; }
    bool IsFromUnit() const { return m_sender == Side::Unit; }

private:
    MessageStatus m_status;
    MessageFormat m_format;
    Side m_sender;
    ByteSpan m_payload;
    Bytes m_owned;
};

}  // namespace kest::wirelink
