#pragma once

#include <vector>

#include "platform/base/ce_types.h"
#include "platform/base/types.h"

namespace kest::localstore {

/// The values that one record has. It owns none of their texts and blobs: they lie in the bytes it
/// was parsed from, or with whoever set them.
class Record {
public:
    Record() = default;
    /// `stored` must start at an even address. Fails with kErrorFileCorrupt.
    explicit Record(ByteSpan stored);

    /// The value with the field number of `id`; null when the record has none.
    const CEPROPVAL* Find(CEPROPID id) const;
    /// Replaces the value of that field, or removes it when `value` has none.
    void Set(const CEPROPVAL& value);

    Bytes Serialize() const;

private:
    std::vector<CEPROPVAL> m_values;
};

}  // namespace kest::localstore
