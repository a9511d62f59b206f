#include "devlink/wirelink/message_cutter.h"

#include <algorithm>

#include "devlink/wirelink/sbin_message.h"

namespace kest::wirelink {

namespace {

constexpr uint8_t kSentenceStart = '$';

bool IsStart(uint8_t byte) { return byte == kSentenceStart || byte == hlvCSBINMessage::kStartByte; }

}  // namespace

std::optional<hlvCMessage> MessageCutter::Next() {
    auto front = m_pending.begin();
    Cut cut;
    do {
        front = std::find_if(front, m_pending.end(), IsStart);
        if (front == m_pending.end()) break;
        const ByteSpan bytes(front, m_pending.end());
        cut = *front == kSentenceStart ? CutSentence(bytes) : CutFrame(bytes);
        front += cut.used;
    } while (cut.used != 0 && cut.payload.empty());
    m_pending.erase(m_pending.begin(), front);

    hlvCMessage message(MessageStatus::Valid, cut.format, Side::Unit);
    if (cut.payload.empty() || !message.Fill(cut.payload)) return std::nullopt;
    return message;
}

MessageCutter::Cut MessageCutter::CutSentence(ByteSpan bytes) {
    bool quoted = false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t byte = bytes[i];
        const bool isControl = byte < ' ' && byte != '\t' && byte != '\r';
        if (i == hlvCMessage::kMaxPayload) return {i};
        if (byte == '\n') return {i + 1, ToBytes(bytes.first(i + 1)), MessageFormat::Nmea};
        if (isControl || (byte >= 0x80 && !quoted)) return {i};
        if (byte == '"') quoted = !quoted;
    }
    return {};
}

MessageCutter::Cut MessageCutter::CutFrame(ByteSpan bytes) {
    // Over USB a frame comes unescaped, with end bytes inside it.
    FrameFields fields;
    if (hlvCSBINMessage::ReadSBIN(bytes, &fields) == FrameResult::Ok) {
        const size_t length = fields.payload.size() + hlvCSBINMessage::kOverhead;
        return {length, ToBytes(bytes.first(length)), MessageFormat::Binary};
    }

    Cut cut{.format = MessageFormat::Binary};
    const FrameResult result = hlvCSBINMessage::DecodeSBIN(bytes, cut.used, cut.payload);
    if (result == FrameResult::Ok && cut.payload.size() <= hlvCSBINMessage::kMaxLength) return cut;
    if (result != FrameResult::NeedMore) return {std::max<size_t>(cut.used, 1)};
    // Once the end byte is there, no further bytes can mend the frame.
    const bool hasEnd = std::ranges::find(bytes, hlvCSBINMessage::kEndByte) != bytes.end();
    return {hasEnd ? size_t{1} : 0};
}

}  // namespace kest::wirelink
