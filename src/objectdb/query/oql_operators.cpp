/*
 * Maps the operators of the language onto the operations of Variant, with the result written over
 * the left operand. Comparisons share one routine that takes a set of accepted outcomes, and empty
 * values are settled there before Variant compares anything.
 */
#include "objectdb/query/oql_operators.h"

namespace kest::orbisdb {
namespace {

/// `accepted` is the set of outcomes that make the comparison true.
bool ApplyComparison(int32_t accepted, Variant& left, const Variant& right) {
    if (left.IsEmpty() != right.IsEmpty()) {
        // With one side empty only "!=" is true, recognised by its set of less and greater.
        left.SetBool(accepted == (cmpLess | cmpGreater));
        return true;
    }
    // Two empty values count as equal, so "==", "<=" and ">=" hold between them. cmpNone means the
    // values cannot be compared, and `left` then stays as it was.
    const hlvCompareResult order = left.IsEmpty() ? cmpEqual : left.Compare(right);
    if (order != cmpNone) left.SetBool((accepted & order) != 0);
    return order != cmpNone;
}

bool ApplyLogic(char operation, Variant& left, const Variant& right) {
    bool result = false;
    if (!left.LogicOp(operation, result, right)) return false;
    left.SetBool(result);
    return true;
}

}  // namespace

bool ApplyOperator(hlv_uops operation, Variant& value) {
    // Plus accepts any value and leaves it unchanged.
    return operation == kOqlPlus || value.IsEmpty() ||
           value.UnaryOp(operation == kOqlMinus ? '-' : '!');
}

bool ApplyOperator(hlv_bops operation, Variant& left, const Variant& right) {
    switch (operation) {
    case kOqlLess:
        return ApplyComparison(cmpLess, left, right);
    case kOqlLessOrEqual:
        return ApplyComparison(cmpLess | cmpEqual, left, right);
    case kOqlGreater:
        return ApplyComparison(cmpGreater, left, right);
    case kOqlGreaterOrEqual:
        return ApplyComparison(cmpGreater | cmpEqual, left, right);
    case kOqlEqual:
        return ApplyComparison(cmpEqual, left, right);
    case kOqlNotEqual:
        return ApplyComparison(cmpLess | cmpGreater, left, right);
    case kOqlLike:
        // A pattern that is not text makes the result false, not a failure. Like reads `left`
        // before SetBool overwrites it.
        left.SetBool(right.GetVarType() == stdvtString && left.Like(right.GetString()));
        return true;
    case kOqlAnd:
        return ApplyLogic('&', left, right);
    case kOqlOr:
        return ApplyLogic('|', left, right);
    case kOqlMultiply:
        return left.BinaryOp('*', right);
    case kOqlDivide:
        return left.BinaryOp('/', right);
    case kOqlAdd:
        return left.BinaryOp('+', right);
    case kOqlSubtract:
        return left.BinaryOp('-', right);
    }
    return false;
}

}  // namespace kest::orbisdb
