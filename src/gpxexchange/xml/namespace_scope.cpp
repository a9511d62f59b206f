/*
 * Looks up and records the namespace bindings of nested elements. A lookup walks from a scope
 * through its parents, so an inner binding is found before an outer one. Declare uses it to leave
 * out what already holds, and WriteDeclarations then has only new bindings to write.
 */
#include "gpxexchange/xml/namespace_scope.h"

#include "gpxexchange/xml/stream.h"

namespace kest::tracklane {

const std::u16string* hlvCNamespaceScope::FindUri(std::u16string_view prefix) const {
    for (const hlvCNamespaceScope* scope = this; scope; scope = scope->m_parent) {
        for (const auto& [uri, boundPrefix] : scope->m_prefixOfUri) {
            if (boundPrefix == prefix) return &uri;
        }
    }
    return nullptr;
}

const std::u16string* hlvCNamespaceScope::FindPrefix(std::u16string_view uri) const {
    for (const hlvCNamespaceScope* scope = this; scope; scope = scope->m_parent) {
        const auto found = scope->m_prefixOfUri.find(uri);
        if (found != scope->m_prefixOfUri.end()) return &found->second;
    }
    return nullptr;
}

void hlvCNamespaceScope::Declare(std::u16string_view prefix, std::u16string_view uri) {
    const std::u16string* inForce = FindPrefix(uri);
    // A child that declares the same URI with the parent's prefix stores nothing, so the
    // declaration is not repeated.
    if (!inForce || *inForce != prefix) m_prefixOfUri.emplace(uri, prefix);
}

void hlvCNamespaceScope::WriteDeclarations(hlvBCStream& stream) const {
    for (const auto& [uri, prefix] : m_prefixOfUri) {
        stream.WriteText(prefix.empty() ? u" xmlns" : u" xmlns:").WriteText(prefix.c_str());
        stream.WriteText(u"=\"").WriteText(uri.c_str()).WriteText(u"\"");
    }
}

}  // namespace kest::tracklane
