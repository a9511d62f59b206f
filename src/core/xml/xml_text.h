#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kest {

/// Writes `<`, `&` and `>` as entities.
std::string EscapeXmlText(std::string_view text);

/// Writes both kinds of quotation mark as entities too.
std::string EscapeXmlAttribute(std::string_view text);

/// UTF-8 markup in Windows-1252, with a character reference for each character that the code
/// page lacks. References are right in text and attribute values, so names must fit the code page.
std::string Utf8XmlToCp1252(std::string_view markup);

/// Decodes the five predefined entities, and character references ("&#233;", "&#xE9;") into
/// UTF-8. Nothing when an `&` begins neither, or the reference is to no character that XML
/// allows.
std::optional<std::string> UnescapeXml(std::string_view text);

}  // namespace kest
