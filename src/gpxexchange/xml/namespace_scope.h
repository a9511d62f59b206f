#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kest::tracklane {

class hlvBCStream;

/// The namespace prefixes that one element binds. Within a scope a URI has one prefix, and the
/// empty prefix is the default namespace.
class hlvCNamespaceScope {
public:
    /// `parent` is null for the outermost scope, and outlives this one.
    explicit hlvCNamespaceScope(const hlvCNamespaceScope* parent) : m_parent(parent) {}

    const hlvCNamespaceScope* GetParent() const { return m_parent; }

    /// Both search from this scope outwards and give null when nothing is bound.
    const std::u16string* FindUri(std::u16string_view prefix) const;
    const std::u16string* FindPrefix(std::u16string_view uri) const;

    /// Does nothing when that binding is in force already.
    void Declare(std::u16string_view prefix, std::u16string_view uri);
    /// Writes this scope's own bindings as attributes.
    void WriteDeclarations(hlvBCStream& stream) const;

private:
    std::map<std::u16string, std::u16string, std::less<>> m_prefixOfUri;
    const hlvCNamespaceScope* m_parent;
};

}  // namespace kest::tracklane
