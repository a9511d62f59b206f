/*
 * Parses XML one UTF-16 unit at a time with a stack of states and tells a handler of the events as
 * it goes. ReadDocument passes each unit to Consume, which picks the step for the top state; steps
 * collect text and a small counter in that state, push a state for a nested construct and pop it
 * when it ends. m_elements runs beside the state stack and holds the open elements with their
 * namespace scopes, while m_attributes gathers those of the tag being read. A step that returns
 * false stops the parse, and the listener then gets the position.
 */
#include "gpxexchange/xml/xml_reader.h"

#include "gpxexchange/xml/entities.h"
#include "gpxexchange/xml/surrogates.h"
#include "platform/base/ascii.h"
#include "platform/base/scope_guard.h"

namespace kest::tracklane {
namespace {

constexpr size_t kLongestReportedLine = 80;

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }
bool IsTabOrLineBreak(char16_t c) { return c == u'\t' || IsLineBreak(c); }
/// The white space of XML, which may stand wherever a tag allows a blank. Real handhelds' own
/// exports put a TAB between the attributes of a start tag.
bool IsXmlSpace(char16_t c) { return c == u' ' || IsTabOrLineBreak(c); }

std::u16string Decimal(size_t number) { return Cp1252ToUtf16(std::to_string(number)); }

/// The character that "&name;" stands for, whole: one beyond U+FFFF is later written as a pair of
/// surrogates, where keeping its low 16 bits would put another character in its place.
std::optional<char32_t> ReferencedCharacter(std::u16string_view name) {
    const auto entity = std::ranges::find(kEntities, name, &Entity::name);
    if (entity != std::end(kEntities)) return entity->character;
    if (name.size() < 2 || name.find(u'#') == name.npos) return std::nullopt;

    // "#233" is read from index 1 in base 10 and "#xE9" from index 2 in base 16; both give 233.
    const size_t x = name.find(u'x');
    const std::string digits = Utf16ToCp1252(name.substr(x == name.npos ? 1 : x + 1));
    // from_chars leaves this 0 when there are no digits or the number does not fit 32 bits, so the
    // test below refuses both.
    uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number, x == name.npos ? 10 : 16);
    // No document may hold a NUL; the names that it would end would lose their rest.
    if (number == 0) return std::nullopt;
    return number;
}

}  // namespace

bool hlvCXmlReader::Parse(hlvBCStream* stream) {
    if (!stream) return false;
    const ScopedValue parsing(m_stream, stream);
    // The state is reset here and not at the end, so a parse that failed halfway leaves nothing
    // for the next.
    m_states.assign(1, {psInitial});
    m_elements.clear();
    m_attributes.clear();
    m_hasRoot = false;
    m_lineNumber = 0;
    m_line.clear();
    try {
        return ReadDocument();
    } catch (...) {
        Fail(kXmlGeneral, kUnhandledInParse);
        // Where, for the handler's exception says only what.
        ReportPosition();
        throw;
    }
}

bool hlvCXmlReader::ReadDocument() {
    if (m_handler) m_handler->StartDocument();
    for (char16_t c; (c = m_stream->GetChar()) != hlvBCStream::kEndOfText;) {
        TrackPosition(c);
        if (c == u'\0') {
            Fail(kXmlBadCharacter, u"The file holds a NUL character.");
            return ReportPosition();
        }
        if (!Consume(c)) return ReportPosition();
    }
    return FinishDocument();
}

