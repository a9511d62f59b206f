#pragma once

#include <span>

#include "objectdb/base/status.h"
#include "objectdb/records/field_array.h"

namespace kest::orbisdb {

/// The memory into which the storage has read one record.
class RecordBlock {
public:
    RecordBlock() = default;
    RecordBlock(const RecordBlock&) = delete;
    RecordBlock& operator=(const RecordBlock&) = delete;
    ~RecordBlock();

    /// Reads the properties `ids` (none: all) of the cursor's record, once. It uses `buffer` unless
    /// that is empty, and then fails for a record that does not fit.
    Status Read(CeHandle cursor, std::span<const CEPROPID> ids, std::span<uint8_t> buffer = {});

    int32_t GetOID() const { return static_cast<int32_t>(m_oid); }
    std::span<const CEPROPVAL> Values() const {
        return {reinterpret_cast<const CEPROPVAL*>(m_data), m_count};
    }
    /// Gives the values to `fields`; they are copied only out of a caller's buffer.
    void MoveInto(hlvCFieldArray& fields);

private:
    enum class Owner { Caller, Heap, Storage };

    /// Room for the values of most records.
    static constexpr uint32_t kUsualSize = 1024;

    /// A block of our own in place of the one held.
    Status Allocate(uint32_t size);

    uint8_t* m_data = nullptr;
    Owner m_owner = Owner::Caller;
    uint16_t m_count = 0;
    CEOID m_oid = 0;
};

}  // namespace kest::orbisdb
