#pragma once

#include <memory>
#include <span>

#include "platform/base/ce_types.h"
#include "platform/base/types.h"

namespace kest::localstore {

class Cursor;
class Session;

/// A working copy of one blob of a record. Only Save() changes the record.
class BlobStream {
public:
    /// Opens the blob of the cursor's current record.
    BlobStream(Cursor& cursor, CEPROPID property, uint32_t access);

    uint32_t Read(std::span<uint8_t> target);
    /// A gap behind the former end reads as zeros.
    void Write(ByteSpan bytes);
    uint32_t Seek(int32_t distance, uint32_t origin);
    void SetSize(uint64_t size);
    void Save();

private:
    void RequireAccess(uint32_t access) const;

    std::shared_ptr<Session> m_session;
    CEOID m_table;
    CEOID m_record;
    CEPROPID m_property = 0;
    uint32_t m_access;
    Bytes m_bytes;
    size_t m_position = 0;
};

}  // namespace kest::localstore
