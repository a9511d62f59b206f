#pragma once

#include <cstdint>

namespace kest::orbisdb {

/// The allocator of every text and byte block that a variant owns. Null when the size is
/// negative, does not fit 32 bits or cannot be had.
class hlvCVariantAlloc {
public:
    static void* allocate(int32_t size);
    static void* alloc_unit(int32_t unitSize, int32_t unitCount);
    static void deallocate(void* block);
};

/// Conversions between UTF-16 and Windows-1252 whose result the caller gives back to
/// hlvCVariantAlloc::deallocate. Null gives null.
class CVariantConv {
public:
    static char16_t* to_unicode(const char* text);
    static char* to_ansi(const char16_t* text);
};

/// A copy of `text` from hlvCVariantAlloc; null for null.
char16_t* DuplicateText(const char16_t* text);

}  // namespace kest::orbisdb
