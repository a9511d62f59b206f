#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "gps/link/gps_host.h"
#include "gps/link/gps_link.h"
#include "support/document/document_fixture.h"
#include "support/gps/attached_receiver.h"
#include "support/prompts/fake_services.h"

namespace kest::test {

struct ScriptedGpsHost final : CGpsHost {
    std::vector<CKestWaypoint*> GetSelectedWaypoints() const override { return selection; }
    /// Cancels when there are no more answers.
    bool AskRouteNumber(RouteNumberForm& form) override;
    void OpenPdfFile(const Path& file) override { openedPdf = file; }

    struct RouteAnswer {
        int number;
        bool dropShortLegs = true;
    };
    std::vector<CKestWaypoint*> selection;
    std::deque<RouteAnswer> answers;
    std::vector<RouteNumberForm> asked;
    Path openedPdf;
};

/// An empty document, and a link to whatever receiver the test attaches.
class LinkTest : public DocumentTest {
protected:
    /// Whatever happened, no wait cursor or progress band is left behind.
    void TearDown() override;

    /// Makes and opens the link that the preferences ask for.
    CGpsLink& Open(bool nad83 = true);

    CKestWaypoint* AddWaypoint(const QString& name, double feetNorth = 0, int feet = kNoElevation);
    /// A route over new waypoints, which lie `spacing` feet apart.
    CKestGpsRoute* AddRoute(const QString& name, const QStringList& points, double spacing = 1000);

    QStringList WaypointNames() const;
    /// "ASCENT: TRAILHEAD CAMP LAKE" for each GPS route.
    QStringList Routes() const;
    /// The number of points of each freehand route.
    std::vector<int> Tracks() const;
    /// Empties the document and the result.
    void Clear();

    RecordingStatus status;
    ScriptedInput input;
    ScriptedGpsHost host;
    QString result;
    std::unique_ptr<CGpsLink> link;
};

std::vector<std::string> NamesOf(const ReceiverPoints& points);

/// What an upload of the waypoints of SampleReceiverData to a Halvoren or Roventa that holds them
/// says: with all five as it holds them, and with one edited since.
inline const QString kSampleHeld =
    "5 waypoints were on the GPS receiver already and were not sent again.\n";
inline const QString kSampleHeldButOne =
    "1 of 1 waypoints were uploaded to Halvoren.\n4 waypoints were on the GPS receiver already and "
    "were not sent again.\n1 waypoint was on the GPS receiver with other details and was sent "
    "again with the map's.\n";

/// Within about two metres, which is what the coarsest protocol keeps.
MATCHER_P2(IsAt, latitude, longitude, "") {
    *result_listener << arg.GetLatitude() << ", " << arg.GetLongitude();
    return std::abs(arg.GetLatitude() - latitude) < 2e-5 &&
           std::abs(arg.GetStandardLongitude() - longitude) < 2e-5;
}

}  // namespace kest::test
