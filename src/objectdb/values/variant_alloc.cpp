/*
 * Hands out the memory blocks behind variants and makes text copies in them, converted or as they
 * are. The text functions all end in Duplicate, which allocates through alloc_unit, so deallocate
 * can free the results.
 */
#include "objectdb/values/variant_alloc.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/base/text_encoding.h"

namespace kest::orbisdb {
namespace {

template <typename Char>
Char* Duplicate(std::basic_string_view<Char> text) {
    const auto units = static_cast<int32_t>(text.size() + 1);
    auto* copy = static_cast<Char*>(hlvCVariantAlloc::alloc_unit(sizeof(Char), units));
    // The copy returns the place after the last unit, which is where the terminator goes.
    if (copy) *std::ranges::copy(text, copy).out = 0;
    return copy;
}

}  // namespace

void* hlvCVariantAlloc::allocate(int32_t size) {
    // A size of 0 still asks for one byte, so null means failure and not an empty block.
    return size < 0 ? nullptr : std::malloc(std::max(size, 1));
}

void* hlvCVariantAlloc::alloc_unit(int32_t unitSize, int32_t unitCount) {
    int32_t size = 0;
    // Two negative factors would give a positive product, so the unit size is checked by itself.
    if (unitSize < 0 || __builtin_mul_overflow(unitSize, unitCount, &size)) return nullptr;
    return allocate(size);
}

void hlvCVariantAlloc::deallocate(void* block) { std::free(block); }

char16_t* CVariantConv::to_unicode(const char* text) {
    return text ? Duplicate<char16_t>(Cp1252ToUtf16(text)) : nullptr;
}

char* CVariantConv::to_ansi(const char16_t* text) {
    return text ? Duplicate<char>(Utf16ToCp1252(text)) : nullptr;
}

char16_t* DuplicateText(const char16_t* text) { return text ? Duplicate<char16_t>(text) : nullptr; }

}  // namespace kest::orbisdb
