#include "transfer/receiver/position_log.h"

#include <string>

#include <fcntl.h>

#include <QDateTime>

#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/base/unique_fd.h"

namespace kest {

void CPositionLog::FindFile() {
    m_path = DataFile("GPS.txt");
    m_utc = !FileExists(*m_path);
    if (m_utc) m_path = DataFile("GPS_UTC.txt");
    if (!FileExists(*m_path)) m_path->clear();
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
