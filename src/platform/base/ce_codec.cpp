/*
 * Converts the storage structures to and from a fixed sequence of bytes, and packs property values
 * with their texts and blobs into one memory buffer. Each Decode reads in the order in which its
 * Encode writes, so the two must change together, and kWireSize with them. An outer structure
 * hands its nested one to the matching overload. Where a structure holds a pointer, the caller
 * chooses the offset that goes out in its place. PropBytes gives the one view of a value's data
 * that encoding, size calculation and packing share.
 */
#include "platform/base/ce_codec.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/base/text_encoding.h"

namespace kest {
namespace {

static_assert(kHostEndian == Endian::Little, "numbers and texts of a CEPROPVAL are used in place");

constexpr size_t kValueSize = 8;
constexpr size_t kDataAlignment = 4;

/// The room that the text or blob of `value` takes behind the array.
size_t IndirectSize(const CEPROPVAL& value) {
    // An absent value counts as nothing, even if its type is a text or blob, which agrees with the
    // test in PackProps.
    if (!value.HasValue() || !IsIndirectPropType(value.Type())) return 0;
    const size_t terminator = value.Type() == kPropTypeString ? sizeof(char16_t) : 0;
    // A text of two characters takes 4 bytes plus 2 for the terminator, rounded up to 8; a blob of
    // 5 bytes also takes 8.
    return AlignUp(PropBytes(value).size() + terminator, kDataAlignment);
}

// Gives 0 once the reader has failed, whether here or earlier, so a decoded count cannot lead a
// loop past the end of its array.
uint16_t ReadCount(ByteReader& in, size_t limit) {
    const uint16_t count = in.ReadU16();
    if (count > limit) in.Fail();
    return in.Ok() ? count : 0;
}

}  // namespace

void Encode(ByteWriter& out, const SORTORDERSPECEX& order) {
    for (const uint16_t word : {order.version, order.propCount, order.keyFlags, order.reserved})
        out.WriteU16(word);
    // All 16 slots go out whatever propCount says, which keeps the size fixed: 8 + 16 * 4 + 16 * 4
    // = 136 bytes.
    for (const CEPROPID id : order.propIds) out.WriteU32(id);
    for (const uint32_t flags : order.propFlags) out.WriteU32(flags);
}

void Decode(ByteReader& in, SORTORDERSPECEX& order) {
    order.version = in.ReadU16();
    order.propCount = ReadCount(in, kMaxSortProps);
    order.keyFlags = in.ReadU16();
    order.reserved = in.ReadU16();
    for (CEPROPID& id : order.propIds) id = in.ReadU32();
    for (uint32_t& flags : order.propFlags) flags = in.ReadU32();
}

void Encode(ByteWriter& out, const CEDBASEINFOEX& info) {
    out.WriteU16(info.version);
    out.WriteU16(info.sortOrderCount);
    out.WriteU32(info.flags);
    out.WriteFixedUtf16(FieldText(info.name), kMaxDatabaseName);
    for (const uint32_t word : {info.type, info.recordCount, info.size}) out.WriteU32(word);
    out.WriteFileTime(info.lastModified);
    // Unused sort orders are written too. The fields before them take 284 bytes, and 284 + 16 *
    // 136 makes the 2460 of kWireSize.
    for (const SORTORDERSPECEX& order : info.sortOrders) Encode(out, order);
}

void Decode(ByteReader& in, CEDBASEINFOEX& info) {
    info.version = in.ReadU16();
    info.sortOrderCount = ReadCount(in, kMaxSortOrders);
    info.flags = in.ReadU32();
    SetFieldText(info.name, in.ReadFixedUtf16(kMaxDatabaseName));
    for (uint32_t* word : {&info.type, &info.recordCount, &info.size}) *word = in.ReadU32();
    info.lastModified = in.ReadFileTime();
    for (SORTORDERSPECEX& order : info.sortOrders) Decode(in, order);
}

void Encode(ByteWriter& out, const CEOIDINFOEX& info) {
    out.WriteU16(info.version);
    out.WriteU16(info.objectType);
    Encode(out, info.database);
}

void Decode(ByteReader& in, CEOIDINFOEX& info) {
    info.version = in.ReadU16();
    info.objectType = in.ReadU16();
    Decode(in, info.database);
}

void Encode(ByteWriter& out, const BY_HANDLE_DB_INFORMATION& info) {
    out.WriteU16(info.version);
    out.WriteU16(info.reserved);
    out.WriteGuid(info.volume);
    out.WriteU32(info.oid);
    Encode(out, info.database);
}

void Decode(ByteReader& in, BY_HANDLE_DB_INFORMATION& info) {
    info.version = in.ReadU16();
    info.reserved = in.ReadU16();
    info.volume = in.ReadGuid();
    info.oid = in.ReadU32();
    Decode(in, info.database);
}

void Encode(ByteWriter& out, const CEVOLUMEOPTIONS& options) {
    // The version has 16 bits in memory but a full word here. Widening it also gives the list a
    // single element type, without which the loop would not compile.
    for (const uint32_t word :
         {uint32_t{options.version}, options.bufferPoolSize, options.autoShrinkPercent,
          options.flushInterval, options.reserved[0], options.reserved[1]})
        out.WriteU32(word);
    out.WriteFixedUtf16(FieldText(options.password), kMaxVolumePassword);
    // The password field above holds 40 characters, so this word stands for the 41st and two bytes
    // of padding: 24 + 80 + 4 + 4 = 112.
    out.WriteU32(0);  // The terminator and padding.
    out.WriteU32(options.flags);
}

void Decode(ByteReader& in, CEVOLUMEOPTIONS& options) {
    options.version = static_cast<uint16_t>(in.ReadU32());
    for (uint32_t* word : {&options.bufferPoolSize, &options.autoShrinkPercent,
                           &options.flushInterval, &options.reserved[0], &options.reserved[1]})
        *word = in.ReadU32();
    SetFieldText(options.password, in.ReadFixedUtf16(kMaxVolumePassword));
    in.Skip(sizeof(uint32_t));
    options.flags = in.ReadU32();
}

// The value part is 8 bytes in every branch. A text puts its offset where Decode reads the first
// word; a blob puts its size first and its offset second.
void Encode(ByteWriter& out, const CEPROPVAL& value, uint32_t offset) {
    out.WriteU32(value.propId);
    out.WriteU16(value.length);
    out.WriteU16(value.flags);
    const ByteSpan bytes = PropBytes(value);
    if (!value.HasValue() || !IsIndirectPropType(value.Type())) {
        out.WriteBytes(bytes);
        // A 16-bit number is followed by 6 bytes of fill. An absent value has no bytes at all, so
        // the fill takes all 8.
        out.WriteFill(kValueSize - bytes.size());
    } else if (value.Type() == kPropTypeString) {
        out.WriteU64(offset);
    } else {
        out.WriteU32(static_cast<uint32_t>(bytes.size()));
        out.WriteU32(offset);
    }
}

uint32_t Decode(ByteReader& in, CEPROPVAL& value) {
    // Braces evaluate the reads from left to right, which function arguments would not guarantee.
    // The assignment also clears the union, so no pointer from an earlier use of the object
    // survives.
    value = {in.ReadU32(), in.ReadU16(), in.ReadU16()};
    // Both words are read before any return, so the reader ends up behind the whole value whatever
    // its type.
    const uint32_t words[] = {in.ReadU32(), in.ReadU32()};
    if (!value.HasValue()) return 0;
    if (value.Type() == kPropTypeString) return words[0];
    if (IsBlobPropType(value.Type())) {
        // Until the caller sets the data pointer, PropBytes treats this blob as empty despite its
        // size.
        value.value.blob.size = words[0];
        return words[1];
    }
    // Copies only the width of the type, 2 bytes for a short and none for an unknown type; the
    // rest of the union stays zero. The low bytes come first on a little-endian host, so they land
    // in the narrow member.
    std::memcpy(&value.value, words, ScalarPropSize(value.Type()));
    return 0;
}

void Encode(ByteWriter& out, const CEPROPSPEC& spec, uint32_t offset) {
    for (const uint32_t word :
         {uint32_t{spec.version}, spec.propId, spec.flags, offset, spec.nameLength})
        out.WriteU32(word);
}

uint32_t Decode(ByteReader& in, CEPROPSPEC& spec) {
    // Here too the braces fix the order of the reads. The name becomes null, and its offset lies
    // between the flags and the length.
    spec = {static_cast<uint16_t>(in.ReadU32()), in.ReadU32(), in.ReadU32()};
    const uint32_t offset = in.ReadU32();
    spec.nameLength = in.ReadU32();
    return offset;
}

size_t ScalarPropSize(uint16_t type) {
    switch (type) {
    case kPropTypeShort:
    case kPropTypeUShort:
        return 2;
    case kPropTypeLong:
    case kPropTypeULong:
    case kPropTypeBool:
        return 4;
    case kPropTypeDouble:
    case kPropTypeFileTime:
        return 8;
    default:
        return 0;
    }
}

// For a number the span points into `value` itself, so it must not outlive that object; for a text
// or blob it points to the data outside.
ByteSpan PropBytes(const CEPROPVAL& value) {
    if (!value.HasValue()) return {};
    if (value.Type() == kPropTypeString) {
        const std::u16string_view text = ViewOrEmpty(value.value.text);
        return AsBytes(text.data(), text.size() * sizeof(char16_t));
    }
    if (IsBlobPropType(value.Type())) {
        const CEBLOB& blob = value.value.blob;
        return {blob.data, blob.data ? blob.size : 0};
    }
    return AsBytes(&value.value, ScalarPropSize(value.Type()));
}

// Looks at the type alone, not at the flags. A boolean or a time gives 0 like a text does.
double PropNumber(const CEPROPVAL& value) {
    switch (value.Type()) {
    case kPropTypeShort:
        return value.value.i16;
    case kPropTypeUShort:
        return value.value.u16;
    case kPropTypeLong:
        return value.value.i32;
    case kPropTypeULong:
        return value.value.u32;
    case kPropTypeDouble:
        return value.value.real;
    default:
        return 0;
    }
}

size_t PackedPropsSize(std::span<const CEPROPVAL> values) {
    size_t size = values.size_bytes();
    for (const CEPROPVAL& value : values) size += IndirectSize(value);
    return size;
}

// The buffer must have at least PackedPropsSize bytes. `buffer` walks through the array while
// `data` walks through the area behind it, and both functions take the step from IndirectSize.
void PackProps(std::span<const CEPROPVAL> values, uint8_t* buffer) {
    uint8_t* data = buffer + values.size_bytes();
    // Taken by value, since the pointers are redirected below and the caller's own values must
    // keep theirs.
    for (CEPROPVAL value : values) {
        if (value.HasValue() && IsIndirectPropType(value.Type())) {
            const ByteSpan bytes = PropBytes(value);
            uint8_t* const end = data + IndirectSize(value);
            // The zeros form the terminator and the padding. After the 4 bytes of a two-character
            // text come 4 zeros, two of them the terminator.
            std::fill(std::ranges::copy(bytes, data).out, end, 0);
            if (value.Type() == kPropTypeString)
                value.value.text = reinterpret_cast<char16_t*>(data);
            else
                value.value.blob = {static_cast<uint32_t>(bytes.size()), data};
            data = end;
        }
        std::memcpy(buffer, &value, sizeof value);
        buffer += sizeof value;
    }
}

void CopyPropSpec(const CEPROPSPEC& source, CEPROPSPEC& target) {
    target.propId = source.propId;
    target.flags = source.flags;
    // With no buffer to fill, the caller learns the full length, without the terminator.
    if (!target.name || target.nameLength == 0) {
        target.nameLength = source.nameLength;
        return;
    }
    // The test above keeps the subtraction from wrapping at 0. With room for 4 characters, a name
    // of 6 is cut to 3 plus the terminator, and nameLength becomes 3.
    target.nameLength = std::min(source.nameLength, target.nameLength - 1);
    *std::copy_n(source.name, target.nameLength, target.name) = u'\0';
}

}  // namespace kest
