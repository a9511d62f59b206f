#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gps/halvoren/halvoren_upload.h"
#include "platform/base/ascii.h"
#include "platform/base/safe_file.h"

namespace kest {

class CTrafficLog;

/// An upload into a file on a Roventa's drive. The file changes all at once or, after a warning,
/// not at all. Waypoints get names of their own, against each other and against those that the
/// file keeps; a waypoint given a name of its own so is renamed in the document too, while one
/// whose name was only cut keeps its name. What the file keeps by name and place is not added
/// again, and keeps its name in the document; where the map's details differ, the file's line of
/// that name gives way to the map's, in its place. The file's other lines stay as they are.
class CStorageUpload final : public CHalvorenUpload {
public:
    CStorageUpload(const Path& file, CTrafficLog& log, bool nad83);

    /// Comes first. With `add`, what the file holds stays.
    bool Open(bool add);
    /// In place of Open: the routes that the file holds, without a word when it cannot be read,
    /// which Open then tells.
    HeldRoutePlaces ReadRoutePlaces();

private:
    bool WriteLine(std::string_view body) override;
    bool Finish() override;
    std::string NameRoute(const CKestGpsRoute& route, int place) override;

    void KeepContents(std::string_view text);
    /// The file's lines, then what the upload adds, with each waypoint that went again for other
    /// details in the place of the line that it had.
    std::vector<std::string> ArrangeLines();
    void RenameWaypoints();

    const Path m_path;
    CTrafficLog& m_log;
    std::optional<SafeFile> m_file;
    const bool m_nad83;
    /// A Roventa keeps Summit beside SUMMIT, as the names in its files are told apart.
    CReceiverNames::Holdings m_keptWaypoints{NameOrder{.caseMatters = true}};
    /// Each line of the file that the upload keeps, with its line end; what it adds follows.
    std::vector<std::string> m_keptLines;
    std::vector<std::string> m_addedLines;
    /// Where the line of each waypoint of m_keptWaypoints stands among them.
    std::map<std::string, size_t, NameOrder> m_keptWaypointLines{m_keptWaypoints.key_comp()};
    CReceiverNames::NameSet m_routeNames;
    HeldRoutePoints m_heldRoutes;
    std::optional<CReceiverNames> m_names;
};

}  // namespace kest
