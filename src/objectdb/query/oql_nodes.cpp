/*
 * Evaluates an expression tree bottom-up, each node writing its result into the caller's variant.
 * Besides a value, a node can report that it cannot be decided yet or that an entity has no
 * record. Leaves and unary operators pass these states up, and the binary operator settles the
 * missing record.
 */
#include "objectdb/query/oql_nodes.h"

#include <algorithm>

#include "objectdb/query/oql_eval_context.h"

namespace kest::orbisdb {

void hlvBCOQLNode::AddOperand(hlvBCOQLNode* operand) {
    AddChild(operand);
    // Only this node's height is updated, not that of its parents, so an operand must be complete
    // before it is added. For "a && b" the height is 2.
    m_height = std::max(m_height, operand->m_height + 1);
}

Status hlvCOQLValueNode::Evaluate(Variant& value, const hlvCOQLEvalContext&) const {
    value = m_value;
    return kOk;
}

Status hlvCOQLLiteralNode::Evaluate(Variant& value, const hlvCOQLEvalContext& context) const {
    const Status status = context.GetFieldValue(m_entity, m_name, value);
    // An unbound entity is no failure here: the statement can be evaluated again once more records
    // are bound.
    return status == kErrNoEntity ? kFalse : status;
}

Status hlvCOQLParameterNode::Evaluate(Variant& value, const hlvCOQLEvalContext& context) const {
    hlvCOdbObjectPtr<hlvCOQLParameter> parameter;
    // Looked up at each evaluation, so values can change between runs without parsing the
    // statement again.
    if (!context.GetParamMap()->GetParameter(m_name, &parameter)) return kErrParameterNotFound;
    if (parameter->GetValueCount() > 1) return kErrParameterMultiValued;
    return parameter->GetValueAt(0, value) ? kOk : kErrParameterWithoutValue;
}

hlvCOQLUnaryOpNode::hlvCOQLUnaryOpNode(hlv_uops operation, hlvBCOQLNode* operand)
    : m_operation(operation) {
    AddOperand(operand);
}

Status hlvCOQLUnaryOpNode::Evaluate(Variant& value, const hlvCOQLEvalContext& context) const {
    if (const Status status = Operand(0).Evaluate(value, context); status != kOk) return status;
    return ApplyOperator(m_operation, value) ? kOk : kErrUnaryOperation;
}

hlvCOQLBinaryOpNode::hlvCOQLBinaryOpNode(hlv_bops operation, hlvBCOQLNode* left,
                                         hlvBCOQLNode* right)
    : m_operation(operation) {
    AddOperand(left);
    AddOperand(right);
}

Status hlvCOQLBinaryOpNode::Evaluate(Variant& value, const hlvCOQLEvalContext& context) const {
    Variant right;
    const Status leftStatus = Operand(0).Evaluate(value, context);
    if (leftStatus != kErrEntityWithoutRecord) ORBISDB_RETURN_IF_FAILED(leftStatus);
    const Status rightStatus = Operand(1).Evaluate(right, context);
    if (rightStatus != kErrEntityWithoutRecord) ORBISDB_RETURN_IF_FAILED(rightStatus);
    // Comes before the handling of missing records, so the result stays open while either side is
    // unbound.
    if (leftStatus == kFalse || rightStatus == kFalse) return kFalse;

    if (leftStatus != kOk || rightStatus != kOk) {
        // An operand without a record makes the result false, but "||" has its other side.
        if (m_operation != kOqlOr || leftStatus == rightStatus) {
            // This holds for every operator but "||", even for "!=": "Owner.Age != 3" is false
            // when Owner has no record.
            value = Variant(0);
        } else if (rightStatus == kOk) {
            value = std::move(right);
        }
        // When only the right side of "||" lacks a record, `value` already holds the left result.
        return kOk;
    }

    // Tested ahead of the operator so that this case gets its own status.
    if (m_operation == kOqlDivide && right.CompareWithLong(0) == cmpEqual) return kErrDivideByZero;
    return ApplyOperator(m_operation, value, right) ? kOk : kErrBinaryOperation;
}

}  // namespace kest::orbisdb
