#include "core/xml/xml_parser.h"

#include <algorithm>
#include <utility>

#include "core/xml/xml_text.h"
#include "platform/base/ascii.h"

namespace kest {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml";
// Characters are bytes here, so every byte of a multi-byte character counts as a letter.
constexpr unsigned char kFirstNonAscii = 0x80;

bool MayStartName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Digits too: the preferences have elements such as <3d>.
    return IsAsciiAlnum(byte) || c == '_' || c == ':' || byte >= kFirstNonAscii;
}

bool MayContinueName(char c) { return MayStartName(c) || c == '-' || c == '.'; }

struct SyntaxError {
    std::string reason;
};

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text), m_rest(text) {}

    XmlElement ReadDocument() {
        Accept(kByteOrderMark);
        if (m_rest.starts_with(kDeclaration)) SkipInstruction();
        SkipOutsideRoot(true);
        if (!Accept("<")) Fail("No root element");
        XmlElement root = ReadElement(1);
        SkipOutsideRoot(false);
        // Text that was read as a C string may bring its terminator along.
        if (m_rest.find_first_not_of('\0') != m_rest.npos) Fail("Text after the root element");
        return root;
    }

private:
    /// Reads an element whose "<" has been taken.
    XmlElement ReadElement(int depth) {
        if (depth > kMaxXmlDepth) Fail("Elements nested too deeply");
        XmlElement element{std::string(ReadName())};
        for (;;) {
            const bool blank = SkipBlanks();
            if (Accept(">")) break;
            if (Accept("/>")) return element;
            if (!blank) Fail("Blank expected before an attribute");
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
        const auto named = [&](const auto& attribute) { return attribute.first == name; };
        if (std::ranges::any_of(element.attributes, named)) {
            Fail("Attribute '" + std::string(name) + "' given twice");
        }
        SkipBlanks();
        Expect("=");
        SkipBlanks();
        const std::string_view quote = m_rest.starts_with('\'') ? "'" : "\"";
        Expect(quote);
        const std::string_view value = TakeThrough(quote);
        if (value.find('<') != value.npos) Fail("'<' in the value of '" + std::string(name) + "'");
        element.attributes.emplace_back(name, Decode(value));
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
                const std::string_view text = Take(m_rest.find('<'));
                if (text.find("]]>") != text.npos) Fail("']]>' in text");
                element.text += Decode(text);
            }
        }
        if (leadingSection) element.text = *leadingSection;
        if (!element.children.empty()) element.text = {};
    }

    /// Before the root, one document type may come among the comments and instructions.
    void SkipOutsideRoot(bool beforeRoot) {
        bool typeAllowed = beforeRoot;
        do {
            SkipBlanks();
        } while (SkipCommentOrInstruction() || (typeAllowed && SkipDocumentType(typeAllowed)));
    }

    bool SkipCommentOrInstruction() {
        if (Accept("<!--")) {
            const std::string_view comment = TakeThrough("-->");
            if (comment.find("--") != comment.npos || comment.ends_with('-')) {
                Fail("'--' in a comment");
            }
            return true;
        }
        if (!m_rest.starts_with("<?")) return false;
        // The declaration is only allowed at the very start, where ReadDocument takes it.
        if (m_rest.size() > kDeclaration.size() && StartsWithNoCase(m_rest, kDeclaration) &&
            !MayContinueName(m_rest[kDeclaration.size()])) {
            Fail("XML declaration not at the start");
        }
        SkipInstruction();
        return true;
    }

    /// An instruction begins with the name of its target.
    void SkipInstruction() {
        Expect("<?");
        ReadName();
        if (!SkipBlanks() && !m_rest.starts_with("?>")) Fail("Blank expected after the target");
        TakeThrough("?>");
    }

    bool SkipDocumentType(bool& allowed) {
        if (!Accept("<!DOCTYPE")) return false;
        allowed = false;
        Take(m_rest.find_first_of("[>"));
        if (Accept("[")) TakeThrough("]");
        TakeThrough(">");
        return true;
    }

    std::string_view ReadName() {
        const auto end = std::ranges::find_if_not(m_rest, MayContinueName);
        const std::string_view name = Take(static_cast<size_t>(end - m_rest.begin()));
        if (name.empty() || !MayStartName(name.front())) Fail("Name expected");
        return name;
    }

    /// True when there were any.
    bool SkipBlanks() { return !Take(m_rest.find_first_not_of(kBlanks)).empty(); }

    /// Text with its entities and character references decoded.
    std::string Decode(std::string_view text) const {
        std::optional<std::string> decoded = UnescapeXml(text);
        if (!decoded) Fail("Unknown entity or reference to no character");
        return std::move(*decoded);
    }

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
