#include "objectdb/base/ast_node.h"

#include <algorithm>

namespace kest::orbisdb {

hlvBCASTNode::~hlvBCASTNode() {
    for (hlvBCASTNode* child : m_children) {
        if (child->m_parent == this) child->SetParent(nullptr);
    }
}

int32_t hlvBCASTNode::AddChild(hlvBCASTNode* child) {
    if (!child) return -1;
    m_children.emplace_back(child);
    child->SetParent(this);
    return GetChildCount() - 1;
}

bool hlvBCASTNode::GetChild(int32_t index, hlvBCASTNode** child) const {
    *child = nullptr;
    if (index < 0 || index >= GetChildCount()) return false;
    m_children[index].CopyTo(child);
    return true;
}

bool hlvBCASTNode::GetParent(hlvBCASTNode** parent) const {
    HandOut(m_parent, parent);
    return m_parent != nullptr;
}

void hlvBCASTNode::DestroyTree() {
    for (hlvBCASTNode* child : m_children) child->DestroyTree();
    m_children.clear();
    SetParent(nullptr);
}

bool hlvBCASTNode::IsTreePrivate() const {
    return std::ranges::all_of(m_children, [](const hlvBCASTNode* child) {
        return child->GetRefCount() == 1 && child->IsTreePrivate();
    });
}

}  // namespace kest::orbisdb
