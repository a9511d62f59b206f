#pragma once

// What the map program leaves behind for finding out why it failed. Qt's messages of every run go
// to "kest.log" in the user's state folder. A fatal signal adds itself and the command that was
// running, and renames that log to "crash.log", which the next start takes and tells the user of.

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

    static Path LogPath();
    static Path CrashPath();
};

}  // namespace kest
