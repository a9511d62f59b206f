#pragma once

#include <cstdint>

namespace kest::orbisdb {

/// The versions of the layout file, each named after what it adds (docs/formats/layout.md).
enum LayoutVersion : int16_t {
    kLayoutUnmarked = 10,
    kLayoutWithObjectTypes = 11,
    kLayoutWithTableFlags = 12,
    kLayoutWithLists = 13,
    kLayoutWithDefaults = 14,
    kLayoutWithRecordLimits = 15,
    kLayoutWithName = 16,
    kLayoutWithProviders = 17,
};

}  // namespace kest::orbisdb
