#include "devlink/farcall/ruda_argument.h"

#include <utility>

#include "platform/base/text_encoding.h"

namespace kest::farcall {

namespace {

// Where the pointers lie in the transmitted records.
constexpr size_t kTextPointerOffset = 8;
constexpr size_t kBlobPointerOffset = 12;
constexpr size_t kNamePointerOffset = 12;

size_t NameSize(const CEPROPSPEC& spec) { return (size_t{spec.nameLength} + 1) * sizeof(char16_t); }

}  // namespace

size_t hlvTRUdaArgument<CEPROPVAL>::GetSize() const {
    return hlvTBRUdaArgument::GetSize() + PackedPropsSize(Items()) - Items().size_bytes();
}

void hlvTRUdaArgument<CEPROPVAL>::Write(ByteWriter& out) {
    out.WriteU32(static_cast<uint32_t>(Items().size()));
    m_position = out.Size();
    for (const CEPROPVAL& value : Items()) Encode(out, value);
}

void hlvTRUdaArgument<CEPROPVAL>::WriteData(ByteWriter& out) {
    size_t next = m_position;
    for (const CEPROPVAL& value : Items()) {
        const size_t record = std::exchange(next, next + CEPROPVAL::kWireSize);
        if (!value.HasValue() || !IsIndirectPropType(value.Type())) continue;
        const bool isText = value.Type() == kPropTypeString;
        out.PatchU32(record + (isText ? kTextPointerOffset : kBlobPointerOffset),
                     static_cast<uint32_t>(out.Size()));
        out.WriteBytes(PropBytes(value));
        if (isText) out.WriteU16(0);
        out.Align(kArgumentAlignment);
    }
}

size_t hlvTRUdaArgument<CEPROPSPEC>::GetSize() const {
    size_t size = hlvTBRUdaArgument::GetSize();
    for (const CEPROPSPEC& spec : Items()) size += NameSize(spec);
    return AlignUp(size, kArgumentAlignment);
}

void hlvTRUdaArgument<CEPROPSPEC>::Write(ByteWriter& out) {
    out.WriteU32(static_cast<uint32_t>(Items().size()));
    m_position = out.Size();
    for (const CEPROPSPEC& spec : Items()) Encode(out, spec, 0);
}

void hlvTRUdaArgument<CEPROPSPEC>::WriteData(ByteWriter& out) {
    size_t next = m_position;
    for (const CEPROPSPEC& spec : Items()) {
        const size_t record = std::exchange(next, next + CEPROPSPEC::kWireSize);
        out.PatchU32(record + kNamePointerOffset, static_cast<uint32_t>(out.Size()));
        out.WriteFixedUtf16({spec.name, spec.name ? spec.nameLength : 0}, spec.nameLength);
        out.WriteU16(0);
    }
}

void hlvCRUdaArgumentList::Append(const char16_t* text) {
    Append<char16_t>(text, text ? ViewOrEmpty(text).size() + 1 : 0);
}

size_t hlvCRUdaArgumentList::GetSize() const {
    size_t size = 0;
    for (const auto& argument : m_arguments) size += argument->GetSize();
    return size;
}

Bytes hlvCRUdaArgumentList::Marshal() {
    const size_t size = GetSize();
    ByteWriter out;
    out.Reserve(size);
    for (const auto& argument : m_arguments) argument->Write(out);
    for (const auto& argument : m_arguments) argument->WriteData(out);
    Bytes payload = out.Take();
    payload.resize(size);
    return payload;
}

}  // namespace kest::farcall
