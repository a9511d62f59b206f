/*
 * Turns texts and values into strings, for failure messages and for tests that compare a value as
 * text. GoogleTest finds PrintTo through the namespace of its argument, so it must stay in that of
 * hlvstring_t.
 */
#pragma once

#include <ostream>

#include "objectdb/base/wide_string.h"
#include "objectdb/values/variant.h"
#include "platform/base/number_text.h"
#include "platform/base/text_encoding.h"

namespace kest::orbisdb {

// A null text prints as no text, an empty one as a pair of quotes, so the two can be told apart.
inline void PrintTo(const hlvstring_t& text, std::ostream* out) {
    *out << (text.c_str() ? '"' + Utf16ToUtf8(text.view()) + '"' : "no text");
}

/// The kind and the value, such as "long 5" or "text ab".
inline std::string Describe(const Variant& value) {
    // Kinds without a number get 0 here and do not use it. The kind in front keeps "long 1" and
    // "double 1" apart, since both numbers print as 1.
    const std::string number = FormatShortest(value.GetNumber().value_or(0));
    switch (value.GetVarType()) {
    case stdvtEmpty:
        return "empty";
    case stdvtString:
        return value.GetString() ? "text " + Utf16ToUtf8(value.GetString()) : "no text";
    case stdvtDouble:
        return "double " + number;
    case stdvtULong:
        return "ulong " + number;
    case stdvtUShort:
        return "ushort " + number;
    case stdvtLong:
        return "long " + number;
    case stdvtShort:
        return "short " + number;
    case stdvtBool:
        return "bool " + number;
    case stdvtFileTime:
        return StringPrintf("time %u/%u", value.GetFileTime().low, value.GetFileTime().high);
    case stdvtBlob:
        return "blob " + ToHex(value.GetBlob());
    case stdvtBin16:
        return "bin16 " + ToHex(value.GetBlob());
    default:
        return "other";
    }
}

}  // namespace kest::orbisdb
