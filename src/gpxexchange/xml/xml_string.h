#pragma once

#include <string>
#include <string_view>

#include "gpxexchange/text.h"

namespace kest::tracklane {

/// Text made fit for XML: markup characters become entities, and everything outside printable
/// ASCII, line breaks included, becomes a character reference.
std::u16string Escape(std::u16string_view text);

/// A text that has been escaped already.
class zrCXmlString {
public:
    zrCXmlString() = default;
    explicit zrCXmlString(const char16_t* text) : m_text(Escape(ViewOrEmpty(text))) {}
    explicit zrCXmlString(const char* text) : m_text(Escape(Cp1252ToUtf16(text ? text : ""))) {}

    /// Appends markup as it is.
    void AppendRaw(std::u16string_view markup) { m_text += markup; }
    const char16_t* c_str() const { return m_text.c_str(); }

private:
    std::u16string m_text;
};

}  // namespace kest::tracklane