bool hlvCXmlReader::FinishDocument() {
    // psInitial stands only at the bottom, so finding it on top means that no construct is left
    // open; popping it leaves the stack empty for the test below.
    if (Top().id == psInitial) {
        popState();
    } else {
        Fail(kXmlWrongState, u"Internal parser error: can't popState('0'), currentState('" +
                                 Decimal(Top().id) + u"').");
    }

    // The state stack can be balanced while this one is not: "<a></b>" returns to psInitial but
    // leaves "a" open.
    if (!m_elements.empty()) {
        Fail(kXmlNotClosed, u"ERROR: Tag '" + m_elements.back().name + u"' not closed...\n");
        return ReportPosition();
    }
    if (!m_states.empty()) {
        Fail(kXmlGeneral, u"Internal parser error: State order not empty. Size='" +
                              Decimal(m_states.size()) + u"'.\n");
        while (!m_states.empty())
            Fail(kXmlGeneral, u"\tState:'" + Decimal(popState().id) + u"'.\n");
        return false;
    }
    if (!m_hasRoot) return Fail(kXmlGeneral, u"The document has no root element.");
    if (m_handler) m_handler->EndDocument();
    return true;
}

void hlvCXmlReader::TrackPosition(char16_t c) {
    // The count starts at 0. The 82nd unit of a line raises it as well, which keeps m_line short
    // in a file without line breaks.
    if (c == u'\n' || m_line.size() > kLongestReportedLine) {
        ++m_lineNumber;
        m_line.clear();
    } else {
        m_line += c;
    }
}

bool hlvCXmlReader::Consume(char16_t c) {
    switch (Top().id) {
    case psInitial:
        return OnInitial(c);
    case psCommentStart:
        return OnCommentStart(c);
    case psComment:
        return OnComment(c);
    case psCommentEnd:
        return OnCommentEnd(c);
    case psProcessingInstruction:
        return c == u'?' ? pushState(psProcessingInstructionEnd) : Append(c);
    case psProcessingInstructionEnd:
        return OnInstructionEnd(c);
    case psNodeName:
        return OnNodeName(c);
    case psNodeAttributes:
        return OnNodeAttributes(c);
    case psAttributeName:
        return OnAttributeName(c);
    case psAttributeValue:
        return OnAttributeValue(c);
    case psEntity:
        return OnEntity(c);
    case psNodeContent:
        return OnNodeContent(c);
    case psNodeCommentOrEndOrNode:
        return OnMarkup(c);
    case psNodeEnd:
        return OnNodeEnd(c);
    case psCDataStart:
        return OnCDataStart(c);
    case psCData:
        return OnCData(c);
    }
    return false;
}

// Counts "<".
bool hlvCXmlReader::OnInitial(char16_t c) {
    if (c == u'<') return Count();
    if (c == u' ' || IsTabOrLineBreak(c)) return true;
    // Exactly one "<" must have gone before, so text after none or after two is refused here;
    // m_hasRoot refuses a second root.
    if (Top().counter != 1 || m_hasRoot)
        return FailAt(u"Bad character '", c, u"' in xml (psInitial).\n");
    if (c == u'!') return pushState(psCommentStart);
    if (c == u'?') return pushState(psProcessingInstruction);
    if (IsAsciiLetter(c)) return pushState(psNodeName) && Append(c);
    return FailAt(u"Character '", c, u"' can't start element name.");
}

// Counts the dashes after "<!".
bool hlvCXmlReader::OnCommentStart(char16_t c) {
    if (c == u'-')
        return Top().counter < 3 ? Count()
                                 : Fail(kXmlBadCharacter, u"Bad character '-'in comment.");
    if (Top().counter == 2) return ReplaceState(psComment) && Append(c);
    if (c == u'[') return ReplaceState(psCDataStart);
    return Fail(kXmlBadCharacter, u"Bad character in comment.");
}

// Counts the dashes that may begin the end.
bool hlvCXmlReader::OnComment(char16_t c) {
    if (c == u'-') return Top().counter == 1 ? pushState(psCommentEnd) : Count();
    // A lone dash was held back as a possible end; it is text after all and goes in before this
    // unit, so "a-b" stays whole.
    if (std::exchange(Top().counter, 0) == 1) Append(u'-');
    return Append(c);
}

bool hlvCXmlReader::OnCommentEnd(char16_t c) {
    if (c != u'>') return FailAt(u"Bad character '", c, u"' in comment end.");
    // Removes psCommentEnd, then psComment with its text. The state underneath is psInitial or
    // psNodeContent; its counter goes back to 0 so that psInitial can take the next "<".
    popState();
    const std::u16string text = popState().text;
    Top().counter = 0;
    if (m_handler) m_handler->Comment(text.c_str());
    return true;
}

