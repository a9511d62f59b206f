#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace kest {

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

/// A name in the host's file system, in its own bytes. It never passes through a code page.
using Path = std::filesystem::path;

enum class Endian { Little, Big };

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline ByteSpan AsBytes(const void* data, size_t size) {
    return {static_cast<const uint8_t*>(data), size};
}

inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }
inline Bytes ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

/// Rounds `size` up to a multiple of `unit`.
constexpr size_t AlignUp(size_t size, size_t unit) { return (size + unit - 1) / unit * unit; }

}  // namespace kest
