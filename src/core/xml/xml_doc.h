#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/xml/xml_element.h"

namespace kest {

/// A small XML document in memory, read and edited through three cursors: the parent level, the
/// current element at that level, and the current child of that element.
///
/// Text is bytes: nothing is transcoded or trimmed, and characters are not checked against an
/// encoding. The markup must be well formed, with one exception: names may begin with a digit, as
/// the preferences file's <3d> does. Searches only go forward.
class CXmlDoc {
public:
    /// Replaces the document and resets the cursors. False, with an empty document and a reason in
    /// GetErrorText(), when `text` is not well formed.
    bool Parse(std::string_view text);
    const std::string& GetErrorText() const { return m_errorText; }

    /// The text as parsed; after an edit, each element on a line of its own ending in CR LF.
    std::string GetDocumentText() const;

    /// Goes back to the top level, before the root.
    void ResetCursors();
    /// The next child search starts at the first child again.
    void RewindChildren() { m_child.reset(); }

    /// Moves to the next element of this level with `tag` (any, if empty). A miss moves nothing.
    bool FindElement(std::string_view tag);
    /// Moves to the next child with `tag` (any, if empty). Without a current element, the first
    /// one of this level becomes current. A miss leaves the child cursor where it was.
    bool FindChildElement(std::string_view tag);

    /// Descends: the current element becomes the level, and its current child, if any, the current
    /// element. False when there is no current element.
    bool EnterElement();
    /// Ascends: the reverse of EnterElement(). False at the top level.
    bool LeaveElement();

    /// These are empty when the element or the attribute is missing.
    std::string GetChildText() const;
    std::string GetAttribute(std::string_view name) const;
    std::string GetChildAttribute(std::string_view name) const;

    /// Adds an element after the current one, or last, and makes it current. Refuses a second root.
    bool AddElement(std::string_view tag, std::string_view text = {});
    /// Adds a child after the current one, or last, and makes it the current child.
    /// False when there is no current element.
    bool AddChildElement(std::string_view tag, std::string_view text = {});

    /// Add or replace an attribute. False when there is no such element.
    bool SetAttribute(std::string_view name, std::string_view value);
    bool SetChildAttribute(std::string_view name, std::string_view value);

private:
    using Position = std::optional<std::size_t>;

    const XmlElement& Level() const;
    const XmlElement* Current() const;
    const XmlElement* Child() const;
    /// Gives write access to one of our own elements, after which the parsed text is out of date.
    XmlElement* Edit(const XmlElement* element);

    XmlElement m_top;  ///< Nameless; its only child is the root.
    std::optional<std::string> m_parsedText;
    std::string m_errorText;

    std::vector<std::size_t> m_levelPath;
    Position m_current;
    Position m_child;
};

}  // namespace kest
