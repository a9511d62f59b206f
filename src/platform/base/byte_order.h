#pragma once

// Numbers at any address, in either byte order. Nothing here checks bounds: these are for inner
// loops over ranges that are already checked. Everything else uses ByteReader and ByteWriter.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/base/types.h"

namespace kest {

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

inline constexpr Endian kHostEndian =
    std::endian::native == std::endian::little ? Endian::Little : Endian::Big;

template <Number T>
T LoadNumber(const uint8_t* source, Endian endian) {
    std::array<uint8_t, sizeof(T)> bytes;
    std::memcpy(bytes.data(), source, sizeof(T));
    if (endian != kHostEndian) std::reverse(bytes.begin(), bytes.end());
    return std::bit_cast<T>(bytes);
}

template <Number T>
void StoreNumber(uint8_t* target, T value, Endian endian) {
    std::memcpy(target, &value, sizeof(T));
    if (endian != kHostEndian) std::reverse(target, target + sizeof(T));
}

template <Number T>
T LoadLittle(const uint8_t* source) {
    return LoadNumber<T>(source, Endian::Little);
}

template <Number T>
T LoadBig(const uint8_t* source) {
    return LoadNumber<T>(source, Endian::Big);
}

template <Number T>
void StoreLittle(uint8_t* target, T value) {
    StoreNumber(target, value, Endian::Little);
}

template <Number T>
void StoreBig(uint8_t* target, T value) {
    StoreNumber(target, value, Endian::Big);
}

}  // namespace kest
