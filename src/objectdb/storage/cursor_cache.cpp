#include "objectdb/storage/cursor_cache.h"

#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

hlvCOdbHandle::~hlvCOdbHandle() {
    if (m_handle != kInvalidCeHandle && m_handle != 0) storebridge::UdaCloseHandle(m_handle);
}

hlvCOdbHandle* hlvCEdbCursorCache::Find(int32_t tableId, int32_t sortId) const {
    for (const Entry& entry : m_entries) {
        if (entry.tableId == tableId && entry.sortId == sortId) return entry.cursor;
    }
    return nullptr;
}

void hlvCEdbCursorCache::Add(int32_t tableId, int32_t sortId, hlvCOdbHandle* cursor) {
    m_entries.push_back({tableId, sortId, cursor});
    if (m_entries.size() > m_limit) m_entries.erase(m_entries.begin());
}

}  // namespace kest::orbisdb
