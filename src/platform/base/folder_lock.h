#pragma once

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"

namespace kest {

/// Lets threads and programs take turns at reading and then replacing a file in a folder; a lock
/// on the file itself would be lost with the file. Creates the folder for its owner alone, for it
/// is one of the user's own. Where that or the lock is
/// impossible, the caller goes ahead alone.
class FolderLock {
public:
    explicit FolderLock(const Path& folder) {
        if (CreatePrivateFolders(folder))
            m_folder.Reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        while (m_folder && ::flock(m_folder.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    UniqueFd m_folder;
};

}  // namespace kest
