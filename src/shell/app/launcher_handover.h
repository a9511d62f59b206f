#pragma once

#include <vector>

#include "platform/base/types.h"

namespace kest {

/// The program's dealings with its launcher at start-up, in the order of the functions below.
class CLauncherHandover {
public:
    /// Looks whether a launcher is running, and which launcher programs `folder` holds.
    explicit CLauncherHandover(const Path& folder);

    /// Only a launcher installs updates, so a program started without one offers to. True when
    /// the launcher has been started for that, and this program must close.
    bool OfferPendingUpdate() const;
    /// Removes the launcher's splash. If it has given up waiting, the start was slow, and the user
    /// is offered to turn off the update check.
    void CloseLauncher() const;
    /// A launcher cannot replace itself, so an update leaves its successor in the data folder.
    void ReplaceLaunchers() const;

private:
    std::vector<Path> m_programs;
    bool m_wasRunning;
};

}  // namespace kest
