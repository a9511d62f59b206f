/*
 * Collects log lines in memory under a mutex and appends them to a file when asked, so that adding
 * a line never touches the disk.
 */
#include "online/network_log.h"

#include <fcntl.h>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/folders.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"
#include "platform/services/qt_text.h"

namespace kest {

void CNetworkLog::Log(QString text) {
    const CalendarTime now = LocalCalendarFromUnix(UnixTimeNow());
    const std::string stamp = StringPrintf("[%04d-%02d-%02d %02d:%02d:%02d] ", now.year, now.month,
                                           now.day, now.hour, now.minute, now.second);
    // Line breaks inside the text become spaces, so one call makes one line.
    text.replace('\r', ' ').replace('\n', ' ');
    const std::scoped_lock lock(m_mutex);
    m_lines += stamp + ToCp1252(text) + "\r\n";
}

QString CNetworkLog::FilePath() { return FromPath(UserStateFolder() / kFileName); }

void CNetworkLog::Flush() {
    const UniqueFd file(::open(UserFile(UserStateFolder(), kFileName).c_str(),
                               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    const std::scoped_lock lock(m_mutex);
    // The lines go only after a complete write; if opening or writing fails, they stay for the
    // next flush.
    if (file && WriteAll(file.Get(), AsBytes(m_lines))) m_lines.clear();
}

}  // namespace kest
