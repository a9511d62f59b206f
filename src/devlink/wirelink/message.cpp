#include "devlink/wirelink/message.h"

#include <algorithm>
#include <utility>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kest::wirelink {

namespace {

constexpr uint32_t kMagic = 0x40404040;

}  // namespace

hlvCMessage& hlvCMessage::operator=(const hlvCMessage& other) {
    m_status = other.m_status;
    m_format = other.m_format;
    m_sender = other.m_sender;
    if (this != &other) Fill(other.m_payload);
    return *this;
}

bool hlvCMessage::Fill(ByteSpan payload) {
    if (payload.size() > kMaxPayload) return false;
    Bytes copy(payload.size() + 1);
    std::ranges::copy(payload, copy.begin());
    m_owned = std::move(copy);
    m_payload = ByteSpan(m_owned).first(payload.size());
    return true;
}

bool hlvCMessage::Set(ByteSpan payload) {
    if (payload.size() > kMaxPayload) return false;
    m_payload = payload;
    return true;
}

std::optional<size_t> hlvCMessage::AnnouncedLength(ByteSpan raw) {
    ByteReader in(raw);
    if (in.ReadU32() != kMagic) return std::nullopt;
    const size_t length = in.ReadU32();
    if (length < kHeaderLength || length > kHeaderLength + kMaxPayload) return std::nullopt;
    return length;
}

bool hlvCMessage::SetMessage(ByteSpan raw, bool allowMore) {
    const std::optional<size_t> length = AnnouncedLength(raw);
    if (!length || *length > raw.size() || (*length < raw.size() && !allowMore)) return false;
    ByteReader in(raw.first(*length));
    in.Skip(2 * sizeof(uint32_t));
    m_status = MessageStatus{in.ReadI32()};
    m_format = MessageFormat{in.ReadI32()};
    m_sender = Side{in.ReadU8()};
    return Set(in.Rest());
}

void hlvCMessage::Clear() {
    m_status = MessageStatus::Empty;
    m_payload = {};
    m_owned = Bytes();
}

Bytes hlvCMessage::GetHeader() const {
    ByteWriter out;
    out.WriteU32(kMagic);
    out.WriteU32(static_cast<uint32_t>(GetRawSize()));
    out.WriteI32(static_cast<int32_t>(m_status));
    out.WriteI32(static_cast<int32_t>(m_format));
    out.WriteU8(static_cast<uint8_t>(m_sender));
    return out.Take();
}

Bytes hlvCMessage::GetRaw() const {
    Bytes raw = GetHeader();
    raw.insert(raw.end(), m_payload.begin(), m_payload.end());
    return raw;
}

}  // namespace kest::wirelink
