#pragma once

#include <QString>
#include <mutex>
#include <string>

namespace kest {

/// The lines of "KestNetworkLog.txt", collected in memory. Any thread may add to it. Never give it
/// a form or an answer: they hold passwords and session keys.
class CNetworkLog {
public:
    static constexpr char kFileName[] = "KestNetworkLog.txt";
    /// The log's place, in the user's state folder.
    static QString FilePath();

    /// Adds `text` as one line, after the local date and time.
    void Log(QString text);
    /// Appends the lines to the file. Nobody is told of a failure.
    void Flush();

private:
    std::mutex m_mutex;
    std::string m_lines;
};

}  // namespace kest
