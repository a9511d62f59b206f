/*
 * Keeps a database stream in memory, so that tests can feed bytes to code that reads streams or
 * collect what it writes. Writing does not move the read position.
 */
#pragma once

#include <algorithm>

#include "objectdb/base/stream.h"
#include "platform/base/types.h"

namespace kest::test {

/// A growing stream: writes append, reads start at the beginning.
class MemoryStream : public orbisdb::hlvCSeqStream {
public:
    // Reads begin with the bytes given here, and writes go behind them.
    explicit MemoryStream(Bytes bytes = {}) : m_bytes(std::move(bytes)) {}

    const Bytes& Data() const { return m_bytes; }

    orbisdb::Status Write(const void* data, uint32_t count, uint32_t* done) override {
        std::ranges::copy(AsBytes(data, count), std::back_inserter(m_bytes));
        if (done) *done = count;
        return orbisdb::kOk;
    }

    orbisdb::Status Read(void* data, uint32_t count, uint32_t* done) override {
        // Reads stop at the end: with 10 bytes, position 8 and a count of 4, two are copied. At
        // the end the status is still kOk, so `done` alone shows that nothing came.
        count = std::min<size_t>(count, m_bytes.size() - m_position);
        std::copy_n(m_bytes.data() + m_position, count, static_cast<uint8_t*>(data));
        m_position += count;
        if (done) *done = count;
        return orbisdb::kOk;
    }

private:
    Bytes m_bytes;
    size_t m_position = 0;
};

}  // namespace kest::test
