#pragma once

#include "objectdb/values/variant.h"

namespace kest::orbisdb {

enum hlv_uops : int32_t { kOqlMinus = 1, kOqlPlus = 2, kOqlNot = 3 };

/// One bit for each binary operator, so that a number can name a set of them.
enum hlv_bops : int32_t {
    kOqlLess = 0x1,
    kOqlLessOrEqual = 0x2,
    kOqlGreater = 0x4,
    kOqlGreaterOrEqual = 0x8,
    kOqlEqual = 0x10,
    kOqlLike = 0x20,
    kOqlAnd = 0x40,
    kOqlOr = 0x80,
    kOqlMultiply = 0x100,
    kOqlDivide = 0x200,
    kOqlAdd = 0x400,
    kOqlSubtract = 0x800,
    kOqlNotEqual = 0x1000,
};

constexpr int32_t kOqlUpperBounds = kOqlLess | kOqlLessOrEqual;
constexpr int32_t kOqlLowerBounds = kOqlGreater | kOqlGreaterOrEqual;

/// Replaces `value` by the result; an empty value stays empty. False when there is no result.
bool ApplyOperator(hlv_uops operation, Variant& value);

/// Replaces `left` by the result; false when there is none. An empty value equals only another
/// empty value, is neither less nor greater than anything, and has no arithmetic or logic.
bool ApplyOperator(hlv_bops operation, Variant& left, const Variant& right);

}  // namespace kest::orbisdb
