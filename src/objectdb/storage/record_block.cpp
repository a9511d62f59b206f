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

    uint8_t* const given = buffer.empty() ? nullptr : buffer.data();
    m_data = given;
    read();
    if (m_data != given) {
        m_owner = Owner::Storage;
    } else if (!given && size != 0) {
        m_data = static_cast<uint8_t*>(std::malloc(size));
        if (!m_data) return -static_cast<Status>(kErrorNotEnoughMemory);
        m_owner = Owner::Heap;
        read();
    }

    if (m_oid == 0) return StatusFromFailedSeek();
    return m_count * sizeof(CEPROPVAL) <= size ? kOk : kErrBindFailed;
}

void RecordBlock::MoveInto(hlvCFieldArray& fields) {
    const Owner owner = std::exchange(m_owner, Owner::Caller);
    if (owner == Owner::Caller) {
        fields.CreateFromArray(Values());
    } else {
        fields.AttachArray(reinterpret_cast<CEPROPVAL*>(m_data), m_count, owner == Owner::Storage);
    }
}

}  // namespace kest::orbisdb
