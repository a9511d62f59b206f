/*
 * Turns a text of semicolon-separated calls into callbacks in one pass from left to right, without
 * going back. A Scanner holds the unread rest, and the parse functions take their parts off its
 * front. An empty optional from one of them ends the pass. An item reaches the callback only after
 * its closing bracket was read, so half an item is not reported.
 */
#include "storage/filevault/function_parser.h"

#include <optional>
#include <vector>

namespace kest::filevault {
namespace {

constexpr size_t kMaxArguments = 4;
// Keeps the value at 99999 or less, so the sum cannot overflow. Leading zeros count: 00004 is
// column 4, 000004 is refused.
constexpr size_t kMaxDigits = 5;
constexpr unsigned kMaxColumn = 4;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsNameLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

class Scanner {
public:
    explicit Scanner(std::u16string_view text) : m_rest(text) {}

    // The result is a view into the parsed text. It is empty if the next character after white
    // space does not belong.
    std::u16string_view Token(bool (*belongs)(char16_t)) {
        TakeWhile(IsSpace);
        return TakeWhile(belongs);
    }

    bool Accept(char16_t mark) {
        TakeWhile(IsSpace);
        if (!m_rest.starts_with(mark)) return false;
        m_rest.remove_prefix(1);
        return true;
    }

private:
    std::u16string_view TakeWhile(bool (*belongs)(char16_t)) {
        size_t length = 0;
        while (length < m_rest.size() && belongs(m_rest[length])) ++length;
        const std::u16string_view taken = m_rest.substr(0, length);
        m_rest.remove_prefix(length);
        return taken;
    }

    std::u16string_view m_rest;
};

std::optional<uint16_t> ParseColumn(Scanner& scanner) {
    const std::u16string_view digits = scanner.Token(IsDigit);
    if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
    unsigned value = 0;
    for (const char16_t digit : digits) value = value * 10 + (digit - u'0');
    if (value > kMaxColumn) return std::nullopt;
    return static_cast<uint16_t>(value);
}

std::optional<std::vector<uint16_t>> ParseArguments(Scanner& scanner) {
    std::vector<uint16_t> columns;
    if (!scanner.Accept(u'(')) return std::nullopt;
    // An empty list is a valid result, unlike nullopt.
    if (scanner.Accept(u')')) return columns;
    do {
        const auto column = ParseColumn(scanner);
        // Tested before adding, so a fourth column is accepted and a fifth fails the whole item.
        if (!column || columns.size() == kMaxArguments) return std::nullopt;
        columns.push_back(*column);
    } while (scanner.Accept(u','));
    if (!scanner.Accept(u')')) return std::nullopt;
    return columns;
}

}  // namespace

void ParseColumnFunctions(std::u16string_view text, IParseCallback& callback) {
    Scanner scanner(text);
    do {
        const std::u16string_view name = scanner.Token(IsNameLetter);
        // Also the normal end for an empty text or after a final semicolon.
        if (name.empty()) return;
        const auto columns = ParseArguments(scanner);
        if (!columns || !callback.OnFunction(name, *columns)) return;
    } while (scanner.Accept(u';'));
}

}  // namespace kest::filevault
