#pragma once

#include <deque>

#include "gpxexchange/xml/namespace_scope.h"

namespace kest::tracklane {

struct OpenElement {
    /// As it stands in the tag, with its prefix.
    std::u16string name;
    hlvCNamespaceScope scope;
    bool hasChildren = false;
};

/// The elements that are open, innermost last. A deque, because each scope points at the one
/// before.
using ElementStack = std::deque<OpenElement>;

inline OpenElement& PushElement(ElementStack& stack, std::u16string name) {
    const hlvCNamespaceScope* parent = stack.empty() ? nullptr : &stack.back().scope;
    return stack.emplace_back(std::move(name), hlvCNamespaceScope(parent));
}

}  // namespace kest::tracklane
