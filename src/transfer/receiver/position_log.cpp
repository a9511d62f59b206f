#include "transfer/receiver/position_log.h"

#include <string>

#include <fcntl.h>

#include <QDateTime>

#include "platform/base/file_io.h"
#include "platform/base/folders.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"

namespace kest {

// The user's own folder comes first: the data folder of a shared installation is only read, and
// there a user could not make the file. Earlier versions had it in the data folder.
void CPositionLog::FindFile() {
    m_path.emplace();
    for (const Path& folder : {UserStateFolder(), DataFolder()}) {
        for (const bool utc : {false, true}) {
            const Path path = ResolvePath(folder, utc ? "GPS_UTC.txt" : "GPS.txt");
            if (!FileExists(path)) continue;
            m_path = path;
            m_utc = utc;
            return;
        }
    }
}

bool CPositionLog::Write(CGeoPoint position, int64_t time) {
    if (!m_path) FindFile();
    if (m_path->empty()) return false;

    const auto moment = QDateTime::fromSecsSinceEpoch(time, m_utc ? Qt::UTC : Qt::LocalTime);
    const std::string line =
        StringPrintf("%.5f,%.5f,%s\r\n", position.GetLatitude(), position.GetStandardLongitude(),
                     qPrintable(moment.toString("MM/dd/yyyy,HH:mm:ss")));
    const UniqueFd file(open(m_path->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    return file && WriteAll(file.Get(), AsBytes(line));
}

}  // namespace kest
