#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gpxexchange/xml/xml_string.h"

namespace kest::tracklane {

/// The part of a qualified name before its first colon; empty without one.
std::u16string_view PrefixOf(std::u16string_view name);

/// The attributes of one start tag, in the order added.
class hlvCXmlAttributes {
public:
    /// The getters give null for a part that is absent or empty.
    struct Attribute {
        std::u16string uri;
        std::u16string qName;
        std::u16string localName;
        std::u16string value;

        const char16_t* GetUri() const { return TextOrNull(uri); }
        const char16_t* GetQName() const { return TextOrNull(qName); }
        const char16_t* GetLocalName() const { return TextOrNull(localName); }
        const char16_t* GetValue() const { return TextOrNull(value); }
    };

    /// A binding that the attributes need.
    struct Namespace {
        std::u16string uri;
        std::u16string prefix;
    };

    /// Any of the texts may be null. A double gets twelve decimals.
    void Add(const char16_t* uri, const char16_t* localName, const char16_t* qName,
             const char16_t* value);
    void AddDouble(const char16_t* uri, const char16_t* localName, const char16_t* qName,
                   double value);
    void AddInt(const char16_t* uri, const char16_t* localName, const char16_t* qName,
                int32_t value);
    void Clear();

    size_t GetCount() const { return m_attributes.size(); }
    /// Null outside the list.
    const Attribute* GetAt(size_t index) const {
        return index < GetCount() ? &m_attributes[index] : nullptr;
    }
    /// The last one with that local name, or null.
    const Attribute* Find(std::u16string_view localName) const;
    const std::vector<Namespace>& GetNamespaces() const { return m_namespaces; }

    /// As they stand in a start tag, each after a blank.
    zrCXmlString ToXmlString() const;

private:
    static const char16_t* TextOrNull(const std::u16string& text) {
        return text.empty() ? nullptr : text.c_str();
    }

    std::vector<Namespace> m_namespaces;
    std::vector<Attribute> m_attributes;
};

}  // namespace kest::tracklane
