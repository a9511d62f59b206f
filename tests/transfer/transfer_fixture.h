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

}  // namespace kest::test
