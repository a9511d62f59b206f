#pragma once

#include <span>
#include <utility>

#include "objectdb/base/ast_node.h"

namespace kest::orbisdb {

/// A node of an hlvCEntityTreeT. Its children are nodes of the same type.
template <typename T>
class hlvCEntityNodeT : public hlvBCASTNode {
public:
    explicit hlvCEntityNodeT(T value) : m_value(std::move(value)) {}

    const T& GetValue() const { return m_value; }
    hlvCEntityNodeT* ChildAt(int32_t index) const {
        return static_cast<hlvCEntityNodeT*>(Children()[index].Get());
    }

private:
    T m_value;
};

/// Paths of values merged into one tree, in which paths share their common beginnings.
template <typename T>
class hlvCEntityTreeT : public hlvCOdbObject {
public:
    using Node = hlvCEntityNodeT<T>;

    ~hlvCEntityTreeT() override { m_root->DestroyTree(); }

    /// The root, whose value is T().
    Node* GetRoot() const { return m_root; }

    void AddPath(std::span<const T> path) {
        Node* node = m_root;
        for (const T& value : path) node = FindOrAddChild(node, value);
    }

    /// `parent` (null: the root) itself when it has `value`, else its child with that value,
    /// which is appended when missing.
    Node* FindOrAddChild(Node* parent, const T& value) {
        if (!parent) parent = m_root;
        if (Node* found = FindNode(parent, value, true)) return found;
        return parent->ChildAt(parent->AddChild(MakeObject<Node>(value)));
    }

    /// Looks at `node`, then at its children only or at its whole subtree, depth first.
    static Node* FindNode(Node* node, const T& value, bool directOnly) {
        if (node->GetValue() == value) return node;
        for (int32_t i = 0; i < node->GetChildCount(); ++i) {
            Node* child = node->ChildAt(i);
            if (directOnly && child->GetValue() != value) continue;
            if (Node* found = FindNode(child, value, directOnly)) return found;
        }
        return nullptr;
    }

private:
    hlvCOdbObjectPtr<Node> m_root = MakeObject<Node>(T());
};

}  // namespace kest::orbisdb
