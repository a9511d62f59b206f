#include "core/xml/xml_doc.h"

#include <algorithm>
#include <utility>

#include "core/xml/xml_parser.h"
#include "core/xml/xml_text.h"

namespace kest {
namespace {

using Position = std::optional<std::size_t>;

bool MoveToNext(const XmlElement& parent, std::string_view tag, Position& position) {
    for (std::size_t i = position ? *position + 1 : 0; i < parent.children.size(); ++i) {
        if (tag.empty() || parent.children[i].tag == tag) {
            position = i;
            return true;
        }
    }
    return false;
}

void InsertAfter(XmlElement& parent, Position& position, std::string_view tag,
                 std::string_view text) {
    position = position ? *position + 1 : parent.children.size();
    parent.text.clear();
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(*position),
                           {std::string(tag), std::string(text)});
}

auto FindAttribute(auto& element, std::string_view name) {
    return std::ranges::find_if(element.attributes,
                                [&](const auto& attribute) { return attribute.first == name; });
}

std::string AttributeOf(const XmlElement* element, std::string_view name) {
    if (!element) return {};
    const auto found = FindAttribute(*element, name);
    return found == element->attributes.end() ? std::string() : found->second;
}

bool SetAttributeOf(XmlElement* element, std::string_view name, std::string_view value) {
    if (!element) return false;
    if (const auto found = FindAttribute(*element, name); found != element->attributes.end()) {
        found->second = value;
    } else {
        element->attributes.emplace_back(name, value);
    }
    return true;
}

void Write(const XmlElement& element, std::string& out) {
    out += '<' + element.tag;
    for (const auto& [name, value] : element.attributes) {
        out += ' ' + name + "=\"" + EscapeXmlAttribute(value) + '"';
    }
    if (element.children.empty() && element.text.empty()) {
        out += "/>\r\n";
        return;
    }
    out += element.children.empty() ? '>' + EscapeXmlText(element.text) : ">\r\n";
    for (const XmlElement& child : element.children) Write(child, out);
    out += "</" + element.tag + ">\r\n";
}

}  // namespace

bool CXmlDoc::Parse(std::string_view text) {
    CXmlDoc parsed;
    parsed.m_parsedText = text;
    if (std::optional<XmlElement> root = ParseXml(text, parsed.m_errorText)) {
        parsed.m_top.children.push_back(std::move(*root));
    }
    *this = std::move(parsed);
    return !m_top.children.empty();
}

std::string CXmlDoc::GetDocumentText() const {
    if (m_parsedText) return *m_parsedText;
    std::string text;
    for (const XmlElement& root : m_top.children) Write(root, text);
    return text;
}

void CXmlDoc::ResetCursors() {
    m_levelPath.clear();
    m_current.reset();
    m_child.reset();
}

bool CXmlDoc::FindElement(std::string_view tag) {
    if (!MoveToNext(Level(), tag, m_current)) return false;
    m_child.reset();
    return true;
}

bool CXmlDoc::FindChildElement(std::string_view tag) {
    if (!m_current && !FindElement({})) return false;
    return MoveToNext(*Current(), tag, m_child);
}

bool CXmlDoc::EnterElement() {
    if (!m_current) return false;
    m_levelPath.push_back(*m_current);
    m_current = std::exchange(m_child, std::nullopt);
    return true;
}

bool CXmlDoc::LeaveElement() {
    if (m_levelPath.empty()) return false;
    m_child = std::exchange(m_current, m_levelPath.back());
    m_levelPath.pop_back();
    return true;
}

std::string CXmlDoc::GetChildText() const {
    const XmlElement* child = Child();
    return child ? child->text : std::string();
}

std::string CXmlDoc::GetAttribute(std::string_view name) const {
    return AttributeOf(Current(), name);
}

std::string CXmlDoc::GetChildAttribute(std::string_view name) const {
    return AttributeOf(Child(), name);
}

bool CXmlDoc::AddElement(std::string_view tag, std::string_view text) {
    if (m_levelPath.empty() && !m_top.children.empty()) return false;
    InsertAfter(*Edit(&Level()), m_current, tag, text);
    m_child.reset();
    return true;
}

bool CXmlDoc::AddChildElement(std::string_view tag, std::string_view text) {
    if (!m_current) return false;
    InsertAfter(*Edit(Current()), m_child, tag, text);
    return true;
}

bool CXmlDoc::SetAttribute(std::string_view name, std::string_view value) {
    return SetAttributeOf(Edit(Current()), name, value);
}

bool CXmlDoc::SetChildAttribute(std::string_view name, std::string_view value) {
    return SetAttributeOf(Edit(Child()), name, value);
}

const XmlElement& CXmlDoc::Level() const {
    const XmlElement* level = &m_top;
    for (const std::size_t index : m_levelPath) level = &level->children[index];
    return *level;
}

const XmlElement* CXmlDoc::Current() const {
    return m_current ? &Level().children[*m_current] : nullptr;
}

const XmlElement* CXmlDoc::Child() const {
    return m_child ? &Current()->children[*m_child] : nullptr;
}

XmlElement* CXmlDoc::Edit(const XmlElement* element) {
    if (element) m_parsedText.reset();
    return const_cast<XmlElement*>(element);
}

}  // namespace kest
