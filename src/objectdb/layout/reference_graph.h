#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "objectdb/base/entity_tree.h"
#include "objectdb/layout/table_layout.h"

namespace kest::orbisdb {

/// Chains of reference ids below a root whose value is 0.
class hlvCDbRefIDTree : public hlvCEntityTreeT<int32_t> {};
using hlvCDbRefIDTreePtr = hlvCOdbObjectPtr<hlvCDbRefIDTree>;
using hlvCDbRefIDNodePtr = hlvCOdbObjectPtr<hlvCDbRefIDTree::Node>;

/// Option of a path search: do not pass through tables with kTableShared.
constexpr int32_t kAvoidSharedTables = 0x2;

/// A table, and the reference that leads to it (null at the start of a path).
struct hlvCRefGraphNode {
    const hlvCDbTableLayout* table;
    const hlvCDbRefLayout* reference;
};

/// The tables of a layout, joined in both directions by their references.
class hlvCRefGraph {
public:
    struct Search {
        const hlvCDbTableLayout* from;
        const hlvCDbTableLayout* to;
        int32_t options;
        /// Tables that are never entered; may be null.
        const hlvCOdbObjectTypes* excluded;
    };

    /// Searches try references in the order in which they were added. Self references and those
    /// of the Letterhop table are left out.
    void Add(const hlvCDbRefLayout* reference);
    void Clear() { m_neighbours.clear(); }

    /// The reference ids of paths that visit no table twice, shortest first. A path that gets next
    /// to the target ends through the first reference there and is not continued elsewhere. Root is
    /// left only towards the object types of the reference by which it was entered. From a table to
    /// itself there is the one empty path.
    std::vector<std::vector<int32_t>> FindPaths(const Search& search) const;

private:
    /// The neighbours of `node` that the search may enter.
    std::vector<hlvCRefGraphNode> Steps(const hlvCRefGraphNode& node, const Search& search) const;

    std::multimap<int32_t, hlvCRefGraphNode> m_neighbours;
};

}  // namespace kest::orbisdb
