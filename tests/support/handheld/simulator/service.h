#pragma once

#include <algorithm>
#include <map>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/last_error.h"

namespace kest::test::handheld {

/// Each call of a service reads its request from `in` and writes its reply to `out`.
template <class Service>
using CallTable = std::map<uint8_t, void (Service::*)(ByteReader& in, ByteWriter& out)>;

template <class Service>
bool Dispatch(Service& service, const CallTable<Service>& calls, uint8_t call, ByteReader& in,
              ByteWriter& out) {
    if (!calls.contains(call)) return false;
    SetLastError(kErrorSuccess);
    (service.*calls.at(call))(in, out);
    return true;
}

/// A size that the PC announces, cut down to one that is still too large for a reply.
inline uint32_t ReadCapacity(ByteReader& in) { return std::min<uint32_t>(in.ReadU32(), 1 << 17); }

inline void WriteError(ByteWriter& out) { out.WriteU32(GetLastError()); }

/// The result word and the last error.
inline void WriteOutcome(ByteWriter& out, uint32_t result) {
    out.WriteU32(result);
    WriteError(out);
}

}  // namespace kest::test::handheld
