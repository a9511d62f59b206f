/*
 * Parses a statement by recursive descent into an expression tree and, beside it, a tree of the
 * entities its dotted names pass through. ParseLevel climbs from the loosest operators to the
 * tightest and ends in ParsePrimary, which picks a parser by the first character of the operand.
 * All of them share one position in the text and return null on failure, which ends the whole
 * parse. Depth, nesting and joins are each limited by kMaxDepth.
 */
#include "objectdb/query/oql_parser.h"

#include <cstdint>
#include <iterator>

#include "platform/base/ascii.h"
#include "platform/base/scope_guard.h"

namespace kest::orbisdb {
namespace {

struct OperatorToken {
    std::u16string_view text;
    hlv_bops operation;
};

// A token stands before those that it begins with.
constexpr OperatorToken kOperators[] = {
    {u"*", kOqlMultiply},
    {u"/", kOqlDivide},
    {u"+", kOqlAdd},
    {u"-", kOqlSubtract},
    {u">=", kOqlGreaterOrEqual},
    {u">", kOqlGreater},
    {u"<=", kOqlLessOrEqual},
    {u"<", kOqlLess},
    {u"==", kOqlEqual},
    {u"&&", kOqlAnd},
    {u"||", kOqlOr},
    {u"!=", kOqlNotEqual},
    {u"LIKE ", kOqlLike},
};

/// The operators of each level of precedence, loosest first.
constexpr int32_t kLevels[] = {
    kOqlAnd | kOqlOr,
    kOqlUpperBounds | kOqlLowerBounds | kOqlEqual | kOqlNotEqual,
    kOqlLike,
    kOqlAdd | kOqlSubtract,
    kOqlMultiply | kOqlDivide,
};

/// How far a number has got; End and Fail stop before the character.
enum NumberState { Digits, Exponent, Point, ExponentSign, ExponentDigits, End, Fail };

NumberState NextNumberState(NumberState state, char16_t c) {
    // Rows follow the order of NumberState, whose value is the row index. End and Fail have no
    // row, so the caller must stop on both.
    constexpr NumberState kAfter[][4] = {
        // digit, point, exponent letter, sign
        {Digits, Point, Exponent, End},              // Digits
        {ExponentDigits, Fail, Fail, ExponentSign},  // Exponent
        {Digits, Fail, Exponent, Fail},              // Point
        {ExponentDigits, Fail, Fail, Fail},          // ExponentSign
        {ExponentDigits, Fail, Fail, Fail},          // ExponentDigits
    };
    if (IsAsciiDigit(c)) return kAfter[state][0];
    if (c == u'.') return kAfter[state][1];
    if (c == u'e' || c == u'E') return kAfter[state][2];
    return c == u'+' || c == u'-' ? kAfter[state][3] : End;
}

bool IsNameCharacter(int c) { return IsAsciiAlnum(c) || c == '_'; }

}  // namespace

bool hlvCOQLParser::ParseStatement(std::u16string_view text, hlvCOQLParseResult** result) {
    hlvCOQLParser parser(text);
    const hlvBCOQLNodePtr expression = parser.ParseLevel(0);
    // The whole text must be used up. Blanks at the end are no obstacle, because the search for a
    // further operator has already skipped them.
    const bool parsed = expression && parser.m_position == text.size();

    const auto outcome = MakeObject<hlvCOQLParseResult>();
    if (parsed) {
        outcome->expression = expression;
        outcome->aliases = parser.m_aliases;
    } else {
        // The place where parsing stopped: for "Age > 'abc" it is 6, the quote that is never
        // closed.
        outcome->errorPosition = static_cast<int32_t>(parser.m_position);
    }
    outcome.CopyTo(result);
    return parsed;
}

// Each level reads operands from the next tighter one and joins them from the left. In "1 + 2 * 3"
// the level of "+" reads 1, takes the "+", and gets 2 * 3 whole from the level below. "&&" and
// "||" share a level, so "a || b && c" groups as (a || b) && c.
hlvBCOQLNodePtr hlvCOQLParser::ParseLevel(size_t level) {
    if (level == std::size(kLevels)) return ParsePrimary();
    hlvBCOQLNodePtr left = ParseLevel(level + 1);
    // The height grows by one with each operator in a chain, so this bounds long chains as well as
    // deep ones, and with them the recursion in Evaluate.
    while (left && left->GetHeight() <= kMaxDepth) {
        const std::optional<hlv_bops> operation = ParseOperator(kLevels[level]);
        if (!operation) return left;
        const hlvBCOQLNodePtr right = ParseLevel(level + 1);
        if (!right) break;
        left = MakeObject<hlvCOQLBinaryOpNode>(*operation, left, right);
    }
    return nullptr;
}

hlvBCOQLNodePtr hlvCOQLParser::ParsePrimary() {
    // At most one prefix is taken, and it binds tighter than the binary operators: "!a == b" is
    // (!a) == b.
    const std::optional<hlv_uops> prefix = ParseUnary();
    hlvBCOQLNodePtr operand = ParseOperand();
    if (operand && prefix) return MakeObject<hlvCOQLUnaryOpNode>(*prefix, operand);
    return operand;
}

hlvBCOQLNodePtr hlvCOQLParser::ParseOperand() {
    // Blanks may also stand between a prefix and its operand, and Peek does not skip them.
    SkipBlanks();
    const char16_t first = Peek();
    if (first == u'\'' || first == u'"') return ParseString();
    if (IsAsciiDigit(first)) return ParseNumber();
    if (IsAsciiLetter(first)) return ParseFieldName();
    return first == u'@' ? ParseParameter() : ParseParentheses();
}

hlvBCOQLNodePtr hlvCOQLParser::ParseParentheses() {
    // Parentheses add no node and so no height: "((a))" has height 1. The nesting is therefore
    // counted apart, and restored on return.
    const ScopedValue deeper(m_nesting, m_nesting + 1);
    if (m_nesting > kMaxDepth || !MatchToken(u"(")) return nullptr;
    const hlvBCOQLNodePtr inner = ParseLevel(0);
    return inner && MatchToken(u")") ? inner : hlvBCOQLNodePtr();
}

hlvBCOQLNodePtr hlvCOQLParser::ParseString() {
    const size_t start = m_position + 1;
    // The text ends at the next quote of the kind that opened it. There is no escape, but the
    // other kind may stand inside.
    const size_t end = m_text.find(Peek(), start);
    if (end == std::u16string_view::npos) return nullptr;
    m_position = end + 1;
    return MakeObject<hlvCOQLValueNode>(
        Variant(hlvstring_t(m_text.substr(start, end - start)).c_str()));
}

hlvBCOQLNodePtr hlvCOQLParser::ParseNumber() {
    size_t length = 0;
    stdvt kind = stdvtLong;
    // Looks ahead without moving. In "12.5" the point makes the kind a double, and it stays so
    // when the 5 leads back to Digits; the length ends at 4.
    for (NumberState state = Digits; (state = NextNumberState(state, Peek(length))) != End;
         ++length) {
        if (state == Fail) return nullptr;
        if (state != Digits) kind = stdvtDouble;
    }

    Variant number(hlvstring_t(m_text.substr(m_position, length)).c_str());
    if (!number.ChangeType(kind)) return nullptr;
    // Moved only after the conversion, so a number that fails is reported at its start.
    m_position += length;
    return MakeObject<hlvCOQLValueNode>(number);
}

hlvBCOQLNodePtr hlvCOQLParser::ParseFieldName() {
    hlvCEntityTree::Node* entity = m_aliases->GetRoot();
    hlvstring_t name = TakeWhile(IsNameCharacter);
    while (Peek() == u'.' && IsAsciiLetter(Peek(1))) {
        // In "Owner.City" the name before the point becomes an entity and the last one the field.
        // A path used twice finds the same entity, so both uses read the same record, and only new
        // entities count as joins.
        const bool isNew = !hlvCEntityTree::FindNode(entity, name, true);
        if (isNew && ++m_joins > kMaxDepth) return nullptr;
        entity = m_aliases->FindOrAddChild(entity, name);
        ++m_position;
        name = TakeWhile(IsNameCharacter);
    }
    return MakeObject<hlvCOQLLiteralNode>(entity, name);
}

hlvBCOQLNodePtr hlvCOQLParser::ParseParameter() {
    if (!IsAsciiAlnum(Peek(1))) return nullptr;
    ++m_position;
    // Takes letters and digits only, without the underscore that field names allow.
    return MakeObject<hlvCOQLParameterNode>(TakeWhile(IsAsciiAlnum));
}

std::optional<hlv_bops> hlvCOQLParser::ParseOperator(int32_t operators) {
    for (const OperatorToken& token : kOperators) {
        // An operator of another level is left in the text for the level that owns it.
        if ((token.operation & operators) && MatchToken(token.text)) return token.operation;
    }
    return std::nullopt;
}

std::optional<hlv_uops> hlvCOQLParser::ParseUnary() {
    if (MatchToken(u"-")) return kOqlMinus;
    if (MatchToken(u"+")) return kOqlPlus;
    if (MatchToken(u"!")) return kOqlNot;
    return std::nullopt;
}

char16_t hlvCOQLParser::Peek(size_t ahead) const {
    // Past the end this gives a null character, which no name, digit or blank test accepts, so
    // loops that use it stop there.
    return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : u'\0';
}

void hlvCOQLParser::SkipBlanks() {
    while (Peek() == u' ' || Peek() == u'\t') ++m_position;
}

bool hlvCOQLParser::MatchToken(std::u16string_view token) {
    // The blanks stay skipped even when the token does not match.
    SkipBlanks();
    if (!m_text.substr(m_position).starts_with(token)) return false;
    m_position += token.size();
    return true;
}

hlvstring_t hlvCOQLParser::TakeWhile(bool (*accepts)(int)) {
    const size_t start = m_position;
    while (accepts(Peek())) ++m_position;
    return hlvstring_t(m_text.substr(start, m_position - start));
}

}  // namespace kest::orbisdb
