#pragma once

#include <string>

#include "platform/base/types.h"

namespace kest::test::handheld {

/// The handheld's file system: a host folder that no path leads out of, on a disk of a set size.
class Sandbox {
public:
    /// Creates the folders that a handheld comes with.
    explicit Sandbox(Path root);

    /// Empty, with the last error, for a path that leaves the folder or whose own folder is
    /// missing.
    Path Resolve(std::u16string_view devicePath) const;

    uint64_t Capacity() const { return m_capacity; }
    uint64_t FreeSpace() const;
    void SetFreeSpace(uint64_t bytes) { m_capacity = UsedSpace() + bytes; }

private:
    uint64_t UsedSpace() const;

    Path m_root;
    uint64_t m_capacity = uint64_t{1} << 30;
};

}  // namespace kest::test::handheld
