#pragma once

#include <string_view>

#include "platform/base/guid.h"
#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::localstore {

class SqlConnection;

/// Opens or creates the file as `mode` says and locks it against other processes. It must stay open
/// until the last connection is closed: closing any descriptor of a file drops SQLite's own locks.
UniqueFd LockVolumeFile(const Path& path, uint32_t mode);

struct VolumeHeader {
    Guid guid;
    uint32_t nextId = 0;
    Bytes salt;
    Bytes passwordHash;  ///< Empty without a password.

    bool Accepts(std::u16string_view password) const;
};

/// Reads the header. With `mayFormat` a blank file first becomes an empty volume with `password`.
VolumeHeader LoadVolumeHeader(SqlConnection& sql, bool mayFormat, std::u16string_view password);

}  // namespace kest::localstore
