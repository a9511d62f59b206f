#pragma once

#include <utility>

#include "objectdb/base/ast_node.h"
#include "objectdb/base/status.h"
#include "objectdb/base/wide_string.h"
#include "objectdb/query/oql_operators.h"

namespace kest::orbisdb {

class hlvCOQLEvalContext;

/// A node of a statement's expression. Nodes keep nothing from one evaluation to the next.
class hlvBCOQLNode : public hlvBCASTNode {
public:
    /// kOk with a value, kFalse when the value depends on an entity that is not bound yet, or a
    /// failure. kErrEntityWithoutRecord gets only as far up as the next binary operator.
    virtual Status Evaluate(Variant& value, const hlvCOQLEvalContext& context) const = 0;

    const hlvBCOQLNode& Operand(int32_t index) const {
        return static_cast<const hlvBCOQLNode&>(*Children()[index]);
    }
    /// The number of nodes on the longest way down, this one included.
    int32_t GetHeight() const { return m_height; }

protected:
    void AddOperand(hlvBCOQLNode* operand);

private:
    int32_t m_height = 1;
};
using hlvBCOQLNodePtr = hlvCOdbObjectPtr<hlvBCOQLNode>;

/// A number or a text of the statement.
class hlvCOQLValueNode : public hlvBCOQLNode {
public:
    explicit hlvCOQLValueNode(Variant value) : m_value(std::move(value)) {}

    Status Evaluate(Variant& value, const hlvCOQLEvalContext& context) const override;
    const Variant& GetValue() const { return m_value; }

private:
    Variant m_value;
};

/// A field of the record that stands for an entity.
class hlvCOQLLiteralNode : public hlvBCOQLNode {
public:
    hlvCOQLLiteralNode(hlvBCASTNode* entity, hlvstring_t name)
        : m_entity(entity), m_name(std::move(name)) {}

    Status Evaluate(Variant& value, const hlvCOQLEvalContext& context) const override;
    const hlvBCASTNode* GetEntity() const { return m_entity; }
    const hlvstring_t& GetName() const { return m_name; }

private:
    hlvBCASTNodePtr m_entity;
    hlvstring_t m_name;
};

class hlvCOQLParameterNode : public hlvBCOQLNode {
public:
    explicit hlvCOQLParameterNode(hlvstring_t name) : m_name(std::move(name)) {}

    Status Evaluate(Variant& value, const hlvCOQLEvalContext& context) const override;

private:
    hlvstring_t m_name;
};

class hlvCOQLUnaryOpNode : public hlvBCOQLNode {
public:
    hlvCOQLUnaryOpNode(hlv_uops operation, hlvBCOQLNode* operand);

    Status Evaluate(Variant& value, const hlvCOQLEvalContext& context) const override;

private:
    hlv_uops m_operation;
};

/// Evaluates both operands, also for "&&" and "||".
class hlvCOQLBinaryOpNode : public hlvBCOQLNode {
public:
    hlvCOQLBinaryOpNode(hlv_bops operation, hlvBCOQLNode* left, hlvBCOQLNode* right);

    Status Evaluate(Variant& value, const hlvCOQLEvalContext& context) const override;
    hlv_bops GetOperator() const { return m_operation; }

private:
    hlv_bops m_operation;
};

}  // namespace kest::orbisdb
