#pragma once

#include <map>
#include <set>

#include "gps/halvoren/halvoren_upload.h"
#include "platform/base/ascii.h"
#include "platform/base/safe_file.h"

namespace kest {

class CTrafficLog;

/// An upload into a file on a Roventa's drive. The file changes all at once or, after a warning,
/// not at all.
class CStorageUpload final : public CHalvorenUpload {
public:
    /// With `uniqueNames`, a waypoint whose name the file has is renamed "NAME-1", also in the
    /// document.
    CStorageUpload(const Path& file, bool uniqueNames, CTrafficLog& log, bool nad83);

    /// Comes first. With `add`, what the file holds stays.
    bool Open(bool add);

private:
    using NameSet = std::set<std::string, LessNoCase>;

    bool WriteLine(std::string_view body) override;
    bool Finish() override;
    std::string NameWaypoint(CKestWaypoint& waypoint) override;
    std::string NameRoute(const CKestGpsRoute& route, int place) override;

    void KeepContents(std::string_view text);
    void RenameWaypoints();

    const Path m_path;
    const bool m_uniqueNames;
    CTrafficLog& m_log;
    std::optional<SafeFile> m_file;
    NameSet m_waypointNames;
    NameSet m_routeNames;
    /// The name of each waypoint written so far, with `uniqueNames`.
    std::map<CKestWaypoint*, std::string> m_written;
};

}  // namespace kest
