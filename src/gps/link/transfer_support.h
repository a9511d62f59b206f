#pragma once

// What the transfers of all makes have in common.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geo/geo_point.h"
#include "platform/base/types.h"
#include "platform/services/input_check.h"
#include "platform/services/status.h"

namespace kest {

class CKestGpsRoute;
class CKestWaypoint;

using WaypointList = std::vector<CKestWaypoint*>;
using GpsRouteList = std::vector<CKestGpsRoute*>;

/// For the length of an operation: shows the wait cursor, and keeps timers from using the
/// document or the port while a question is open.
class [[nodiscard]] TransferScope {
    BackgroundHold m_hold;
    WaitCursor m_cursor;
};

/// The same with a status message, after which the idle message shows.
class [[nodiscard]] StatusScope {
public:
    explicit StatusScope(const QString& message) { SetStatusMessage(message); }
    ~StatusScope() { ResetStatusMessage(); }

private:
    TransferScope m_scope;
};

/// If a key or button was pressed, asks whether to go on. True when the download is to stop,
/// which WasCalledOff then tells until ResetCalledOff. For the UI thread only.
bool CheckCancel();
bool WasCalledOff();
void ResetCalledOff();
/// For a question of a transfer that the user answered by calling the transfer off.
void CallOff();

inline void AppendResult(QString* result, const QString& line) {
    if (result) *result += line;
}

// The result lines that several makes share.
QString WaypointsImportedLine(int imported, int total);
QString RoutesImportedLine(int routes, int waypoints);
QString TrackPointsImportedLine(int imported, int total);
/// A line after a count of objects, for the `held` of them that the map had already, so that it
/// gained only `added`; empty when it had none of them.
QString AddedLine(int held, int added);
/// "3 new waypoints are points of the routes.": the waypoints that the map gained only as points
/// of the routes read; empty for none.
QString RoutePointWaypointsText(int waypoints, bool oneRoute);

/// The selection of the GPS list, or all waypoints of the active document.
WaypointList ChooseWaypoints(bool selectedOnly);
/// The active GPS route if there is one, or all of the active document.
GpsRouteList ChooseRoutes(bool activeOnly);

/// The root of the first removable drive that has `file`, or an empty path.
Path FindRemovableDriveWith(std::string_view file);

/// Nothing when either value is out of range or no number.
std::optional<CGeoPoint> PointFromDegrees(double latitude, double longitude);
/// From the program's datum to the receiver's, and back.
CGeoPoint ToReceiverDatum(CGeoPoint position, bool nad83);
CGeoPoint FromReceiverDatum(CGeoPoint position, bool nad83);

std::optional<double> ElevationMetres(const CKestWaypoint& waypoint);
/// `feet` if that is a height on land, else kNoElevation.
int PlausibleElevation(int feet);

/// Asks whether to replace `held`, something that the receiver holds such as "a route 3".
bool AgreesToReplace(const QString& held);

/// A name or comment as bytes, in capitals if the receiver accepts no small letters.
std::string ToReceiverText(const QString& text);
/// A comment as bytes, as ToReceiverText gives it, but with the base letter of one that
/// Windows-1252 lacks, "Čaga" as CAGA, and without a character that has none.
std::string ToReceiverComment(const QString& text);
/// Whether a name goes in capitals to a receiver that takes no small letters, or as typed, as
/// route names and the names that a Suunto gets do.
enum class NameCase { Receiver, AsTyped };
/// A name as bytes in the characters that the receiver takes (`AcceptedChars`, with small letters
/// for the capitals that they become). A letter that it lacks goes as its base letter where that is
/// taken, "Café Élan" as CAFE ELAN, one with a stroke as the letter under it, Ł as L, and a ß or
/// Þ as ss or TH; other characters are left out, and with them a blank that would stand at an end
/// or beside another: "Ford & Bridge" as FORD BRIDGE. What the document holds may have any
/// letters; only what is sent must suit the receiver.
std::string ToReceiverName(const QString& name, NameCase letterCase = NameCase::Receiver);
/// The same as uploads made it before a character left out took its blank along, "Ford & Bridge"
/// as FORD  BRIDGE, and before a ß went as ss, a Ł as L and a Þ as TH; only to know a waypoint that
/// a receiver holds from such an upload.
std::string ToEarlierReceiverName(const QString& name, NameCase letterCase = NameCase::Receiver);
/// The first `length` bytes of such a name, without the blanks that the cut leaves at its end:
/// FORD BRIDGE in six is FORD B, and HAWKS NEST is HAWKS.
std::string CutReceiverName(std::string_view name, size_t length);
/// The text in a field of a record: up to a zero, and without the blanks that pad it.
QString FromReceiverText(std::string_view field);

}  // namespace kest
