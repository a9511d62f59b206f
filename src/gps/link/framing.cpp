/*
 * Wraps payloads in frames and checks frames that arrive. Garmin and Eagle packets share
 * ByteChecksum, under which the covered bytes add up to zero; sentences carry an exclusive-or in
 * hexadecimal. Building and verifying use the same checksum function, so a change to one side
 * reaches the other. The functions that read a field, command or size do not check the frame, and
 * no state is kept between calls.
 */
#include "gps/link/framing.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/base/ascii.h"
#include "platform/base/byte_writer.h"
#include "platform/base/number_text.h"

namespace kest {

uint8_t ByteChecksum(ByteSpan bytes) {
    // Only the low byte counts: 0x0A and 0xFF add up to 0x109, and the result 0xF7 brings that to
    // 0x200.
    return static_cast<uint8_t>(0U - std::accumulate(bytes.begin(), bytes.end(), 0U));
}

Bytes FinishPacket(uint8_t id, ByteSpan data) {
    ByteWriter content;
    content.WriteU8(id);
    content.WriteU8(static_cast<uint8_t>(data.size()));
    content.WriteBytes(data);
    content.WriteU8(ByteChecksum(content.Data()));

    Bytes frame{kDle, id};
    // The checksum was taken before any doubling. The id is already in the frame, so the loop
    // starts at the size; a data byte 0x10 goes out as 10 10, which sets it apart from the closing
    // DLE.
    for (const uint8_t byte : ByteSpan(content.Data()).subspan(1)) {
        frame.push_back(byte);
        if (byte == kDle) frame.push_back(kDle);
    }
    frame.push_back(kDle);
    frame.push_back(kEtx);
    return frame;
}

bool VerifyPacket(ByteSpan frame) {
    // From the id up to and with the checksum, the bytes add up to zero.
    return frame.size() >= kGarminFrameOverhead &&
           ByteChecksum(frame.subspan(1, frame.size() - 3)) == 0;
}

std::string SentenceChecksum(std::string_view text) {
    uint8_t sum = 0;
    for (const uint8_t byte : AsBytes(text)) sum ^= byte;
    return ToHex({&sum, 1});
}

std::string BuildSentence(std::string_view body) {
    // The "$" is not part of the sum. An empty body would make substr throw.
    return std::string(body) + '*' + SentenceChecksum(body.substr(1)) + "\r\n";
}

bool VerifySentence(std::string_view sentence, std::string* computed) {
    const size_t star = sentence.rfind('*');
    const bool hasChecksum = star != std::string_view::npos && star > 0;
    const std::string digits =
        SentenceChecksum(hasChecksum ? sentence.substr(1, star - 1) : sentence);
    if (computed) *computed = digits;
    // Some receivers write the digits in small letters.
    return hasChecksum && EqualsNoCase(sentence.substr(star + 1, digits.size()), digits);
}

std::string_view GetSentenceField(std::string_view sentence, int index) {
    // Field 2 of "$GPGGA,12,34*5C": two commas are passed, "34*5C" is left, and the cut at "*"
    // gives "34".
    for (; index > 0; --index) {
        const size_t comma = sentence.find(',');
        if (comma == std::string_view::npos) return {};
        sentence.remove_prefix(comma + 1);
    }
    return Trim(sentence.substr(0, sentence.find_first_of(",*")));
}

bool AgreesWithTag(std::string_view text, std::string_view tag) {
    const size_t talker = tag.find(kAnyTalker);
    // Only the shorter length is compared, so "$G" agrees with "$--GGA", and so does an empty
    // text; "$P" fails at the talker's first letter.
    for (size_t i = 0; i < std::min(text.size(), tag.size()); ++i) {
        const bool inTalker =
            talker != std::string_view::npos && i >= talker && i < talker + kAnyTalker.size();
        if (!inTalker && text[i] != tag[i]) return false;
        if (inTalker && (!IsAsciiUpper(text[i]) || (i == talker && text[i] == 'P'))) return false;
    }
    return true;
}

Bytes BuildEaglePacket(uint16_t command, ByteSpan data) {
    ByteWriter packet;
    packet.WriteText(kEagleStart);
    packet.WriteU16(command);
    packet.WriteU16(static_cast<uint16_t>(data.size()));
    packet.WriteU8(0);
    // Covers the seven header bytes written so far. Data has a checksum of its own, so a packet
    // without data ends here, at eight bytes.
    packet.WriteU8(ByteChecksum(packet.Data()));
    if (!data.empty()) {
        packet.WriteBytes(data);
        packet.WriteU8(ByteChecksum(data));
    }
    return packet.Take();
}

uint16_t EagleCommandOf(ByteSpan packet) {
    return packet.size() < kEagleHeaderSize ? 0 : LoadLittle<uint16_t>(&packet[2]);
}
uint16_t EagleDataSizeOf(ByteSpan packet) {
    return packet.size() < kEagleHeaderSize ? 0 : LoadLittle<uint16_t>(&packet[4]);
}

bool VerifyEaglePacket(ByteSpan packet) {
    if (packet.size() < kEagleHeaderSize) return false;
    if (ByteChecksum(packet.first(kEagleHeaderSize)) != 0) return false;
    const size_t size = EagleDataSizeOf(packet);
    // The rest is the data and its checksum byte, hence size + 1.
    const ByteSpan rest = packet.subspan(kEagleHeaderSize);
    return size == 0 || (rest.size() == size + 1 && ByteChecksum(rest) == 0);
}

}  // namespace kest
