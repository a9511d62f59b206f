/*
 * Turns bytes into Base64 and back one unit at a time, gathering them in m_bits and m_count until
 * a group of three bytes or four characters is full and goes to the output stream. Both directions
 * share that pending state, so Finish or Clear has to come between them. Finish writes a last
 * short group.
 */
#include "gpxexchange/base64_codec.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/base/base64.h"

namespace kest::tracklane {
namespace {

constexpr int kGroupBytes = 3;
constexpr int kGroupCharacters = 4;
constexpr int kLineLength = 80;

char Narrow(char16_t character) { return UnicodeToCp1252(character).value_or(' '); }

}  // namespace

void hlvCBase64Codec::Clear() { *this = hlvCBase64Codec(m_output, m_options); }

bool hlvCBase64Codec::EncodeByte(uint8_t byte) {
    if (!m_output) return false;
    m_mode = Mode::Encoding;
    m_bits = m_bits << 8 | byte;
    return ++m_count < kGroupBytes || WriteGroup();
}

bool hlvCBase64Codec::EncodeWideChar(char16_t character) { return EncodeByte(Narrow(character)); }

bool hlvCBase64Codec::WriteGroup() {
    const int bytes = std::exchange(m_count, 0);
    // A short group moves up to the top of 24 bits: the single byte 0x4D becomes 0x4D0000.
    const uint32_t group = std::exchange(m_bits, 0) << 8 * (kGroupBytes - bytes);
    if (bytes == 0) return true;

    char characters[kGroupCharacters];
    for (const char character : Base64Group(group, bytes, characters)) {
        if (!m_output->PutByte(character)) return false;
    }
    // A full group adds 3 + 1 = 4 columns, so the count is back at 0 after 20 groups, or 60 bytes,
    // and the line ends there.
    m_column = (m_column + bytes + 1) % kLineLength;
    if (m_column != 0 || (m_options & kNoLineBreaks)) return true;
    return m_output->PutByte('\r') && m_output->PutByte('\n');
}

bool hlvCBase64Codec::DecodeChar(char character) {
    const std::optional<uint8_t> value = Base64DigitValue(character);
    if (!m_output || !value) return false;
    m_mode = Mode::Decoding;
    m_bits = m_bits << 6 | *value;
    return ++m_count < kGroupCharacters || EmitBytes();
}

bool hlvCBase64Codec::DecodeWideChar(char16_t character) { return DecodeChar(Narrow(character)); }

bool hlvCBase64Codec::EmitBytes() {
    const int characters = std::exchange(m_count, 0);
    const uint32_t group = std::exchange(m_bits, 0) << 6 * (kGroupCharacters - characters);
    // n characters carry n - 1 whole bytes: "TQ" gives 0x4D0, shifted to 0x4D0000, and yields only
    // 0x4D. A lone character yields nothing.
    for (int i = 0; i < characters - 1; ++i) {
        if (!m_output->PutByte(group >> (16 - 8 * i) & 0xFF)) return false;
    }
    return true;
}

bool hlvCBase64Codec::Finish() {
    const Mode mode = std::exchange(m_mode, Mode::Idle);
    if (mode == Mode::Idle) return true;
    return m_output && (mode == Mode::Encoding ? WriteGroup() : EmitBytes());
}

bool hlvCBase64Codec::EncodeStream(hlvBCStream* source) {
    if (!source || !m_output) return false;
    Clear();
    for (int byte = source->GetByte(); !source->IsEof(); byte = source->GetByte()) {
        if (!EncodeByte(static_cast<uint8_t>(byte))) return false;
    }
    return Finish();
}

bool hlvCBase64Codec::DecodeStream(hlvBCStream* source) {
    if (!source || !m_output) return false;
    Clear();
    for (int byte = source->GetByte(); !source->IsEof(); byte = source->GetByte()) {
        const auto character = static_cast<char>(byte);
        // DecodeChar answers false for a skipped character too, so the alphabet is tested first
        // and false here means a failed write.
        if (Base64DigitValue(character) && !DecodeChar(character)) return false;
    }
    return Finish();
}

}  // namespace kest::tracklane
