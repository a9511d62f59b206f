#pragma once

// The arguments of the storage calls. Each begins with a word: its length in bytes or, for arrays
// of properties, their number. What properties point to follows behind all arguments.

#include <memory>
#include <span>
#include <vector>

#include "platform/base/ce_codec.h"

namespace kest::farcall {

inline constexpr size_t kArgumentAlignment = 4;

class hlvBCRUdaArgument {
public:
    virtual ~hlvBCRUdaArgument() = default;

    /// The room that it takes in the payload, with what it points to.
    virtual size_t GetSize() const = 0;
    /// Writes the first word and the inline part.
    virtual void Write(ByteWriter& out) = 0;
    /// Writes what the inline part points to, and enters the offsets there.
    virtual void WriteData(ByteWriter&) {}
};

class hlvTRUdaArgumentNull : public hlvBCRUdaArgument {
public:
    size_t GetSize() const override { return sizeof(uint32_t); }
    void Write(ByteWriter& out) override { out.WriteU32(0); }
};

template <class T>
constexpr size_t WireSize() {
    if constexpr (requires { T::kWireSize; })
        return T::kWireSize;
    else
        return sizeof(T);
}

/// An array that stays the caller's. A null one is written as a null argument but keeps its room.
template <class T>
class hlvTBRUdaArgument : public hlvBCRUdaArgument {
public:
    hlvTBRUdaArgument(const T* items, size_t count) : m_items(items), m_count(count) {}

    size_t GetSize() const override {
        return sizeof(uint32_t) + AlignUp(m_count * WireSize<T>(), kArgumentAlignment);
    }

protected:
    std::span<const T> Items() const { return {m_items, m_items ? m_count : 0}; }

private:
    const T* m_items;
    size_t m_count;
};

template <class T>
class hlvTRUdaArgument : public hlvTBRUdaArgument<T> {
public:
    using hlvTBRUdaArgument<T>::hlvTBRUdaArgument;

    void Write(ByteWriter& out) override {
        const std::span<const T> items = this->Items();
        out.WriteU32(static_cast<uint32_t>(items.size() * WireSize<T>()));
        if constexpr (requires { T::kWireSize; })
            for (const T& item : items) Encode(out, item);
        else
            out.WriteBytes(AsBytes(items.data(), items.size_bytes()));
        out.Align(kArgumentAlignment);
    }
};

template <>
class hlvTRUdaArgument<CEPROPVAL> : public hlvTBRUdaArgument<CEPROPVAL> {
public:
    using hlvTBRUdaArgument::hlvTBRUdaArgument;
    size_t GetSize() const override;
    void Write(ByteWriter& out) override;
    void WriteData(ByteWriter& out) override;

private:
    size_t m_position = 0;
};

template <>
class hlvTRUdaArgument<CEPROPSPEC> : public hlvTBRUdaArgument<CEPROPSPEC> {
public:
    using hlvTBRUdaArgument::hlvTBRUdaArgument;
    size_t GetSize() const override;
    void Write(ByteWriter& out) override;
    void WriteData(ByteWriter& out) override;

private:
    size_t m_position = 0;
};

/// The arguments of one call. Values and arrays are read when the payload is built.
class hlvCRUdaArgumentList {
public:
    /// One value or structure, or an array of them.
    template <class T>
    void Append(const T* items, size_t count = 1) {
        m_arguments.push_back(std::make_unique<hlvTRUdaArgument<T>>(items, count));
    }
    /// A terminated text.
    void Append(const char16_t* text);
    void Append(std::nullptr_t) { m_arguments.push_back(std::make_unique<hlvTRUdaArgumentNull>()); }

    size_t GetSize() const;
    /// Exactly GetSize() bytes; those that no argument writes are zero.
    Bytes Marshal();

private:
    std::vector<std::unique_ptr<hlvBCRUdaArgument>> m_arguments;
};

}  // namespace kest::farcall
