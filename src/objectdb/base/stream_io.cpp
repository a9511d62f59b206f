#include "objectdb/base/stream_io.h"

#include <algorithm>

namespace kest::orbisdb {

bool ReadExactly(hlvCSeqStream& stream, void* data, uint32_t count) {
    uint32_t done = 0;
    return count == 0 || (!Failed(stream.Read(data, count, &done)) && done == count);
}

bool WriteExactly(hlvCSeqStream& stream, const void* data, uint32_t count) {
    uint32_t done = 0;
    return count == 0 || (!Failed(stream.Write(data, count, &done)) && done == count);
}

bool ReadCounted(hlvCSeqStream& stream, int64_t count, std::vector<uint8_t>& bytes) {
    constexpr int64_t kStep = int64_t{64} * 1024;
    bytes.clear();
    for (int64_t start = 0; start < count; start += kStep) {
        const auto step = static_cast<uint32_t>(std::min(kStep, count - start));
        bytes.resize(bytes.size() + step);
        if (!ReadExactly(stream, bytes.data() + start, step)) return false;
    }
    return count >= 0;
}

}  // namespace kest::orbisdb
