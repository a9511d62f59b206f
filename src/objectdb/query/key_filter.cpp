/*
 * Tests one record against a fixed list of keys, value by value, and rejects it at the first value
 * that differs.
 */
#include "objectdb/query/key_filter.h"

#include "objectdb/records/record.h"

namespace kest::orbisdb {

Status hlvCOdbKeyFilter::Filter(hlvCOdbRecord* record) {
    // Checked first, so that GetFieldAt(i) below stays within the fields of the index.
    if (m_keys->GetCount() != (m_index ? m_index->GetFieldCount() : 1)) return kErrIndexKeyCount;
    const Variant oid(record->GetOID());
    for (int32_t i = 0; i < m_keys->GetCount(); ++i) {
        const Variant* value = m_index ? record->GetField(m_index->GetFieldAt(i)) : &oid;
        if (!value) return kErrInternal;
        if (value->Compare(m_keys->Values()[i]) != cmpEqual) return kFilterReject;
    }
    return kOk;
}

}  // namespace kest::orbisdb
