/*
 * Collects the attributes of a start tag together with the namespace bindings that their names
 * call for. AddDouble and AddInt format the number and hand it to Add, which copies the texts, so
 * the arguments need not outlive the call. ToXmlString then writes the list in the order added.
 */
#include "gpxexchange/xml/xml_attributes.h"

namespace kest::tracklane {

std::u16string_view PrefixOf(std::u16string_view name) {
    const size_t colon = name.find(u':');
    return name.substr(0, colon == name.npos ? 0 : colon);
}

void hlvCXmlAttributes::Add(const char16_t* uri, const char16_t* localName, const char16_t* qName,
                            const char16_t* value) {
    const auto own = [](const char16_t* text) { return std::u16string(ViewOrEmpty(text)); };
    // The fields take the qualified name before the local name, the reverse of the parameters.
    const Attribute& added =
        m_attributes.emplace_back(own(uri), own(qName), own(localName), own(value));
    if (added.uri.empty() || added.qName.empty()) return;

    const std::u16string prefix(PrefixOf(added.qName));
    // An attribute such as xmlns:p binds its local name p, while p:x needs its own prefix p. Equal
    // bindings are not merged.
    m_namespaces.push_back({added.uri, prefix == u"xmlns" ? added.localName : prefix});
}

void hlvCXmlAttributes::AddDouble(const char16_t* uri, const char16_t* localName,
                                  const char16_t* qName, double value) {
    Add(uri, localName, qName, Widen(FormatFixed(value, 12)));
}

void hlvCXmlAttributes::AddInt(const char16_t* uri, const char16_t* localName,
                               const char16_t* qName, int32_t value) {
    Add(uri, localName, qName, Widen(std::to_string(value)));
}

void hlvCXmlAttributes::Clear() {
    m_attributes.clear();
    m_namespaces.clear();
}

const hlvCXmlAttributes::Attribute* hlvCXmlAttributes::Find(std::u16string_view localName) const {
    const auto found = std::ranges::find(m_attributes.rbegin(), m_attributes.rend(), localName,
                                         &Attribute::localName);
    return found == m_attributes.rend() ? nullptr : &*found;
}

zrCXmlString hlvCXmlAttributes::ToXmlString() const {
    zrCXmlString text;
    for (const Attribute& attribute : m_attributes) {
        const std::u16string& name =
            attribute.qName.empty() ? attribute.localName : attribute.qName;
        // Only the value is escaped; the name must be valid as it stands.
        text.AppendRaw(u" " + name + u"=\"" + Escape(attribute.value) + u"\"");
    }
    return text;
}

}  // namespace kest::tracklane
