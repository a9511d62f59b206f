#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/xml/xml_element.h"

namespace kest {

/// Deeper documents are refused, so that no file or reply can exhaust the stack.
constexpr int kMaxXmlDepth = 200;

/// The root element of `text`, or nothing and the reason in `error`. Declarations, comments and
/// processing instructions are skipped.
std::optional<XmlElement> ParseXml(std::string_view text, std::string& error);

}  // namespace kest
