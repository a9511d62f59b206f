#pragma once

#include <memory>
#include <vector>

#include "objectdb/base/forward.h"

namespace kest::orbisdb {

using RecordList = std::vector<hlvCOdbRecordPtr>;

/// The links in memory between one record and its owners and children. Both ends hold each other,
/// so linked records live until the links are cleared. Making or undoing a link takes constant
/// time however many children there are.
class RecordLinks {
public:
    static constexpr size_t kNoSlot = SIZE_MAX;

    struct Owner {
        int32_t referenceId;
        hlvCOdbRecordPtr record;
        /// Where the owner lists this child; kNoSlot for a stored owner that is only remembered.
        size_t slot;
    };

    struct Children {
        int32_t referenceId;
        /// In the order of binding. A child that has left leaves an empty slot.
        std::shared_ptr<RecordList> slots;
    };

    RecordLinks();
    ~RecordLinks();

    bool IsEmpty() const;
    /// Forgets every link without telling the other ends.
    void Clear();

    const std::vector<Owner>& Owners() const { return m_owners; }
    /// The owners of undone links, which a discard must still reach.
    const RecordList& FormerOwners() const { return m_formerOwners; }
    const std::vector<Children>& ChildLists() const { return m_childLists; }

    hlvCOdbRecord* FindOwner(int32_t referenceId) const;
    std::shared_ptr<RecordList> FindChildren(int32_t referenceId) const;
    hlvCOdbRecord* FirstChild(int32_t referenceId) const;

    // These three first undo the link that `child` has through the reference.

    static void Unlink(hlvCOdbRecord& child, int32_t referenceId);
    static void Link(hlvCOdbRecord& child, int32_t referenceId, hlvCOdbRecord& owner);
    /// A link that only the child knows of.
    static void Remember(hlvCOdbRecord& child, int32_t referenceId, hlvCOdbRecord& owner);

private:
    std::vector<Owner> m_owners;
    RecordList m_formerOwners;
    std::vector<Children> m_childLists;
};

}  // namespace kest::orbisdb