bool hlvCXmlReader::OnInstructionEnd(char16_t c) {
    popState();
    const std::u16string text = popState().text;
    Top().counter = 0;
    if (c != u'>')
        return Fail(kXmlBadCharacter, u"Bad character in processing instruction:'" + text + u"'.");
    ApplyDeclaredEncoding(text);
    if (m_handler) m_handler->ProcessingInstruction(text.c_str());
    return true;
}

void hlvCXmlReader::ApplyDeclaredEncoding(std::u16string_view instruction) {
    constexpr std::string_view kKey = "encoding=";
    const std::string text = Utf16ToCp1252(instruction);
    // In a declaration like xml version="1.0" encoding="UTF-8" the third word matches, and
    // trimming the quotes leaves UTF-8 for the stream.
    for (std::string_view word : Split(text, ' ')) {
        if (StartsWithNoCase(word, kKey))
            m_stream->SetEncoding(Widen(word.substr(kKey.size())).trim(u"\"'"));
    }
}

bool hlvCXmlReader::OnNodeName(char16_t c) {
    if (IsXmlSpace(c)) return pushState(psNodeAttributes);
    // The name stays in this state's text until the element ends, where a tag that closed itself
    // needs it.
    return c == u'/' || c == u'>' ? AddElementToContent(c == u'/') : Append(c);
}

bool hlvCXmlReader::OnNodeAttributes(char16_t c) {
    if (IsXmlSpace(c)) return true;
    if (IsAsciiLetter(c)) return pushState(psAttributeName) && Append(c);
    if (c != u'/' && c != u'>') return FailAt(u"Character '", c, u"' can't start attribute name.");
    popState();
    return AddElementToContent(c == u'/');
}

// Counts the blanks after the name.
bool hlvCXmlReader::OnAttributeName(char16_t c) {
    if (IsXmlSpace(c)) return Count();
    if (c == u'=') return pushState(psAttributeValue);
    return Top().counter == 0 ? Append(c)
                              : Fail(kXmlGeneral, u"Attribute name can't contain space.");
}

// The counter is the quote that opened the value. Only that kind closes it, so that a name such
// as "Bob's" can stand between double quotes.
bool hlvCXmlReader::OnAttributeValue(char16_t c) {
    if (c == u'<' || c == u'>') {
        return FailAt(u"Attribute value can't contain character '", c,
                      c == u'<' ? u"' use '&lt;'." : u"' use '&gt;'.");
    }
    if (Top().counter == 0) {
        if (c != u'"' && c != u'\'') return IsXmlSpace(c) || Fail(kXmlGeneral, u"Quote requared.");
        Top().counter = c;
        return true;
    }
    // The entity's state goes on top, so the text and the quote kept here wait for OnEntity to add
    // its character.
    if (c != Top().counter) return c == u'&' ? pushState(psEntity) : Append(c);

    // The value lies above its name on the stack, so it must be popped first. A name given twice
    // in a tag keeps the later value.
    std::u16string value = popState().text;
    m_attributes.insert_or_assign(popState().text, std::move(value));
    return true;
}

bool hlvCXmlReader::OnEntity(char16_t c) {
    if (c != u';') return Append(c);
    const std::u16string name = popState().text;
    const std::optional<char32_t> character = ReferencedCharacter(name);
    if (!character) return Fail(kXmlBadCharacter, u"Unknown special character '" + name);
    // The pop above has uncovered the state that met the "&", an attribute value or element
    // content, so one step serves both.
    AppendCharacter(Top().text, *character);
    return true;
}

bool hlvCXmlReader::OnNodeContent(char16_t c) {
    if (c == u'&') return pushState(psEntity);
    if (c == u'<') return pushState(psNodeCommentOrEndOrNode);
    // Raw tabs and line breaks are left out of the text, but blanks stay; one written as a
    // reference such as &#10; comes in through OnEntity and is kept.
    return IsTabOrLineBreak(c) || Append(c);
}

