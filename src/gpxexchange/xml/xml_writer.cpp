#include "gpxexchange/xml/xml_writer.h"

#include <utility>

namespace kest::tracklane {
namespace {

constexpr char16_t kLineBreak[] = u"\r\n";

}  // namespace

bool hlvCXmlWriterContent::StartDocument() {
    m_stream = m_owner.GetStream();
    if (!m_stream) return false;
    const hlvstring_t encoding = m_stream->GetEncoding();
    return WriteLine(u"<?xml version='1.0' encoding='",
                     encoding.length() > 0 ? encoding.c_str() : u"UTF-8", u"'?>");
}

bool hlvCXmlWriterContent::EndDocument() {
    while (!m_elements.empty()) CloseInnermost();
    return m_stream != nullptr;
}

bool hlvCXmlWriterContent::StartElement(const char16_t* uri, const char16_t* localName,
                                        const char16_t* qName,
                                        const hlvCXmlAttributes* attributes) {
    const bool qualified = uri && qName;
    const char16_t* name = qualified ? qName : localName;
    if (!m_stream || !name) return false;

    if (!m_elements.empty() && !std::exchange(m_elements.back().hasChildren, true))
        Write(kLineBreak);
    Indent(m_elements.size());
    m_stream->WriteText(u"<").WriteText(name);

    hlvCNamespaceScope& scope = PushElement(m_elements, name).scope;
    if (attributes) {
        for (const auto& needed : attributes->GetNamespaces())
            scope.Declare(needed.prefix, needed.uri);
        Write(attributes->ToXmlString().c_str());
    }
    if (qualified) scope.Declare(PrefixOf(qName), uri);
    scope.WriteDeclarations(*m_stream);
    return Write(u">");
}

bool hlvCXmlWriterContent::EndElement(const char16_t* uri, const char16_t* localName,
                                      const char16_t* qName) {
    const char16_t* name = uri && qName ? qName : localName;
    if (!m_stream || !name) return false;

    while (!m_elements.empty() && m_elements.back().name != name) CloseInnermost();
    if (m_elements.empty()) return false;
    if (m_elements.back().hasChildren) Indent(m_elements.size() - 1);
    CloseInnermost();
    return Write(kLineBreak);
}

bool hlvCXmlWriterContent::CharactersString(const hlvstring_t& text) {
    return Write(zrCXmlString(text.c_str()).c_str());
}

bool hlvCXmlWriterContent::CharactersDouble(double value) {
    if (m_stream) m_stream->WriteDouble(value);
    return m_stream != nullptr;
}

bool hlvCXmlWriterContent::CharactersInt(int32_t value) {
    if (m_stream) m_stream->WriteLong(value);
    return m_stream != nullptr;
}

bool hlvCXmlWriterContent::Write(const char16_t* markup) {
    if (m_stream) m_stream->WriteText(markup);
    return m_stream != nullptr;
}

bool hlvCXmlWriterContent::WriteLine(const char16_t* opening, const char16_t* text,
                                     const char16_t* closing) {
    if (!m_stream || !text) return false;
    if (!m_elements.empty()) Indent(m_elements.size() - 1);
    m_stream->WriteText(opening).WriteText(text).WriteText(closing).WriteText(kLineBreak);
    return true;
}

void hlvCXmlWriterContent::Indent(size_t levels) {
    for (size_t i = 0; i < levels; ++i) Write(u"\t");
}

void hlvCXmlWriterContent::CloseInnermost() {
    m_stream->WriteText(u"</").WriteText(m_elements.back().name.c_str()).WriteText(u">");
    m_elements.pop_back();
}

}  // namespace kest::tracklane
