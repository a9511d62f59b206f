#pragma once

// The handheld's side of the encoding of storage calls.

#include <deque>
#include <optional>
#include <vector>

#include "platform/base/ce_codec.h"

namespace kest::test::handheld {

/// Reads the arguments of a request in their order. Texts and blobs live as long as it does.
class ArgumentReader {
public:
    explicit ArgumentReader(ByteSpan request) : m_request(request), m_in(request) {}

    /// Empty for a null argument.
    ByteSpan Block();
    /// A value of two or four bytes; 0 for a null argument.
    uint32_t Word() { return OptionalWord().value_or(0); }
    std::optional<uint32_t> OptionalWord();
    const char16_t* Text();
    Guid Volume();

    template <class T>
    std::vector<T> Numbers() {
        ByteReader block(Block());
        std::vector<T> numbers(block.Size() / sizeof(T));
        for (T& number : numbers) number = block.Read<T>();
        return numbers;
    }

    template <class T>
    std::optional<T> Struct() {
        ByteReader block(Block());
        T value;
        Decode(block, value);
        return block.Ok() ? std::optional(value) : std::nullopt;
    }

    std::vector<CEPROPVAL> Values();
    /// Each name has room for its announced length.
    std::vector<CEPROPSPEC> Specs();

private:
    ByteReader At(uint32_t offset) const;

    ByteSpan m_request;
    ByteReader m_in;
    std::deque<std::u16string> m_texts;
};

/// Writes the blocks and arrays of a reply.
class ResultWriter {
public:
    explicit ResultWriter(ByteWriter& out) : m_out(out) {}

    void Block(ByteSpan bytes);
    template <Number T>
    void Value(T value) {
        Block(AsBytes(&value, sizeof value));
    }
    template <class T>
    void Struct(const T& value) {
        ByteWriter encoded;
        Encode(encoded, value);
        Block(encoded.Data());
    }
    /// The last error and the result, with which nearly every reply begins.
    void Outcome(uint32_t result, uint32_t failed = 0);

    void Values(std::span<const CEPROPVAL> values);
    void Specs(std::span<const CEPROPSPEC> specs);

private:
    ByteWriter& m_out;
};

}  // namespace kest::test::handheld
