#include "devlink/wirelink/sbin_message.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ranges>

#include "platform/base/byte_reader.h"

namespace kest::wirelink {

namespace {

constexpr size_t kLengthOffset = 2;
constexpr size_t kRetryOffset = 6;
constexpr size_t kStatusOffset = 7;
constexpr size_t kSenderOffset = 8;
constexpr size_t kPayloadOffset = 12;
constexpr size_t kTrailerSize = 3;
/// The length field leaves out this many bytes of the frame.
constexpr size_t kUncounted = 4;
constexpr uint8_t kHighestEscapeCode = 2;

/// Beyond any frame when the field is not there.
uint64_t AnnouncedLength(ByteSpan raw) {
    ByteReader in(raw, Endian::Big);
    in.Skip(kLengthOffset);
    const uint64_t field = in.ReadU32();
    return in.Ok() ? field + kUncounted : UINT64_MAX;
}

uint16_t ChecksumOfFrame(ByteSpan frame) {
    return hlvCSBINMessage::GetChecksum(frame.subspan(1, frame.size() - 1 - kTrailerSize));
}

bool HasGoodChecksum(ByteSpan frame) {
    return LoadBig<uint16_t>(frame.last(kTrailerSize).data()) == ChecksumOfFrame(frame);
}

/// Appends the bytes that `escaped` stands for.
FrameResult Unescape(ByteSpan escaped, Bytes& frame) {
    for (size_t i = 0; i < escaped.size(); ++i) {
        uint8_t byte = escaped[i];
        if (byte == hlvCSBINMessage::kEscapeByte) {
            if (++i == escaped.size()) return FrameResult::NeedMore;
            if (escaped[i] > kHighestEscapeCode) return FrameResult::NotAFrame;
            byte += escaped[i];
        }
        frame.push_back(byte);
    }
    return FrameResult::Ok;
}

}  // namespace

bool hlvCSBINMessage::FillSBIN(const FrameFields& fields, Bytes& frame) {
    if (fields.payload.size() > kMaxPayload) return false;
    frame.resize(fields.payload.size() + kOverhead);
    frame[0] = kStartByte;
    frame[1] = fields.type;
    StoreBig(&frame[kLengthOffset], static_cast<uint32_t>(frame.size() - kUncounted));
    frame[kRetryOffset] = fields.retry;
    frame[kStatusOffset] = fields.status;
    StoreBig(&frame[kSenderOffset], fields.sender);
    std::ranges::copy(fields.payload, &frame[kPayloadOffset]);
    StoreBig(&frame[frame.size() - kTrailerSize], ChecksumOfFrame(frame));
    frame.back() = kEndByte;
    return true;
}

uint16_t hlvCSBINMessage::GetChecksum(ByteSpan bytes) {
    if (bytes.empty()) return 0;
    return static_cast<uint16_t>(std::accumulate(bytes.begin() + 1, bytes.end(), 0u));
}

FrameResult hlvCSBINMessage::GetLength(ByteSpan raw, size_t& length) {
    if (raw.empty() || raw[0] != kStartByte) return FrameResult::NotAFrame;
    const uint64_t announced = AnnouncedLength(raw);
    if (announced < kOverhead || announced > std::min(raw.size(), kMaxLength) ||
        raw[announced - 1] != kEndByte)
        return FrameResult::BadLength;
    length = announced;
    return FrameResult::Ok;
}

FrameResult hlvCSBINMessage::ReadSBIN(ByteSpan raw, FrameFields* fields) {
    size_t length = 0;
    if (const FrameResult result = GetLength(raw, length); result != FrameResult::Ok) return result;
    if (!HasGoodChecksum(raw.first(length))) return FrameResult::BadChecksum;
    if (fields) *fields = FieldsOf(raw.first(length));
    return FrameResult::Ok;
}

FrameResult hlvCSBINMessage::DecodeSBIN(ByteSpan raw, size_t& position, Bytes& frame) {
    position = 0;
    frame.clear();
    if (raw.size() < kOverhead) return FrameResult::NeedMore;
    if (raw[0] != kStartByte) return FrameResult::NotAFrame;
    const auto end = std::ranges::find(raw, kEndByte);
    position = std::min<size_t>(end - raw.begin() + 1, raw.size());
    if (end == raw.end())
        return raw.size() >= kMaxLength ? FrameResult::NotAFrame : FrameResult::NeedMore;

    if (AnnouncedLength(raw) == position) {
        frame.assign(raw.begin(), end + 1);
    } else {
        frame = {kStartByte};
        const FrameResult result = Unescape({raw.begin() + 1, end}, frame);
        if (result != FrameResult::Ok) return result;
        frame.push_back(kEndByte);
    }

    if (AnnouncedLength(frame) < frame.size()) return FrameResult::NeedMore;
    if (AnnouncedLength(frame) > frame.size()) {
        const auto next = std::find(raw.begin() + 1, end, kStartByte);
        position = next - raw.begin();
        frame.resize(position - std::count(raw.begin(), next, kEscapeByte));
        return FrameResult::Broken;
    }
    if (frame.size() < kOverhead) return FrameResult::NotAFrame;
    return HasGoodChecksum(frame) ? FrameResult::Ok : FrameResult::BadChecksum;
}

FrameResult hlvCSBINMessage::Set(ByteSpan raw) {
    FrameFields fields;
    const FrameResult result = ReadSBIN(raw, &fields);
    if (result == FrameResult::Ok) m_frame = ToBytes(raw.first(fields.payload.size() + kOverhead));
    return result;
}

FrameFields hlvCSBINMessage::FieldsOf(ByteSpan frame) {
    return {frame[1], frame[kRetryOffset], frame[kStatusOffset],
            LoadBig<uint32_t>(&frame[kSenderOffset]),
            frame.subspan(kPayloadOffset, frame.size() - kOverhead)};
}

}  // namespace kest::wirelink
