/*
 * Calculates with variants in place: the left operand receives the result and may change its kind
 * on the way. Numbers are fetched as double, worked out either as double or in 32 bits that wrap
 * round, and stored by SetNumber. An operation that cannot be done returns false and leaves the
 * left operand as it was.
 */
#include <cstdint>
#include <optional>
#include <string>

#include "objectdb/values/variant.h"
#include "platform/base/text_encoding.h"

namespace kest::orbisdb {
namespace {

template <typename T>
std::optional<T> Calculate(char operation, T a, T b) {
    switch (operation) {
    case '*':
        return a * b;
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '/':
        return a / b;
    default:
        return std::nullopt;
    }
}

/// The low 32 bits of the result, for integer operands of at most 32 bits.
std::optional<uint32_t> CalculateBits(char operation, int64_t a, int64_t b, bool isUnsigned) {
    // An integer division by zero has no result, whereas a double one goes through Calculate and
    // gives an infinity or NaN.
    if (operation == '/' && b == 0) return std::nullopt;
    // Only the quotient depends on the sign; 64 bits leave room for the most negative long / -1.
    if (operation == '/' && !isUnsigned) return static_cast<uint32_t>(a / b);
    // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 + 1 gives
    // 2147483648 here, which SetNumber stores in a long as -2147483648.
    return Calculate(operation, static_cast<uint32_t>(a), static_cast<uint32_t>(b));
}

// Kinds narrower than 32 bits give a long, so two unsigned shorts do not yield an unsigned result.
stdvt ResultKind(stdvt left, stdvt right) {
    if (left == stdvtDouble || right == stdvtDouble) return stdvtDouble;
    return left == stdvtULong || right == stdvtULong ? stdvtULong : stdvtLong;
}

}  // namespace

bool Variant::AppendText(const Variant& right) {
    Variant tail;
    const bool joinable = right.GetVarType() == stdvtString || right.GetNumber();
    if (!joinable || !right.Coerce(stdvtString, tail)) return false;

    std::u16string joined(ViewOrEmpty(GetString()));
    SetString(joined.append(ViewOrEmpty(tail.GetString())).c_str());
    return true;
}

bool Variant::BinaryOp(char operation, const Variant& right) {
    const stdvt leftKind = GetVarType();
    if (leftKind == stdvtString) return operation == '+' && AppendText(right);
    if (!IsNumericKind(leftKind)) return false;
    if (right.GetVarType() == stdvtString) {
        Variant read;
        // The copy now holds a number, so the call goes only one level deeper.
        return right.Coerce(leftKind, read) && BinaryOp(operation, read);
    }
    if (!right.GetNumber()) return false;

    // A double holds every 32-bit integer exactly, so the detour loses nothing.
    const double a = *GetNumber();
    const double b = *right.GetNumber();
    const stdvt kind = ResultKind(leftKind, right.GetVarType());
    std::optional<double> result;
    if (kind == stdvtDouble) {
        result = Calculate(operation, a, b);
    } else {
        result = CalculateBits(operation, static_cast<int64_t>(a), static_cast<int64_t>(b),
                               kind == stdvtULong);
    }
    if (result) SetNumber(kind, *result);
    return result.has_value();
}

bool Variant::LogicOp(char operation, bool& result, const Variant& right) const {
    const std::optional<double> a = GetNumber();
    const std::optional<double> b = right.GetNumber();
    if (!a || !b || (operation != '&' && operation != '|')) return false;
    result = operation == '&' ? *a != 0 && *b != 0 : *a != 0 || *b != 0;
    return true;
}

bool Variant::UnaryOp(char operation) {
    const std::optional<double> number = GetNumber();
    if (number && operation == '!') {
        SetBool(*number == 0);
        return true;
    }
    if (!IsNumericKind(GetVarType()) || operation != '-') return false;
    // An unsigned long stays unsigned, so 1 becomes 4294967295, while an unsigned char 1 becomes
    // the long -1. Subtracting from 0 also keeps a zero from turning into -0.
    SetNumber(ResultKind(GetVarType(), stdvtLong), 0 - *number);
    return true;
}

}  // namespace kest::orbisdb