bool hlvCXmlReader::OnMarkup(char16_t c) {
    if (IsTabOrLineBreak(c)) return true;
    if (c == u'!') return ReplaceState(psCommentStart);
    if (c == u'?') return ReplaceState(psProcessingInstruction);
    if (IsAsciiLetter(c)) return ReplaceState(psNodeName) && Append(c);
    if (c != u'/') return FailAt(u"Invalid character '", c, u"' in psNodeCommentOrEndOrNode.");

    popState();
    // Text is sent once, just before the element ends, not between children: "<a>x<b/>y</a>" gives
    // "xy" after the end of b.
    if (m_handler && !Top().text.empty()) m_handler->CharactersString(hlvstring_t(Top().text));
    return ReplaceState(psNodeEnd);
}

// The counter is 1 when the start tag closed itself.
bool hlvCXmlReader::OnNodeEnd(char16_t c) {
    if (c != u'>') return IsXmlSpace(c) || Append(c);
    const hlvCParseState endTag = popState();
    const hlvCParseState startTag = popState();
    const std::u16string& name = endTag.counter == 1 ? startTag.text : endTag.text;

    // Must come before the element is popped, because its own scope may bind the prefix of its
    // name.
    const std::optional<ResolvedName> resolved = ResolveElement(name);
    if (!resolved) return false;
    const bool accepted =
        !m_handler || m_handler->EndElement(resolved->uri, resolved->localName, resolved->qName);
    if (m_elements.back().name == name) {
        m_elements.pop_back();
    } else {
        // The element stays open, so the document fails at its end.
        Fail(kXmlWrongEndTag, u"Internal parser error: popElement(" + name + u"), on top Element(" +
                                  m_elements.back().name + u")...");
    }
    return accepted;
}

// Counts the letters matched.
bool hlvCXmlReader::OnCDataStart(char16_t c) {
    constexpr std::u16string_view kKeyword = u"CDATA[";
    if (c != kKeyword[Top().counter]) return FailAt(u"Unknown character '", c, u"' CDATA section");
    // The bracket occurs only at the end of the keyword, so meeting it means that the whole has
    // matched.
    if (c != kKeyword.back()) return Count();
    if (m_handler) m_handler->StartCData();
    return ReplaceState(psCData);
}

// Counts the brackets that are held back because they may begin the end. Only "]]>" ends the
// section: a single "]" is text, which valid documents may hold.
bool hlvCXmlReader::OnCData(char16_t c) {
    constexpr int kClosingBrackets = 2;
    if (c == u']' && Top().counter < kClosingBrackets) return Count();
    if (c == u'>' && Top().counter == kClosingBrackets) {
        const std::u16string kept = popState().text;
        Top().text += kept;
        if (m_handler) m_handler->EndCData();
        return true;
    }
    // Held brackets go out as text once another unit follows. With "a]]]>" the third "]" is
    // offered at once while two stay held, and the text is "a]".
    for (; c != u']' && Top().counter > 0; --Top().counter) OfferCData(u']');
    OfferCData(c);
    return true;
}

void hlvCXmlReader::OfferCData(char16_t c) {
    if (!m_handler || !m_handler->CDataChar(c)) Append(c);
}

bool hlvCXmlReader::AddElementToContent(bool closesItself) {
    m_hasRoot = true;
    // The element goes on first, because its own xmlns attributes may bind the prefixes used in
    // its name and attributes, and they are declared on the innermost scope.
    const OpenElement& element = PushElement(m_elements, Top().text);
    // Taken before CollectAttributes empties the list, and xmlns attributes count: a tag that has
    // nothing else passes an empty list, not null.
    const bool hasAttributes = !m_attributes.empty();
    hlvCXmlAttributes attributes;
    if (!CollectAttributes(attributes)) return false;
    const std::optional<ResolvedName> name = ResolveElement(element.name);
    if (!name) return Fail(kXmlGeneral, u"ParseName() failed.");

    const bool accepted =
        !m_handler || m_handler->StartElement(name->uri, name->localName, name->qName,
                                              hasAttributes ? &attributes : nullptr);
    pushState(closesItself ? psNodeEnd : psNodeContent);
    Top().counter = closesItself;
    return accepted || !hasAttributes;
}

