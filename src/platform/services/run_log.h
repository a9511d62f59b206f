#pragma once

// What the map program leaves behind for finding out why it failed. Qt's messages of every run go
// to "kest.log" in the user's state folder, or to "kest-2.log" and so on when another run of the
// same user holds that one. A fatal signal adds itself and the command that was running, and
// renames the log to "crash.log", which the next start takes and tells the user of.

#include <QString>

#include "platform/base/types.h"

namespace kest {

/// One for the program's run, made first in main(). It installs the message handler and the
/// handlers of the fatal signals, and removes them again when it goes.
class RunLog {
public:
    RunLog();
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    /// The command being run, for the report of a crash. Only the UI thread calls it.
    static void NoteCommand(const QString& text);

    /// The log of an earlier run that crashed, moved to "last-crash.log" so that it is reported
    /// once; empty when there is none.
    static Path TakeCrashLog();

    /// The log of this run; "kest.log" while none is open.
    static Path LogPath();
    static Path CrashPath();

    /// Whether another KEST! of this user was running when this run's log was opened, so that
    /// this one writes a log of its own. A log left by a run that has ended does not count.
    static bool AnotherRuns();
};

}  // namespace kest
