#include "objectdb/layout/reference_graph.h"

#include <algorithm>
#include <deque>

#include "objectdb/layout/system_tables.h"

namespace kest::orbisdb {
namespace {

using hlvCGraphPath = std::vector<hlvCRefGraphNode>;

bool Visits(const hlvCGraphPath& path, const hlvCDbTableLayout* table) {
    return std::ranges::find(path, table, &hlvCRefGraphNode::table) != path.end();
}

std::vector<int32_t> ReferenceIds(const hlvCGraphPath& path) {
    std::vector<int32_t> ids;
    for (const hlvCRefGraphNode& node : path) {
        if (node.reference) ids.push_back(node.reference->GetID());
    }
    return ids;
}

}  // namespace

void hlvCRefGraph::Add(const hlvCDbRefLayout* reference) {
    const hlvCDbTableLayout* parent = reference->GetParentTable();
    const hlvCDbTableLayout* child = reference->GetChildTable();
    if (reference->IsSelfReference()) return;
    if (parent->GetID() == kLetterhopTable || child->GetID() == kLetterhopTable) return;
    m_neighbours.emplace(parent->GetID(), hlvCRefGraphNode{child, reference});
    m_neighbours.emplace(child->GetID(), hlvCRefGraphNode{parent, reference});
}

std::vector<hlvCRefGraphNode> hlvCRefGraph::Steps(const hlvCRefGraphNode& node,
                                                  const Search& search) const {
    const auto mayEnter = [&](const hlvCDbTableLayout* table) {
        const bool leadsThere = node.reference && node.reference->LeadsToType(table->GetID());
        if (node.table->GetID() == kRootTable && !leadsThere) return false;
        if (search.excluded && search.excluded->HasType(table->GetID())) return false;
        const bool avoided = (search.options & kAvoidSharedTables) && table->HasFlag(kTableShared);
        return table == search.to || !avoided;
    };

    std::vector<hlvCRefGraphNode> steps;
    const auto [first, last] = m_neighbours.equal_range(node.table->GetID());
    for (auto neighbour = first; neighbour != last; ++neighbour) {
        if (mayEnter(neighbour->second.table)) steps.push_back(neighbour->second);
    }
    return steps;
}

std::vector<std::vector<int32_t>> hlvCRefGraph::FindPaths(const Search& search) const {
    std::vector<std::vector<int32_t>> found;
    std::deque<hlvCGraphPath> queue;
    queue.push_back({{search.from, nullptr}});
    for (; !queue.empty(); queue.pop_front()) {
        const hlvCGraphPath& path = queue.front();
        if (path.back().table == search.to) {
            found.push_back(ReferenceIds(path));
            continue;
        }

        std::vector<hlvCRefGraphNode> steps = Steps(path.back(), search);
        const auto direct = std::ranges::find(steps, search.to, &hlvCRefGraphNode::table);
        if (direct != steps.end()) steps = {*direct};
        for (const hlvCRefGraphNode& step : steps) {
            if (!Visits(path, step.table)) queue.emplace_back(path).push_back(step);
        }
    }
    return found;
}

}  // namespace kest::orbisdb
