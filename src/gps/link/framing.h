#pragma once

// The three frames that travel over a serial port; see docs/formats/gps-protocols.md.

#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

/// The byte that makes the sum of `bytes` zero.
uint8_t ByteChecksum(ByteSpan bytes);

// Garmin packets: DLE, id, size, data, checksum, DLE, ETX.

inline constexpr uint8_t kDle = 0x10;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr size_t kMaxGarminData = 255;
inline constexpr size_t kGarminFrameOverhead = 6;

/// The frame for the wire, where a DLE in the size, data or checksum is doubled. `data` must not
/// be longer than kMaxGarminData.
Bytes FinishPacket(uint8_t id, ByteSpan data);
/// Whether a frame, with the doubling undone, is whole and has the right checksum.
bool VerifyPacket(ByteSpan frame);

// Sentences: "$", fields between commas, "*", two hexadecimal digits, CR LF.

/// Two upper-case digits for the exclusive-or of `text`.
std::string SentenceChecksum(std::string_view text);
/// Adds the checksum and the line end to `body`, which begins with "$".
std::string BuildSentence(std::string_view body);
/// Whether the checksum is right, its digits in either case. `computed` gets the digits that it
/// should have, which for a text without "*" are those of all of it.
bool VerifySentence(std::string_view sentence, std::string* computed = nullptr);
/// The field with that index, the tag being 0, without white space around it. Empty when absent.
std::string_view GetSentenceField(std::string_view sentence, int index);

/// In a tag, these two stand for the talker of a standard sentence: two capital letters, of which
/// the first is not "P", which begins a maker's own sentence. Receivers that combine satellite
/// systems say "$GNGGA" or "$GLGGA" where others say "$GPGGA", and all three have the tag "$--GGA".
inline constexpr std::string_view kAnyTalker = "--";
/// Whether `text` begins with `tag`, or could still grow into a sentence that does.
bool AgreesWithTag(std::string_view text, std::string_view tag);
/// Whether `sentence` begins with `tag`.
inline bool HasTag(std::string_view sentence, std::string_view tag) {
    return sentence.size() >= tag.size() && AgreesWithTag(sentence, tag);
}
/// Whether `sentence` is a standard one rather than a maker's own.
inline bool IsStandardSentence(std::string_view sentence) {
    return sentence.starts_with('$') && !sentence.starts_with("$P");
}

// Eagle packets: a header with the command, the data size and a checksum; then data and checksum.

inline constexpr std::string_view kEagleStart = "\x55\x81";
inline constexpr size_t kEagleHeaderSize = 8;

Bytes BuildEaglePacket(uint16_t command, ByteSpan data);
/// The command and the data size that a header names; 0 for a packet shorter than a header, which
/// answers no request and carries no data.
uint16_t EagleCommandOf(ByteSpan packet);
uint16_t EagleDataSizeOf(ByteSpan packet);
/// Whether the packet is whole and both checksums are right.
bool VerifyEaglePacket(ByteSpan packet);

}  // namespace kest
