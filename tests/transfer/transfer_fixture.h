#pragma once

#include "document/kest_doc.h"
#include "support/document/document_fixture.h"

namespace kest::test {

/// 2020-07-04 18:30:15 UTC.
inline constexpr int64_t kSampleTime = 1593887415;

/// CAMP, LAKE and PEAK, and the route LOOP from CAMP to PEAK and back.
inline void AddSampleObjects(CKestDoc& doc) {
    CKestWaypoint* camp =
        doc.AddWaypoint("CAMP", Place(), 8600, kSampleTime, "Café, \"open\" <24h>");
    doc.AddWaypoint("LAKE", Place(3000, -500), kNoElevation);
    CKestWaypoint* peak = doc.AddWaypoint("PEAK", Place(-1200, 7000), 13061);
    CKestGpsRoute* route = doc.AddGpsRoute("LOOP");
    for (CKestWaypoint* each : {camp, peak, camp}) route->AddWaypoint(each);
}

inline QString NamesOf(const auto& waypoints) {
    QStringList names;
    for (const CKestWaypoint* each : waypoints) names << each->GetName();
    return names.join(u' ');
}

/// Positions may be off by `tolerance` units.
inline void ExpectSampleObjects(const CKestDoc& doc, int tolerance) {
    const CKestGroup& root = doc.m_rootGroup;
    ASSERT_EQ(NamesOf(root.m_lstWaypoints), "CAMP LAKE PEAK");
    const CKestWaypoint& camp = *root.m_lstWaypoints[0];
    EXPECT_NEAR(camp.GetPosition().x, Place().x, tolerance);
    EXPECT_NEAR(camp.GetPosition().y, Place().y, tolerance);
    EXPECT_EQ(camp.GetElevationFeet(), 8600);
    EXPECT_EQ(camp.m_tTime, kSampleTime);
    EXPECT_EQ(camp.m_strComment, "Café, \"open\" <24h>");
    EXPECT_FALSE(root.m_lstWaypoints[1]->HasElevation());
    EXPECT_EQ(root.m_lstWaypoints[1]->m_tTime, 0);
    ASSERT_EQ(root.m_lstGpsRoutes.size(), 1u);
    EXPECT_EQ(root.m_lstGpsRoutes[0]->m_strName, "LOOP");
    EXPECT_EQ(NamesOf(root.m_lstGpsRoutes[0]->GetWaypoints()), "CAMP PEAK CAMP");
}

/// A GPX file with a waypoint in the region and one outside it, and a track of each fate: Near,
/// Sparse (ten points two miles apart), Half (one segment in the region and one outside), Lone (one
/// point), Far (outside) and Empty. What comes of it is kTracksOfEachFateReport.
inline std::string TracksOfEachFate() {
    const auto point = [](double latitude, double longitude) {
        return "<trkpt lat='" + std::to_string(latitude) + "' lon='" + std::to_string(longitude) +
               "'/>";
    };
    std::string sparse;
    for (int i = 0; i < 10; ++i) sparse += point(37.2 + i * 0.03, -119.2);
    const std::string slovenia = point(46.37, 14.11) + point(46.371, 14.11);
    const auto track = [](const char* name, const std::string& segments) {
        return std::string("<trk><name>") + name + "</name>" + segments + "</trk>";
    };
    return "<gpx><wpt lat='37.5' lon='-119.5'><name>Camp</name></wpt>"
           "<wpt lat='46.37' lon='14.11'><name>Bled</name></wpt>" +
           track("Near", "<trkseg>" + point(37.1, -119) + point(37.101, -119) + "</trkseg>") +
           track("Sparse", "<trkseg>" + sparse + "</trkseg>") +
           track("Half", "<trkseg>" + point(37.3, -119) + point(37.301, -119) +
                             "</trkseg><trkseg>" + slovenia + "</trkseg>") +
           track("Lone", "<trkseg>" + point(37.4, -119) + "</trkseg>") +
           track("Far", "<trkseg>" + slovenia + "</trkseg>") + track("Empty", "<trkseg/>") +
           "</gpx>";
}

inline const QString kTracksOfEachFateReport =
    "Imported 1 waypoint and 3 tracks. 4 new waypoints mark where the tracks and their parts "
    "begin.\n\n"
    "1 waypoint lies outside the map region and is only in the GPS list.\n"
    "1 track lies outside the map region; a waypoint marks its start.\n"
    "1 track is drawn only in part: the rest lies outside the map region.\n"
    "1 track has only one point, which is now a waypoint.\n"
    "1 track has no points.";

}  // namespace kest::test
