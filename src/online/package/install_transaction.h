#pragma once

#include <set>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest {

/// Puts the files of one installation in place together or not at all. Each new file is written
/// under a name of its own beside its target; Commit() keeps every old file under a second name,
/// renames the new ones into place and only then removes the old ones. When a rename fails,
/// everything done so far is put back. Without a successful Commit() the new files and the folders
/// made are removed.
///
/// Nothing here follows a symbolic link: a link that stands where a file goes is replaced, not
/// written through.
///
/// The first installation into a folder holds it, and no other can while it runs. Holding it, the
/// work files that an installation killed midway left in a folder are its own to remove, which it
/// does before it writes there; one that does not hold it leaves them.
class InstallTransaction {
public:
    explicit InstallTransaction(const Path& installFolder);
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;
    ~InstallTransaction();

    /// Creates one folder level and removes it again if the installation does not go through.
    bool MakeFolder(const Path& folder);

    /// Where the new content of `target` is to be written; it takes the target's place at Commit().
    Path NewFileFor(const Path& target);

    /// False, with the last error set and everything put back, when a rename fails.
    [[nodiscard]] bool Commit();
    /// The file whose rename failed.
    const Path& FailedTarget() const { return m_failedTarget; }

private:
    struct Replacement {
        Path target;
        Path newFile;
        Path oldFile;  ///< Where the file that was replaced waits; empty if there was none.
    };

    bool Replace(Replacement& replacement);
    void PutBack(const std::vector<Replacement>& done);

    UniqueFd m_installFolder;  ///< Holds its lock; closed when another installation has it.
    std::set<Path> m_cleared;
    std::vector<Replacement> m_files;
    std::vector<Path> m_folders;
    Path m_failedTarget;
    bool m_committed = false;
};

}  // namespace kest
