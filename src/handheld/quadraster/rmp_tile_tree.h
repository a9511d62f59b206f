#pragma once

#include <array>
#include <cstdint>
#include <deque>

namespace kest {
class ByteWriter;
}

namespace kest::quadraster {

/// Where the tile of a column and row is stored.
struct RmpTileKey {
    int32_t column = 0;
    int32_t row = 0;
    uint32_t dataFile = 0;
    uint32_t offset = 0;
};

/// The B-tree of a layer's index, ordered by column and then row. The handheld searches it as
/// stored, so its node size and its way of splitting are part of the format.
class RmpTileTree {
public:
    bool Contains(int32_t column, int32_t row) const;
    /// The key must not be in the tree yet.
    void Insert(const RmpTileKey& key);
    uint32_t Size() const { return m_root ? At(m_root).subtreeSize : 0; }

    /// Appends the index area: its record, the nodes, and two spare ones.
    void Write(ByteWriter& out) const;

private:
    static constexpr int kMaxKeys = 99;
    static constexpr int kMiddle = kMaxKeys / 2;
    static constexpr uint32_t kNodeSize = 8 + 16 * kMaxKeys + 4 * (kMaxKeys + 1);
    static constexpr uint32_t kFirstNode = 3932;

    /// A node's place in the index area; 0 stands for none.
    using Offset = uint32_t;

    struct Node {
        uint32_t subtreeSize = 0;
        int keyCount = 0;
        bool isLeaf = true;
        std::array<RmpTileKey, kMaxKeys> keys;
        std::array<Offset, kMaxKeys + 1> children = {};

        /// How many of the keys come before `key`.
        int Rank(const RmpTileKey& key) const;
        /// With the child that follows the key.
        void InsertAt(int position, const RmpTileKey& key, Offset child);
    };

    Node& At(Offset offset) { return m_nodes[(offset - kFirstNode) / kNodeSize]; }
    const Node& At(Offset offset) const { return m_nodes[(offset - kFirstNode) / kNodeSize]; }
    Offset NewNode();
    void GrowRoot();
    void SplitChild(Node& parent, int position);

    std::deque<Node> m_nodes;  ///< A deque, so that references survive a new node.
    Offset m_root = 0;
};

}  // namespace kest::quadraster
