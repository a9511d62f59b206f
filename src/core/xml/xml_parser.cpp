#include "core/xml/xml_parser.h"

#include <algorithm>

#include "core/xml/xml_text.h"

namespace kest {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kNameEnders = " \t\r\n<>/=\"'";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct SyntaxError {
    std::string reason;
};

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text), m_rest(text) {}

    XmlElement ReadDocument() {
        Accept(kByteOrderMark);
        SkipOutsideRoot();
        if (!Accept("<")) Fail("No root element");
        XmlElement root = ReadElement(1);
        SkipOutsideRoot();
        // Text that was read as a C string may bring its terminator along.
        if (m_rest.find_first_not_of('\0') != m_rest.npos) Fail("Text after the root element");
        return root;
    }

private:
    /// Reads an element whose "<" has been taken.
    XmlElement ReadElement(int depth) {
        if (depth > kMaxXmlDepth) Fail("Elements nested too deeply");
        XmlElement element{std::string(ReadName())};
        for (SkipBlanks(); !Accept(">"); SkipBlanks()) {
            if (Accept("/>")) return element;
            ReadAttribute(element);
        }
        ReadContent(element, depth);
        if (ReadName() != element.tag) Fail("End tag does not match '" + element.tag + "'");
        SkipBlanks();
        Expect(">");
        return element;
    }

    void ReadAttribute(XmlElement& element) {
        const std::string_view name = ReadName();
        SkipBlanks();
        Expect("=");
        SkipBlanks();
        const std::string_view quote = m_rest.starts_with('\'') ? "'" : "\"";
        Expect(quote);
        element.attributes.emplace_back(name, UnescapeXml(TakeThrough(quote)));
    }

    /// Reads up to and including the "</" of the element's end tag.
    void ReadContent(XmlElement& element, int depth) {
        std::optional<std::string> leadingSection;
        while (!Accept("</")) {
            if (m_rest.empty()) Fail("Element '" + element.tag + "' is not closed");
            if (SkipCommentOrInstruction()) continue;
            if (Accept("<![CDATA[")) {
                const std::string_view section = TakeThrough("]]>");
                if (!leadingSection && element.text.find_first_not_of(kBlanks) == m_rest.npos) {
                    leadingSection = section;
                }
                element.text += section;
            } else if (Accept("<")) {
                element.children.push_back(ReadElement(depth + 1));
            } else {
                element.text += UnescapeXml(Take(m_rest.find('<')));
            }
        }
        if (leadingSection) element.text = *leadingSection;
        if (!element.children.empty()) element.text = {};
    }

    void SkipOutsideRoot() {
        do {
            SkipBlanks();
        } while (SkipCommentOrInstruction() || SkipDocumentType());
    }

    bool SkipCommentOrInstruction() {
        return SkipBetween("<!--", "-->") || SkipBetween("<?", "?>");
    }

    bool SkipDocumentType() {
        if (!Accept("<!DOCTYPE")) return false;
        Take(m_rest.find_first_of("[>"));
        SkipBetween("[", "]");
        TakeThrough(">");
        return true;
    }

    bool SkipBetween(std::string_view opening, std::string_view closing) {
        if (!Accept(opening)) return false;
        TakeThrough(closing);
        return true;
    }

    std::string_view ReadName() {
        const std::string_view name = Take(m_rest.find_first_of(kNameEnders));
        if (name.empty()) Fail("Name expected");
        return name;
    }

    void SkipBlanks() { Take(m_rest.find_first_not_of(kBlanks)); }

    std::string_view Take(std::size_t count) {
        const std::string_view taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    /// The text before `closing`; both are consumed.
    std::string_view TakeThrough(std::string_view closing) {
        const std::string_view taken = Take(m_rest.find(closing));
        Expect(closing);
        return taken;
    }

    bool Accept(std::string_view token) {
        if (!m_rest.starts_with(token)) return false;
        m_rest.remove_prefix(token.size());
        return true;
    }

    void Expect(std::string_view token) {
        if (!Accept(token)) Fail("'" + std::string(token) + "' expected");
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        throw SyntaxError{reason + " at offset " + std::to_string(m_text.size() - m_rest.size())};
    }

    const std::string_view m_text;
    std::string_view m_rest;
};

}  // namespace

std::optional<XmlElement> ParseXml(std::string_view text, std::string& error) {
    try {
        return Parser(text).ReadDocument();
    } catch (const SyntaxError& failure) {
        error = failure.reason;
        return std::nullopt;
    }
}

}  // namespace kest
