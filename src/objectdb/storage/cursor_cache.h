#pragma once

#include <vector>

#include "objectdb/base/object.h"
#include "platform/base/ce_types.h"

namespace kest::orbisdb {

/// Owns one Storebridge handle.
class hlvCOdbHandle : public hlvCOdbObject {
public:
    explicit hlvCOdbHandle(CeHandle handle) : m_handle(handle) {}
    ~hlvCOdbHandle() override;

    CeHandle Get() const { return m_handle; }
    /// A cursor is not free while a rowset depends on its position.
    bool IsFree() const { return m_free; }
    void SetFree(bool free) { m_free = free; }

private:
    CeHandle m_handle;
    bool m_free = true;
};
using hlvCOdbHandlePtr = hlvCOdbObjectPtr<hlvCOdbHandle>;

/// Keeps one open cursor for each table and sort order, since opening one may cross the link.
class hlvCEdbCursorCache {
public:
    /// Null when there is none. `sortId` is an index id, or 0 for the table's own order.
    hlvCOdbHandle* Find(int32_t tableId, int32_t sortId) const;
    /// Beyond the limit the cursor that was added first goes, however much it is used.
    void Add(int32_t tableId, int32_t sortId, hlvCOdbHandle* cursor);
    void SetLimit(size_t limit) { m_limit = limit; }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        int32_t tableId;
        int32_t sortId;
        hlvCOdbHandlePtr cursor;
    };

    std::vector<Entry> m_entries;
    size_t m_limit = SIZE_MAX;
};

}  // namespace kest::orbisdb
