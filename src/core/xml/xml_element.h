#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kest {

/// One element of a CXmlDoc. Texts are held without their escapes.
struct XmlElement {
    std::string tag;
    std::string text;  ///< Empty when there are children.
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
};

}  // namespace kest
