#pragma once

#include <vector>

#include "objectdb/base/object.h"

namespace kest::orbisdb {

/// A tree node that holds its children in order. The link to the parent is not counted, so a tree
/// goes away with its root, and a node that is held from outside survives it without a parent.
class hlvBCASTNode : public hlvCOdbObject {
public:
    ~hlvBCASTNode() override;

    /// Appends `child` and returns its index; -1 for null.
    int32_t AddChild(hlvBCASTNode* child);
    bool GetChild(int32_t index, hlvBCASTNode** child) const;
    int32_t GetChildCount() const { return static_cast<int32_t>(m_children.size()); }
    const std::vector<hlvCOdbObjectPtr<hlvBCASTNode>>& Children() const { return m_children; }

    bool GetParent(hlvBCASTNode** parent) const;

    /// Unlinks every node of the subtree from every other.
    void DestroyTree();
    /// True when no node below this one is held from outside the tree.
    bool IsTreePrivate() const;

private:
    void SetParent(hlvBCASTNode* parent) { m_parent = parent; }

    std::vector<hlvCOdbObjectPtr<hlvBCASTNode>> m_children;
    hlvBCASTNode* m_parent = nullptr;
};
using hlvBCASTNodePtr = hlvCOdbObjectPtr<hlvBCASTNode>;

}  // namespace kest::orbisdb
