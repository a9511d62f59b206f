/*
 * Keeps tile keys in a B-tree whose nodes are addressed by their future file offsets, so that
 * Write() can put them out as they are. Insert() descends from the root, splits full nodes on its
 * way and ends in a leaf; Contains() finds its way by the same Rank(). Offset 0 stands for no
 * node, and a node's subtreeSize counts the keys in it and below. Insert() does not look for
 * duplicates, so its caller has to ask Contains() first.
 */
#include "handheld/quadraster/rmp_tile_tree.h"

#include <algorithm>
#include <utility>

#include "platform/base/byte_writer.h"

namespace kest::quadraster {
namespace {

constexpr RmpTileKey kEmptyKey{0, 0, 0xFFFFFFFF, 0};
constexpr int kSpareNodes = 2;

std::pair<int32_t, int32_t> OrderOf(const RmpTileKey& key) { return {key.column, key.row}; }

}  // namespace

// Gives the index of the first key not below `key`, which is also the child to descend into: among
// columns 10, 20 and 30, column 25 gives 2. The search ends at keyCount, as the slots beyond it
// hold no keys in order.
int RmpTileTree::Node::Rank(const RmpTileKey& key) const {
    const auto next =
        std::ranges::lower_bound(keys.begin(), keys.begin() + keyCount, OrderOf(key), {}, OrderOf);
    return static_cast<int>(next - keys.begin());
}

void RmpTileTree::Node::InsertAt(int position, const RmpTileKey& key, Offset child) {
    // Needs a free slot. Children move one place further than keys, because `child` goes to the
    // right of the new key and the child on its left stays.
    for (int i = keyCount++; i > position; --i) {
        keys[i] = keys[i - 1];
        children[i + 1] = children[i];
    }
    keys[position] = key;
    children[position + 1] = child;
}

bool RmpTileTree::Contains(int32_t column, int32_t row) const {
    const RmpTileKey key{column, row};
    for (Offset offset = m_root; offset != 0;) {
        const Node& node = At(offset);
        const int rank = node.Rank(key);
        if (rank < node.keyCount && OrderOf(node.keys[rank]) == OrderOf(key)) return true;
        offset = node.children[rank];
    }
    return false;
}

void RmpTileTree::Insert(const RmpTileKey& key) {
    if (m_root == 0) m_root = NewNode();
    if (At(m_root).keyCount == kMaxKeys) GrowRoot();

    // Full nodes are split on the way down, so there is always room for a key that moves up.
    Node* node = &At(m_root);
    // Rank() is asked again after a split: the key that moved up may be smaller than the new one,
    // which then belongs in the right half.
    for (; !node->isLeaf; node = &At(node->children[node->Rank(key)])) {
        ++node->subtreeSize;
        const int rank = node->Rank(key);
        if (At(node->children[rank]).keyCount == kMaxKeys) SplitChild(*node, rank);
    }
    ++node->subtreeSize;
    node->InsertAt(node->Rank(key), key, 0);
}

// Callers hold Node references across this call, so m_nodes must be a container whose
// emplace_back() does not move its elements.
RmpTileTree::Offset RmpTileTree::NewNode() {
    m_nodes.emplace_back();
    return kFirstNode + static_cast<Offset>(m_nodes.size() - 1) * kNodeSize;
}

// The tree gets taller only here, at the top, so its leaves stay at one depth.
void RmpTileTree::GrowRoot() {
    const Offset below = std::exchange(m_root, NewNode());
    Node& root = At(m_root);
    root.isLeaf = false;
    root.subtreeSize = At(below).subtreeSize;
    root.children[0] = below;
    SplitChild(root, 0);
}

// The parent must have room for one more key. If kMiddle were 2, a child with the keys a b c d e
// would keep a b, the new node would get d e, and c would move up.
void RmpTileTree::SplitChild(Node& parent, int position) {
    const Offset added = NewNode();
    Node& left = At(parent.children[position]);
    Node& right = At(added);
    right.isLeaf = left.isLeaf;
    left.keyCount = right.keyCount = kMiddle;
    right.subtreeSize = kMiddle;
    for (int i = 0; i <= kMiddle; ++i) {
        if (i < kMiddle) right.keys[i] = std::exchange(left.keys[kMiddle + 1 + i], kEmptyKey);
        right.children[i] = std::exchange(left.children[kMiddle + 1 + i], 0);
        if (!right.isLeaf) right.subtreeSize += At(right.children[i]).subtreeSize;
    }
    // Besides the right half, the left loses the key that moves up: in that leaf, 5 - (2 + 1) = 2.
    // The parent's count stays, as no key leaves its subtree.
    left.subtreeSize -= right.subtreeSize + 1;
    parent.InsertAt(position, std::exchange(left.keys[kMiddle], kEmptyKey), added);
}

void RmpTileTree::Write(ByteWriter& out) const {
    const size_t start = out.Size();
    out.WriteU32(1);  // version
    out.WriteU32(kMaxKeys);
    out.WriteU32(m_root);
    out.WriteFill(start + kFirstNode - out.Size());
    // Written in order of creation, which is what makes the offsets from NewNode() true. For the
    // same reason each node has to take exactly kNodeSize bytes.
    for (const Node& node : m_nodes) {
        out.WriteU32(node.subtreeSize);
        out.WriteU16(node.keyCount);
        out.WriteU16(node.isLeaf);
        for (const RmpTileKey& key : node.keys) {
            out.WriteI32(key.column);
            out.WriteI32(key.row);
            out.WriteU32(key.dataFile);
            out.WriteU32(key.offset);
        }
        for (const Offset child : node.children) out.WriteU32(child);
    }
    out.WriteFill(size_t{kSpareNodes} * kNodeSize);
}

}  // namespace kest::quadraster
