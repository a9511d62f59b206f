#pragma once

#include <optional>
#include <string_view>

#include "objectdb/base/entity_tree.h"
#include "objectdb/query/oql_nodes.h"

namespace kest::orbisdb {

/// The alias tree. Its root stands for the record under test, and each other node for the records
/// that are bound to its parent's through the reference of the node's name.
class hlvCEntityTree : public hlvCEntityTreeT<hlvstring_t> {};

/// A statement that has parsed, or the place where it would not.
class hlvCOQLParseResult : public hlvCOdbObject {
public:
    /// Both null after a failure.
    hlvBCOQLNodePtr expression;
    hlvCOdbObjectPtr<hlvCEntityTree> aliases;
    /// Where parsing stopped, in code units from the start.
    int32_t errorPosition = 0;
};
using hlvCOQLParseResultPtr = hlvCOdbObjectPtr<hlvCOQLParseResult>;

/// Reads the query language (docs/query_language.md) by recursive descent.
class hlvCOQLParser {
public:
    /// Bounds nesting, operator chains and the number of joins, all of which are walked by
    /// recursion.
    static constexpr int32_t kMaxDepth = 256;

    /// Always gives a result; true when the whole text is a statement.
    static bool ParseStatement(std::u16string_view text, hlvCOQLParseResult** result);

private:
    explicit hlvCOQLParser(std::u16string_view text) : m_text(text) {}

    // Each of these gives null when its construct does not stand at the position.
    hlvBCOQLNodePtr ParseLevel(size_t level);
    hlvBCOQLNodePtr ParsePrimary();
    hlvBCOQLNodePtr ParseOperand();
    hlvBCOQLNodePtr ParseParentheses();
    hlvBCOQLNodePtr ParseString();
    hlvBCOQLNodePtr ParseNumber();
    hlvBCOQLNodePtr ParseFieldName();
    hlvBCOQLNodePtr ParseParameter();

    /// Takes the operator at the position if it is one of `operators`.
    std::optional<hlv_bops> ParseOperator(int32_t operators);
    std::optional<hlv_uops> ParseUnary();

    /// 0 beyond the end.
    char16_t Peek(size_t ahead = 0) const;
    void SkipBlanks();
    bool MatchToken(std::u16string_view token);
    hlvstring_t TakeWhile(bool (*accepts)(int));

    std::u16string_view m_text;
    size_t m_position = 0;
    int32_t m_nesting = 0;
    int32_t m_joins = 0;
    hlvCOdbObjectPtr<hlvCEntityTree> m_aliases = MakeObject<hlvCEntityTree>();
};

}  // namespace kest::orbisdb
