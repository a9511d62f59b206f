/*
 * Puts an open stream handle behind the library's stream interface; the handle lives in a member
 * object, so it lasts as long as the stream does, and all five operations act on it.
 */
#pragma once

#include "objectdb/storage/cursor_cache.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

/// A Storebridge stream, which it owns.
class hlvCEdbStream : public hlvCOdbDBStream {
public:
    explicit hlvCEdbStream(CeHandle stream) : m_stream(stream) {}

    Status Write(const void* data, uint32_t count, uint32_t* done) override;
    Status Read(void* data, uint32_t count, uint32_t* done) override;
    Status Seek(hlvSeekOrigin origin, int32_t offset, int32_t* newPosition) override;
    Status SetSize(uint32_t size) override;
    Status SaveChanges() override;

private:
    hlvCOdbHandle m_stream;
};

}  // namespace kest::orbisdb