bool hlvCXmlReader::CollectAttributes(hlvCXmlAttributes& attributes) {
    const auto written = std::exchange(m_attributes, {});
    // Two passes, so that an attribute may use a prefix declared after it in the tag. "xmlns:p"
    // declares "p", and "xmlns" alone the empty prefix.
    for (const auto& [name, value] : written) {
        if (!name.starts_with(u"xmlns")) continue;
        const size_t colon = name.find(u':');
        m_elements.back().scope.Declare(colon == name.npos ? u"" : name.substr(colon + 1), value);
    }
    for (const auto& [name, value] : written) {
        if (name.starts_with(u"xmlns")) continue;
        const std::optional<ResolvedName> resolved = Resolve(name);
        if (!resolved) {
            return Fail(kXmlUnknownNamespace, u"Unknown namespace. Prefix:'" +
                                                  std::u16string(PrefixOf(name)) +
                                                  u"' Attribute Name:'" + name + u"'.");
        }
        attributes.Add(resolved->uri, resolved->localName, resolved->qName, value.c_str());
    }
    return true;
}

std::optional<hlvCXmlReader::ResolvedName> hlvCXmlReader::Resolve(
    const std::u16string& name) const {
    const size_t colon = name.find(u':');
    if (colon == name.npos) return ResolvedName{nullptr, name.c_str(), nullptr};
    const std::u16string* uri = m_elements.back().scope.FindUri(PrefixOf(name));
    if (!uri) return std::nullopt;
    // For "p:x" with p bound, this gives the URI, "x" and "p:x". The pointers lead into the scope
    // and into name, so both must outlive the result.
    return ResolvedName{uri->c_str(), name.c_str() + colon + 1, name.c_str()};
}

std::optional<hlvCXmlReader::ResolvedName> hlvCXmlReader::ResolveElement(
    const std::u16string& name) {
    const std::optional<ResolvedName> resolved = Resolve(name);
    if (!resolved) {
        Fail(kXmlUnknownNamespace, u"Unknown namespace. Prefix:'" + std::u16string(PrefixOf(name)) +
                                       u"', NodeName:'" + name + u"'");
    }
    return resolved;
}

bool hlvCXmlReader::Append(char16_t c) {
    Top().text += c;
    return true;
}

bool hlvCXmlReader::Count() {
    ++Top().counter;
    return true;
}

// Returns true, as do Append, Count and ReplaceState, so that steps can chain them with && and
// return the result.
bool hlvCXmlReader::pushState(ParseStateId id) {
    m_states.push_back({id});
    return true;
}

bool hlvCXmlReader::ReplaceState(ParseStateId id) {
    // Puts a whole new entry in place, so no text or count of the old state carries over.
    Top() = {id};
    return true;
}

hlvCParseState hlvCXmlReader::popState() {
    hlvCParseState state = std::move(Top());
    m_states.pop_back();
    return state;
}

// The result is false whatever the listener answers, so a step can report and stop in one
// statement.
bool hlvCXmlReader::Fail(XmlError code, const std::u16string& text) {
    if (m_listener) m_listener->OnError(text.c_str(), code);
    return false;
}

bool hlvCXmlReader::FailAt(const char16_t* before, char16_t c, const char16_t* after) {
    return Fail(kXmlBadCharacter, before + std::u16string(1, c) + after);
}

bool hlvCXmlReader::ReportPosition() {
    return Fail(kXmlGeneral, u"LineNumber:" + Decimal(m_lineNumber) + u" Position:" +
                                 Decimal(m_line.size()) + u" Line:'" + m_line + u"'.");
}

}  // namespace kest::tracklane
