#pragma once

#include <string>

#include "gpxexchange/xml/xml_attributes.h"

namespace kest::tracklane {

/// The events of an XML document, in document order. The parser calls them on its client, and a
/// client calls them on the writer. Names and `attributes` may be null, and last only for the call.
class hlvBCXmlContent {
public:
    virtual ~hlvBCXmlContent() = default;

    virtual bool StartElement(const char16_t* uri, const char16_t* localName, const char16_t* qName,
                              const hlvCXmlAttributes* attributes) = 0;
    virtual bool EndElement(const char16_t* uri, const char16_t* localName,
                            const char16_t* qName) = 0;
    virtual bool CharactersString(const hlvstring_t& text) = 0;

    virtual bool StartDocument() { return true; }
    virtual bool EndDocument() { return true; }
    virtual bool Comment(const char16_t*) { return true; }
    virtual bool ProcessingInstruction(const char16_t*) { return true; }

    virtual bool StartCData() { return true; }
    /// True takes the unit; otherwise it joins the text of the element.
    virtual bool CDataChar(char16_t) { return false; }
    virtual bool EndCData() { return true; }

    // Character data for producers that hold it in another form.

    bool Characters(const char16_t* text) { return CharactersString(text); }
    bool CharactersA(const char* text) { return CharactersString(Widen(text ? text : "")); }
    virtual bool CharactersDouble(double value) {
        return CharactersString(Widen(FormatFixed(value, 8)));
    }
    virtual bool CharactersInt(int32_t value) {
        return CharactersString(Widen(std::to_string(value)));
    }
    bool CharactersLong(int32_t value) { return CharactersInt(value); }
};

/// Hears of the failures of the parser or of an exchange.
class ErrorListener {
public:
    virtual ~ErrorListener() = default;

    virtual bool OnError(const char16_t* text, int32_t code) = 0;
};

}  // namespace kest::tracklane
