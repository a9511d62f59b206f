#include "objectdb/records/record_links.h"

#include <algorithm>
#include <utility>

#include "objectdb/records/record.h"
#include "platform/base/scope_guard.h"

namespace kest::orbisdb {
namespace {

/// Releasing a record releases its owners, and so on along a list of any length. Whatever a
/// release sets free is therefore queued for the outermost call instead of deepening the stack.
void ReleaseWithoutRecursion(RecordList records) {
    thread_local RecordList* pending = nullptr;
    if (pending) {
        std::ranges::move(records, std::back_inserter(*pending));
        return;
    }

    const ScopedValue outermost(pending, &records);
    while (!records.empty()) {
        const hlvCOdbRecordPtr last = std::move(records.back());
        records.pop_back();
    }
}

}  // namespace

RecordLinks::RecordLinks() = default;

RecordLinks::~RecordLinks() { Clear(); }

bool RecordLinks::IsEmpty() const {
    return m_owners.empty() && m_formerOwners.empty() && m_childLists.empty();
}

void RecordLinks::Clear() {
    if (IsEmpty()) return;
    RecordList released = std::exchange(m_formerOwners, {});
    for (Owner& owner : m_owners) released.push_back(std::move(owner.record));
    for (const Children& children : m_childLists) {
        released.insert(released.end(), children.slots->begin(), children.slots->end());
    }
    m_owners.clear();
    m_childLists.clear();
    ReleaseWithoutRecursion(std::move(released));
}

hlvCOdbRecord* RecordLinks::FindOwner(int32_t referenceId) const {
    const auto found = std::ranges::find(m_owners, referenceId, &Owner::referenceId);
    return found == m_owners.end() ? nullptr : found->record.Get();
}

std::shared_ptr<RecordList> RecordLinks::FindChildren(int32_t referenceId) const {
    const auto found = std::ranges::find(m_childLists, referenceId, &Children::referenceId);
    return found == m_childLists.end() ? nullptr : found->slots;
}

hlvCOdbRecord* RecordLinks::FirstChild(int32_t referenceId) const {
    if (const auto children = FindChildren(referenceId)) {
        for (hlvCOdbRecord* child : *children) {
            if (child) return child;
        }
    }
    return nullptr;
}

void RecordLinks::Unlink(hlvCOdbRecord& child, int32_t referenceId) {
    std::vector<Owner>& owners = child.m_links.m_owners;
    const auto link = std::ranges::find(owners, referenceId, &Owner::referenceId);
    if (link == owners.end()) return;

    // The owner's slot may be the last reference to the child.
    const hlvCOdbRecordPtr keepAlive(&child);
    const auto siblings = link->record->m_links.FindChildren(referenceId);
    if (siblings && link->slot < siblings->size() && (*siblings)[link->slot] == &child) {
        (*siblings)[link->slot].Release();
    }
    child.m_links.m_formerOwners.push_back(std::move(link->record));
    owners.erase(link);
}

void RecordLinks::Link(hlvCOdbRecord& child, int32_t referenceId, hlvCOdbRecord& owner) {
    Remember(child, referenceId, owner);
    auto siblings = owner.m_links.FindChildren(referenceId);
    if (!siblings) {
        siblings = std::make_shared<RecordList>();
        owner.m_links.m_childLists.push_back({referenceId, siblings});
    }
    child.m_links.m_owners.back().slot = siblings->size();
    siblings->emplace_back(&child);
}

void RecordLinks::Remember(hlvCOdbRecord& child, int32_t referenceId, hlvCOdbRecord& owner) {
    Unlink(child, referenceId);
    child.m_links.m_owners.push_back({referenceId, &owner, kNoSlot});
}

}  // namespace kest::orbisdb
