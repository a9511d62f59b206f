#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "transfer/ui/gps_route_number_dlg.h"
#include "transfer/ui/receiver_transfer.h"
#include "transfer_fixture.h"
#include "wizard_fixture.h"

namespace kest {
namespace {

using namespace test;

class ReceiverUploadTest : public WizardTest {
protected:
    QStringList RouteNamesOf(const ReceiverData& data) {
        QStringList names;
        for (const ReceiverRoute& route : data.routes) names << FromCp1252(route.name);
        return names;
    }
    QStringList WaypointNamesOf(const ReceiverData& data) {
        QStringList names;
        for (const ReceiverPoint& point : data.waypoints) names << FromCp1252(point.name);
        return names;
    }

    /// Two routes whose names cut to the same 19 characters, over three waypoints.
    void AddRiverAndCreek() {
        CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0), 5000);
        CKestWaypoint* bend = Doc().AddWaypoint("BEND", Place(3000), 5000);
        CKestWaypoint* falls = Doc().AddWaypoint("FALLS", Place(6000), 5000);
        for (const char* name :
             {"Ridge Walk Along The Long Creek", "Ridge Walk Along The Long River"}) {
            CKestGpsRoute* route = Doc().AddGpsRoute(name);
            for (CKestWaypoint* each : {ford, bend, falls}) route->AddWaypoint(each);
        }
    }
};

// Before, the second route asked whether to replace the first, which the receiver did not hold;
// Yes reported "2 routes were successfully uploaded" and the receiver held one of them.
TEST_F(ReceiverUploadTest, GarminRoutesThatCutToOneNameAreToldApartWithoutAQuestion) {
    AddRiverAndCreek();
    const auto upload = [&](auto&& gps) {
        gps.data = {};
        ExpectExport(kReceiverPlace);
        prompts.Expect("2 routes were successfully uploaded to Garmin.");
        Run(kIdGpsExport);
        gps.Pump();
        EXPECT_EQ(RouteNamesOf(gps.data),
                  QStringList({"Ridge Walk Along Th", "Ridge Walk Along -1"}));
    };
    upload(Attached<GarminSerialReceiver>());
    upload(Attached<GarminUsbReceiver>());
}

// Before, every upload sent everything again under new numbers: after three, the receiver held
// each waypoint three times and SUMMIT LOOKOUT TOW-1 named another tower each time; one of each
// pair kept all 26 characters where the model takes 20, and "Café Élan" went as CAF LAN.
TEST_F(ReceiverUploadTest, ARepeatedGarminUploadSendsNothingTwiceAndKeepsItsNames) {
    Attached<GarminSerialReceiver> gps;
    const ReceiverData before = gps.data;
    CKestWaypoint* south = Doc().AddWaypoint("Summit Lookout Tower South", Place(0), 5000);
    CKestWaypoint* north = Doc().AddWaypoint("Summit Lookout Tower North", Place(0, 3000), 5000);
    Doc().AddWaypoint("Café Élan", Place(3000), 5000);
    CKestGpsRoute* towers = Doc().AddGpsRoute("Towers");
    towers->AddWaypoint(south);
    towers->AddWaypoint(north);

    const QStringList expected =
        WaypointNamesOf(before) +
        QStringList{"SUMMIT LOOKOUT TOWER", "SUMMIT LOOKOUT TOW-1", "CAFE ELAN"};
    for (const char* result :
         {"3 of 3 waypoints were successfully uploaded to Garmin.\n1 waypoint went under a name "
          "of its own, which the GPS receiver needs: Summit Lookout Tower North as SUMMIT LOOKOUT "
          "TOW-1.\n1 routes were successfully uploaded to Garmin.",
          "0 of 0 waypoints were successfully uploaded to Garmin.\n3 waypoints were on the GPS "
          "receiver already and were not sent again.",
          "1 route was on the GPS receiver already and was not sent again."}) {
        ExpectExport(kReceiverPlace);
        prompts.Expect(result);
        Run(kIdGpsExport);
        EXPECT_EQ(WaypointNamesOf(gps.data), expected);
        ASSERT_EQ(gps.data.routes.size(), 3u);
        EXPECT_EQ(gps.data.routes[2].name, "Towers");
        EXPECT_NEAR(gps.data.waypoints[6].latitude, north->GetPosition().GetLatitude(), 1e-6);
    }
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints),
              "Summit Lookout Tower South Summit Lookout Tower North Café Élan");
}

// Before, a read back of an upload gave the document twins of the waypoints whose names were cut
// or made unique, on the same spots, and the waypoints that the receiver holds without a time got
// the time of the read, which also replaced the times that the document's waypoints had.
TEST_F(ReceiverUploadTest, AReadBackAddsNoTwinsAndInventsNoTimes) {
    const auto roundTrip = [&](auto&& gps) {
        Doc().DeleteContents();
        for (const char* name : {"Summit Lookout Tower South", "Summit Lookout Tower North"}) {
            Doc().AddWaypoint(name, Place(0, 1000.0 * Root().m_lstWaypoints.size()), 5000,
                              kSampleTime);
        }
        Doc().AddWaypoint("Café Élan", Place(3000), 5000);
        for (int upload = 0; upload < 2; ++upload) {
            ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
            prompts.Expect("waypoints");
            Run(kIdGpsExport);
        }
        EXPECT_EQ(gps.data.waypoints.size(), 8u);
        ExpectImport(kReceiverPlace, {Import::kIdWaypoints});
        prompts.Expect("waypoints");
        Run(kIdGpsImport);

        // A Halvoren upload puts the names of a receiver without small letters in capitals.
        EXPECT_EQ(NamesOf(Root().m_lstWaypoints).toUpper(),
                  "SUMMIT LOOKOUT TOWER SOUTH SUMMIT LOOKOUT TOWER NORTH CAFÉ ÉLAN TRAILHEAD CAMP "
                  "LAKE PASS SUMMIT");
        for (const CKestWaypoint* waypoint : Root().m_lstWaypoints) {
            EXPECT_EQ(waypoint->m_tTime,
                      waypoint->GetName().startsWith("Summit Lookout", Qt::CaseInsensitive)
                          ? kSampleTime
                          : kNoTime)
                << waypoint->GetName().toStdString();
        }
    };
    roundTrip(Attached<GarminSerialReceiver>());
    roundTrip(Attached<HalvorenReceiver>());
}

}  // namespace
}  // namespace kest
