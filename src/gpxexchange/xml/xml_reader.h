#pragma once

#include <optional>

#include "gpxexchange/xml/element_stack.h"
#include "gpxexchange/xml/stream.h"
#include "gpxexchange/xml/xml_content.h"

namespace kest::tracklane {

/// The codes that the parser gives its error listener.
enum XmlError : int32_t {
    kXmlGeneral = 4,
    kXmlWrongEndTag = 6,
    kXmlWrongState = 8,
    kXmlBadCharacter = 9,
    kXmlUnknownNamespace = 10,
    kXmlNotClosed = 12,
};

/// What the listener hears when a handler's exception passes through the parse. The position in
/// the document follows.
constexpr char16_t kUnhandledInParse[] = u"Unhandled exception in parse routine...";

/// The numbers appear in error texts.
enum ParseStateId {
    psInitial = 0,
    psCommentStart = 2,
    psComment,
    psCommentEnd,
    psProcessingInstruction,
    psProcessingInstructionEnd,
    psNodeName,
    psNodeAttributes,
    psAttributeName,
    psAttributeValue,
    psEntity,
    psNodeContent,
    psNodeCommentOrEndOrNode,
    psNodeEnd,
    psCDataStart,
    psCData,
};

struct hlvCParseState {
    ParseStateId id = psInitial;
    std::u16string text;
    /// What it counts depends on the state.
    int counter = 0;
};

/// A non-validating parser that reports each construct as soon as it is complete.
///
/// An element's text comes once, just before its end, without raw tabs and line breaks. CDATA
/// sections are part of it and keep theirs. A default namespace is never applied to names, and no
/// prefix is predefined. Refused are a document type declaration and anything but white space
/// after the root element.
class hlvCXmlReader {
public:
    bool SetContentHandler(hlvBCXmlContent* handler) { return (m_handler = handler) != nullptr; }
    bool SetErrorHandler(ErrorListener* listener) { return (m_listener = listener) != nullptr; }

    /// False for a malformed document, and when the handler refuses an end tag or a start tag that
    /// has attributes. The handler's exceptions pass through.
    bool Parse(hlvBCStream* stream);

private:
    /// The arguments of an element event. `uri` is null for a name without a prefix.
    struct ResolvedName {
        const char16_t* uri;
        const char16_t* localName;
        const char16_t* qName;
    };

    bool ReadDocument();
    bool FinishDocument();
    void TrackPosition(char16_t c);
    bool Consume(char16_t c);

    bool OnInitial(char16_t c);
    bool OnCommentStart(char16_t c);
    bool OnComment(char16_t c);
    bool OnCommentEnd(char16_t c);
    bool OnInstructionEnd(char16_t c);
    bool OnNodeName(char16_t c);
    bool OnNodeAttributes(char16_t c);
    bool OnAttributeName(char16_t c);
    bool OnAttributeValue(char16_t c);
    bool OnEntity(char16_t c);
    bool OnNodeContent(char16_t c);
    bool OnMarkup(char16_t c);
    bool OnNodeEnd(char16_t c);
    bool OnCDataStart(char16_t c);
    bool OnCData(char16_t c);

    bool AddElementToContent(bool closesItself);
    bool CollectAttributes(hlvCXmlAttributes& attributes);
    std::optional<ResolvedName> Resolve(const std::u16string& name) const;
    std::optional<ResolvedName> ResolveElement(const std::u16string& name);
    void ApplyDeclaredEncoding(std::u16string_view instruction);
    void OfferCData(char16_t c);

    // The first four always answer true, and Fail false, so that a state can end with them.

    bool Append(char16_t c);
    bool pushState(ParseStateId id);
    bool ReplaceState(ParseStateId id);
    bool Count();
    hlvCParseState popState();
    hlvCParseState& Top() { return m_states.back(); }
    bool Fail(XmlError code, const std::u16string& text);
    bool FailAt(const char16_t* before, char16_t c, const char16_t* after);
    bool ReportPosition();

    hlvBCStream* m_stream = nullptr;
    ErrorListener* m_listener = nullptr;
    hlvBCXmlContent* m_handler = nullptr;
    std::vector<hlvCParseState> m_states;
    ElementStack m_elements;
    /// Of the start tag being read.
    std::map<std::u16string, std::u16string> m_attributes;
    bool m_hasRoot = false;
    int m_lineNumber = 0;
    std::u16string m_line;
};

}  // namespace kest::tracklane
