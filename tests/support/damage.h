#pragma once

#include <functional>

#include "platform/base/types.h"

namespace kest::test {

/// Gets a copy in a block of exactly its size, so that the sanitizer sees a read past the end.
using DamageCheck = std::function<void(const Bytes& damaged)>;

// Each of these calls `check` with up to `count` damaged copies of `good`, the same ones on every
// run, and favours the start of the input, where the headers are. A failed expectation names the
// damage and ends the series.

/// `good` cut short, from nothing to all but the last byte.
void ForEachTruncation(ByteSpan good, const DamageCheck& check, size_t count = 150);

/// `good` with a few bytes changed, or with a run of them set to an extreme value.
void ForEachCorruption(ByteSpan good, const DamageCheck& check, size_t count = 300);

/// Both kinds.
void ForEachDamage(ByteSpan good, const DamageCheck& check, size_t count = 450);

}  // namespace kest::test
