#pragma once

#include "gpxexchange/xml/element_stack.h"
#include "gpxexchange/xml/stream.h"
#include "gpxexchange/xml/xml_content.h"

namespace kest::tracklane {

class hlvCXmlWriter;

/// Turns events into text: one start tag a line, indented by tabs, with namespaces declared where
/// they are first needed. Everything is false until StartDocument has found a stream.
class hlvCXmlWriterContent : public hlvBCXmlContent {
public:
    explicit hlvCXmlWriterContent(const hlvCXmlWriter& owner) : m_owner(owner) {}

    bool StartDocument() override;
    /// Closes the elements that are still open.
    bool EndDocument() override;
    /// The tag has `qName` when that and `uri` are given, and `localName` otherwise.
    bool StartElement(const char16_t* uri, const char16_t* localName, const char16_t* qName,
                      const hlvCXmlAttributes* attributes) override;
    /// First closes the elements that are still open inside it.
    bool EndElement(const char16_t* uri, const char16_t* localName, const char16_t* qName) override;
    bool Comment(const char16_t* text) override { return WriteLine(u"<!--", text, u"-->"); }
    bool ProcessingInstruction(const char16_t* text) override {
        return WriteLine(u"<? ", text, u"?>");
    }

    /// The content of a section is not written by CDataChar: it goes straight to the stream.
    bool StartCData() override { return Write(u"<![CDATA["); }
    bool CDataChar(char16_t) override { return true; }
    bool EndCData() override { return Write(u"]]>"); }

    bool CharactersString(const hlvstring_t& text) override;
    bool CharactersDouble(double value) override;
    bool CharactersInt(int32_t value) override;

private:
    bool Write(const char16_t* markup);
    bool WriteLine(const char16_t* opening, const char16_t* text, const char16_t* closing);
    void Indent(size_t levels);
    void CloseInnermost();

    const hlvCXmlWriter& m_owner;
    hlvBCStream* m_stream = nullptr;
    ElementStack m_elements;
};

/// Writes one document to a stream that the caller opens and closes.
class hlvCXmlWriter {
public:
    hlvCXmlWriter() = default;
    hlvCXmlWriter(const hlvCXmlWriter&) = delete;
    hlvCXmlWriter& operator=(const hlvCXmlWriter&) = delete;

    bool SetStream(hlvBCStream* stream) { return (m_stream = stream) != nullptr; }
    hlvBCStream* GetStream() const { return m_stream; }
    hlvBCXmlContent* GetContent() { return &m_content; }

private:
    hlvCXmlWriterContent m_content{*this};
    hlvBCStream* m_stream = nullptr;
};

}  // namespace kest::tracklane
