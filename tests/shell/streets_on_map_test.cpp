/*
 * Starts the whole application, hovers over the midpoint of a sample highway at levels 4 and 5 and
 * expects the highway's name in the status bar. It then turns street overlays off and expects that
 * the same point yields no name.
 */
#include <gmock/gmock.h>

#include "prefs/kest_prefs.h"
#include "sampledata/world/roads.h"
#include "shell/frame/command_ids.h"
#include "support/application/application_fixture.h"
#include "views/canvas/street_layer.h"
#include "views/kest_view.h"

namespace kest {
namespace {

using StreetsOnMapTest = test::ApplicationTest;

TEST_F(StreetsOnMapTest,
       TheSampleHighwayIsNamedUnderTheMouseAtBothDetailedLevelsUntilStreetsGoOff) {
    const auto isNearCentre = [](sample::Spot spot) { return sample::ToPlane(spot).Length() < 11; };
    const auto highway = std::ranges::find_if(sample::Roads(), [&](const sample::Road& road) {
        return road.kind == sample::RoadKind::Highway &&
               isNearCentre(road.line[road.line.size() / 2]);
    });
    ASSERT_NE(highway, sample::Roads().end());
    const sample::Spot spot = highway->line[highway->line.size() / 2];

    const CGeoPoint point = CGeoPoint::FromDegrees(spot.longitude, spot.latitude);
    ASSERT_TRUE(Start());
    for (const int level : {4, 5}) {
        GoTo(spot.longitude, spot.latitude, level);
        // The pixel is worked out after GoTo, because the same ground point lands elsewhere once
        // the level changes.
        MoveMouse(Map().GetCanvas().GeoToClient(point));
        EXPECT_EQ(StatusText().toStdString(), highway->name) << level;
    }

    Run(kIdStreetOverlays);
    CStreetLayer* streets = Map().GetCanvas().GetStreets();
    EXPECT_TRUE(!streets || streets->GetStreetNameAt(point).isEmpty()) << "the tiles are kept";
}

}  // namespace
}  // namespace kest
