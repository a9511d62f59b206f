/*
 * Passes each stream call straight to the Storebridge handle and turns the outcome into a Status,
 * without buffering anything itself.
 */
#include "objectdb/storage/edb_stream.h"

#include "objectdb/storage/storage_error.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

using namespace storebridge;

Status hlvCEdbStream::Write(const void* data, uint32_t count, uint32_t* done) {
    // Callers may pass null for the count, and the storage call then gets this local to write to.
    uint32_t unwanted = 0;
    return Checked(UdaStreamWrite(m_stream.Get(), static_cast<const uint8_t*>(data), count,
                                  done ? done : &unwanted));
}

Status hlvCEdbStream::Read(void* data, uint32_t count, uint32_t* done) {
    uint32_t unwanted = 0;
    return Checked(
        UdaStreamRead(m_stream.Get(), static_cast<uint8_t*>(data), count, done ? done : &unwanted));
}

Status hlvCEdbStream::Seek(hlvSeekOrigin origin, int32_t offset, int32_t* newPosition) {
    // Any origin other than start or end counts from the current position.
    uint32_t method = kStreamSeekCurrent;
    if (origin == kSeekFromStart) method = kStreamSeekSet;
    if (origin == kSeekFromEnd) method = kStreamSeekEnd;

    uint32_t position = 0;
    if (!UdaStreamSeek(m_stream.Get(), offset, method, &position)) return StatusFromLastError();
    // Written only after a successful seek, so a failure leaves the caller's value alone.
    if (newPosition) *newPosition = static_cast<int32_t>(position);
    return kOk;
}

Status hlvCEdbStream::SetSize(uint32_t size) {
    return Checked(UdaStreamSetSize(m_stream.Get(), size));
}

Status hlvCEdbStream::SaveChanges() { return Checked(UdaStreamSaveChanges(m_stream.Get())); }

}  // namespace kest::orbisdb
