/*
 * Reads one record into memory and remembers where that memory came from, so that it is released
 * the right way. Read fills the caller's buffer or a heap block, and the storage may answer with a
 * block of its own instead. The destructor and MoveInto both go by m_owner.
 */
#include "objectdb/storage/record_block.h"

#include <cstdlib>
#include <utility>

#include "objectdb/storage/storage_error.h"
#include "platform/base/last_error.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

RecordBlock::~RecordBlock() {
    if (m_owner == Owner::Heap) std::free(m_data);
    if (m_owner == Owner::Storage) storebridge::UdaFreeRecordMemory(m_data);
}

Status RecordBlock::Read(CeHandle cursor, std::span<const CEPROPID> ids,
                         std::span<uint8_t> buffer) {
    auto size = static_cast<uint32_t>(buffer.size());
    const auto read = [&] {
        m_count = static_cast<uint16_t>(ids.size());
        m_oid = storebridge::UdaReadRecord(cursor, 0, &m_count, ids.empty() ? nullptr : ids.data(),
                                           &m_data, &size, nullptr);
    };

    if (!buffer.empty()) {
        m_data = buffer.data();
        read();
    } else {
        // Most records fit a block of the usual size, so that asking for the size first, which
        // is a round trip to a handheld, is needed only for the others.
        ORBISDB_RETURN_IF_FAILED(Allocate(size = kUsualSize));
        uint8_t* const given = m_data;
        read();
        // A changed pointer means that the storage supplied its own block. Ours is then freed
        // here, and the new one must go back through UdaFreeRecordMemory.
        if (m_data != given) {
            std::free(given);
            m_owner = Owner::Storage;
        } else if (size > kUsualSize) {
            // The call has replaced the size offered with the size needed: if 3000 comes back for
            // 1024, the record is read again into 3000 bytes.
            ORBISDB_RETURN_IF_FAILED(Allocate(size));
            read();
        }
    }

    if (m_oid == 0) return StatusFromFailedSeek();
    // Values() spans m_count entries, so a smaller block would be read past its end.
    return m_count * sizeof(CEPROPVAL) <= size ? kOk : kErrBindFailed;
}

Status RecordBlock::Allocate(uint32_t size) {
    if (m_owner == Owner::Heap) std::free(std::exchange(m_data, nullptr));
    m_data = static_cast<uint8_t*>(std::malloc(size));
    m_owner = m_data ? Owner::Heap : Owner::Caller;
    return m_data ? kOk : -static_cast<Status>(kErrorNotEnoughMemory);
}

void RecordBlock::MoveInto(hlvCFieldArray& fields) {
    // Ownership is given up first, so that the destructor does not free what `fields` takes over.
    const Owner owner = std::exchange(m_owner, Owner::Caller);
    if (owner == Owner::Caller) {
        fields.CreateFromArray(Values());
    } else {
        fields.AttachArray(reinterpret_cast<CEPROPVAL*>(m_data), m_count, owner == Owner::Storage);
    }
}

}  // namespace kest::orbisdb
