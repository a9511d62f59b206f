#include <filesystem>
#include <functional>
#include <map>
#include <ranges>

#include <gmock/gmock.h>

#include "document/styles/kest_style_table.h"
#include "document/styles/kest_symbol_style.h"
#include "geo/distance.h"
#include "gps/ui/halvoren_usb_dialogs.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/build_tree.h"
#include "transfer/gpx/gpx_reader.h"
#include "transfer/ui/eagle_first_number_dlg.h"
#include "transfer/ui/gps_route_number_dlg.h"
#include "transfer/ui/receiver_transfer.h"
#include "transfer_fixture.h"
#include "upload_makes.h"
#include "wizard_fixture.h"

namespace kest {
namespace {

using namespace test;
using testing::HasSubstr;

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

    /// WP1, WP2 and so on to WP`count`, 900 feet apart.
    WaypointList AddNumberedWaypoints(int count) {
        WaypointList added;
        for (int i = 0; i < count; ++i) {
            added.push_back(Doc().AddWaypoint(QString("WP%1").arg(i + 1), Place(900.0 * i), 5000));
        }
        return added;
    }
    /// A route of each name, from the waypoint at its index to the next.
    void AddLegs(const WaypointList& waypoints,
                 std::initializer_list<std::pair<const char*, size_t>> legs) {
        for (const auto& [name, from] : legs) {
            CKestGpsRoute* route = Doc().AddGpsRoute(name);
            route->AddWaypoint(waypoints[from]);
            route->AddWaypoint(waypoints[from + 1]);
        }
    }

    /// Three routes over Korita and Vrh, for a receiver with room for two.
    void AddThreeRoutesOverTwoWaypoints() {
        Prefs().GPSSettings.Model = -1;
        Prefs().GPSSettings.MaxRoutes = 2;
        CKestWaypoint* korita = Doc().AddWaypoint("Korita", Place(0), 5000);
        CKestWaypoint* vrh = Doc().AddWaypoint("Vrh", Place(3000), 5000);
        for (const char* name : {"Korita Loop", "Zbevnica Ridge", "Mojstrovka Climb"}) {
            CKestGpsRoute* route = Doc().AddGpsRoute(name);
            route->AddWaypoint(korita);
            route->AddWaypoint(vrh);
        }
    }

    /// That the Eagle's first-number dialog comes, proposes `proposed`, and is taken as it stands.
    void ExpectFirstNumberTaken(const QString& proposed) {
        prompts.ExpectDialog(Drive([proposed](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(CEagleFirstNumberDlg::kIdNumber), proposed);
            dialog.Ok();
        }));
    }

    /// Chooses a Roventa holding `data` as the receiver.
    void UseRoventaDrive(const ReceiverData& data = SampleReceiverData()) {
        MakeRoventaDrive(work.Root(), data);
        UseDrive("Halvoren");
    }

    /// Reads the receiver into a map that has a CAMP of its own elsewhere, and gives the
    /// receiver's CAMP the name that the clash question suggests.
    void ReadCampUnderTheSuggestedName(const ImportKinds& kinds) {
        Doc().AddWaypoint("CAMP", Place(20000), 5000);
        ExpectSuggestedName();
        ImportFromReceiver(kinds, true);
        ASSERT_EQ(NamesOf(Root().m_lstWaypoints), "CAMP TRAILHEAD 001 LAKE PASS SUMMIT");
    }

    /// Reads the receiver into a map with a hand-made Camp on the spot of the receiver's CAMP and
    /// with its 1850 metres, so that the receiver's ASCENT comes in through Camp. The result says
    /// `said`.
    void ReadThroughCamp(const QString& said) {
        const ReceiverPoint camp = SampleReceiverData().waypoints[1];
        Doc().DeleteContents();
        Doc()
            .AddWaypoint("Camp", CGeoPoint::FromDegrees(camp.longitude, camp.latitude), 0)
            ->m_nElevation = 185'000;
        ExpectImport(kReceiverPlace);
        prompts.Expect(said);
        Run(kIdGpsImport);
        ASSERT_EQ(NamesOf(Root().m_lstWaypoints), "Camp TRAILHEAD LAKE PASS SUMMIT");
        ASSERT_EQ(Root().m_lstGpsRoutes.size(), 2u);
        ASSERT_EQ(NamesOf(Root().m_lstGpsRoutes[0]->GetWaypoints()), "TRAILHEAD Camp LAKE");
    }
    /// A name with no character that the receiver takes goes as a number, the same at every
    /// upload, and a read back knows that number as the map's waypoint. `firstNumber` answers what
    /// `gps` asks before each upload.
    void ExpectNumbersComeBackAsThemselves(SimulatedReceiver& gps,
                                           const std::function<void()>& firstNumber = {}) {
        Doc().AddWaypoint("ББ", Place(0), 5000);
        Doc().AddWaypoint("ВЕРШИНА", Place(1500), 5000);
        Doc().AddWaypoint("FORD", Place(3000), 5000);
        const size_t own = gps.data.waypoints.size();
        for (int upload = 0; upload < 2; ++upload) {
            if (firstNumber) firstNumber();
            const QString said = ExportToReceiver(ExportScope::AllWaypoints, true).summary;
            // What the receiver holds is not sent again.
            EXPECT_THAT(said.toStdString(),
                        HasSubstr(upload == 0 ? "went under names of their own, which the GPS "
                                                "receiver needs: ББ as 001, ВЕРШИНА as 002."
                                              : "3 waypoints were on the GPS receiver already"));
            gps.Pump();
            EXPECT_EQ(WaypointNamesOf(gps.data).mid(qsizetype(own), 3),
                      QStringList({"001", "002", "FORD"}))
                << upload;
        }
        const ImportKinds waypoints{.routes = false, .tracksAsRoutes = false};
        EXPECT_THAT(ImportFromReceiver(waypoints, true).summary.toStdString(),
                    HasSubstr("3 of them were on the map already, so 5 were added."));
        EXPECT_EQ(NamesOf(Root().m_lstWaypoints),
                  "ББ ВЕРШИНА FORD TRAILHEAD CAMP LAKE PASS SUMMIT");
        EXPECT_EQ(Root().m_lstWaypoints[1]->GetPosition(), Place(1500));
    }

    /// Reads the receiver's routes whole, then with one of them deleted from the map, then again:
    /// the map holds each route once, and the reads say the lines of `said`. `dialogs` answers
    /// what the make shows first.
    void ReadRoutesThrice(const std::function<void()>& dialogs, const QStringList& said) {
        const auto readRoutes = [&](const QString& line) {
            ExpectWizard(kReceiverPlace, [](WizardDriver& wizard) {
                wizard.Next();
                wizard.Next();
                wizard.Page().Check(Import::kIdWaypoints, false);
                wizard.Page().Check(Import::kIdRoutes);
                wizard.Finish();
            });
            if (dialogs) dialogs();
            prompts.Expect(line);
            Run(kIdGpsImport);
            EXPECT_EQ(prompts.Messages().back().text, line);
        };
        const auto routeNames = [&] {
            QStringList names;
            for (const CKestGpsRoute* route : Root().m_lstGpsRoutes)
                names << route->GetDisplayName();
            return names;
        };
        Doc().DeleteContents();
        readRoutes(said[0]);
        const QStringList first = routeNames();
        ASSERT_EQ(first.size(), 2);
        Doc().DeleteGpsRoute(Root().m_lstGpsRoutes.front());
        readRoutes(said[1]);
        EXPECT_EQ(routeNames(), QStringList({first[1], first[0]}));
        readRoutes(said[2]);
        EXPECT_EQ(routeNames(), QStringList({first[1], first[0]}));
    }

    /// Edits after which a route through the waypoint is not the receiver's.
    using Edit = std::pair<const char*, std::function<void(CKestWaypoint&)>>;
    static std::vector<Edit> CampEdits() {
        return {{"elevation", [](CKestWaypoint& waypoint) { waypoint.m_nElevation += 3048; }},
                {"place", [](CKestWaypoint& waypoint) { waypoint.SetPosition(Place(20000)); }}};
    }
    /// Uploads everything through the wizard, answering `questions` on the way, and gives the
    /// result, which the caller weighs.
    QString UploadEverything(const std::function<void()>& questions = {}) {
        ExpectExport(kReceiverPlace);
        if (questions) questions();
        prompts.Expect("");
        Run(kIdGpsExport);
        return prompts.Messages().back().text;
    }
    const QString kRoutesHeld =
        "2 routes were on the GPS receiver already and were not sent again.";

    /// Chooses the receiver of `make` that shows as a drive in the work folder.
    void UseDrive(const char* make) {
        settings.AddRemovableDrive(work.Root());
        ChooseReceiver(make, true);
    }
};

const UploadMakeRow& MakeOfRow(const UploadMakeRow& row) { return row; }
template <class Row>
const UploadMakeRow& MakeOfRow(const Row& row) {
    return row.make;
}

/// A case of a table whose rows each name a make, and what the case expects of it where makes
/// differ: each row runs once, with its make plugged in by Plug().
template <class Row = UploadMakeRow>
class UploadTableTest : public ReceiverUploadTest, public testing::WithParamInterface<Row> {
protected:
    /// Comes after the case's settings and preferences, as for any receiver. Again, it plugs in
    /// one afresh.
    UploadMake& Plug(const ReceiverData& data = SampleReceiverData()) {
        if (!m_make) m_make = MakeOfRow(this->GetParam()).adapter({prompts, settings, work.Root()});
        m_make->Plug(data);
        return *m_make;
    }
    /// The same, for a make on a cable: the receiver at its end.
    SimulatedReceiver& PlugCable() { return *Plug().Cable(); }
    void TearDown() override { m_make.reset(); }

private:
    std::unique_ptr<UploadMake> m_make;
};

struct RowName {
    template <class Info>
    std::string operator()(const Info& row) const {
        return MakeOfRow(row.param).name;
    }
};

/// The makes that speak the Garmin protocol, on a serial port and over USB.
class GarminUploadTest : public UploadTableTest<> {
protected:
    /// What the receiver of a Garmin make does with its packets.
    static GarminDevice& Garmin(SimulatedReceiver& receiver) {
        return dynamic_cast<GarminDevice&>(receiver);
    }
};
INSTANTIATE_TEST_SUITE_P(Makes, GarminUploadTest,
                         testing::Values(kGarminSerialMake, kGarminUsbMake), RowName{});

/// The makes on a cable that keep waypoints by name and are read before an upload: the Garmins
/// and a Halvoren.
using CabledUploadTest = UploadTableTest<>;
INSTANTIATE_TEST_SUITE_P(Makes, CabledUploadTest,
                         testing::Values(kGarminSerialMake, kGarminUsbMake, kHalvorenMake),
                         RowName{});

// A limit is a count that the receiver takes: exactly as many waypoints or routes go without a
// question, and one more is asked about before anything is sent. (Points in a route are asked
// about by the upload, once it knows what the receiver holds: receiver_plan_test.cpp.)
TEST_F(ReceiverUploadTest, OnlyMoreThanTheReceiverTakesIsAskedAbout) {
    ChooseReceiver(EagleReceiver::kMake, false);
    GpsSettingsPrefs& limits = Prefs().GPSSettings;
    limits.MaxWaypoints = 4;
    limits.MaxRoutes = 1;
    const struct {
        int waypoints;
        int routes;
        int points;
        const char* question;
    } cases[] = {
        {4, 1, 3, ""},
        {5, 1, 3, "holds only 4 waypoints, but you are about to send 5."},
        {4, 2, 3, "holds only 1 routes, but you are about to send 2."},
    };
    for (const auto& each : cases) {
        // The map refuses a route point beyond the limit, so the limit comes after the routes.
        limits.MaxLegs = GpsSettingsPrefs{}.MaxLegs;
        Doc().DeleteContents();
        for (int i = 0; i < each.waypoints; ++i) Doc().AddWaypoint("W", Place(1000.0 * i), 5000);
        for (int i = 0; i < each.routes; ++i) {
            CKestGpsRoute* route = Doc().AddGpsRoute("R");
            for (int point = 0; point < each.points; ++point)
                route->AddWaypoint(Root().m_lstWaypoints[static_cast<size_t>(point)]);
        }
        limits.MaxLegs = 2;
        const bool asked = *each.question != 0;
        if (asked) prompts.Expect(each.question, Answer::No);
        EXPECT_EQ(AgreesToWhatWillNotFit(ExportScope::Everything), !asked) << each.question;
        EXPECT_TRUE(prompts.AllAnswered()) << each.question;
    }
}

// A route longer than the receiver takes went without a word and lost its end: a Halvoren's copy
// of a 60-point route ended at its 30th point, a Suunto's at its 50th, and the points that a
// Halvoren's route lost on short legs were not told either. Each route that goes shortened is
// named with the points that it kept, and ends where the map's ends.
struct ShortenedRouteRow {
    UploadMakeRow make;
    /// How many points it takes in a route.
    int room;
    /// It drops the points on short legs, as the user is asked for each route.
    bool thins;
    /// What it asks besides, as the upload begins.
    const char* question = nullptr;
};
using ShortenedRouteTest = UploadTableTest<ShortenedRouteRow>;

TEST_P(ShortenedRouteTest, KeepsItsEndAndIsNamed) {
    const auto [make, room, thins, question] = GetParam();
    UploadMake& receiver = Plug();
    // The map takes no more points in a route than the receiver, so the limit comes after.
    CKestGpsRoute* sixty = Doc().AddGpsRoute("Long Sixty");
    for (int i = 1; i <= 60; ++i) {
        const QString name = QString("P%1").arg(i, 2, 10, QChar(u'0'));
        sixty->AddWaypoint(Doc().AddWaypoint(name, Place(0, 1000.0 * i), 5000));
    }
    CKestGpsRoute* steps = Doc().AddGpsRoute("Steps");
    for (const char* name : {"S1", "S2", "S3", "S4", "S5"}) {
        const double east = 20000 + 500.0 * steps->GetWaypointCount();
        steps->AddWaypoint(Doc().AddWaypoint(name, Place(east), 5000));
    }
    Prefs().GPSSettings.MaxLegs = room - 1;
    const QString summary = UploadEverything([&] {
        receiver.ExpectUpload(ExportScope::Everything);
        prompts.Expect(
            QString("holds only %1 waypoints in a route, but you are about to send 60.").arg(room),
            Answer::Yes);
        if (question) prompts.Expect(question, Answer::Yes);
        receiver.ExpectRouteNumbers(2);
    });
    const QString thinned =
        "1 route went without the points that end legs shorter than 0.15 miles: Steps (5 points "
        "as 3).\n";
    const QString cut = QString(
                            "1 route went cut to the %1 points that the GPS receiver takes in a "
                            "route, with its end point: Long Sixty (60 points as %1).")
                            .arg(room);
    EXPECT_THAT(summary.toStdString(),
                HasSubstr(((thins ? thinned : QString()) + cut).toStdString()));
    EXPECT_EQ(summary.contains("Steps (5"), thins) << summary.toStdString();

    Doc().DeleteContents();
    ExpectImport(kReceiverPlace, {Import::kIdRoutes});
    receiver.ExpectRead();
    prompts.Expect("successfully imported");
    Run(kIdGpsImport);
    QStringList routes;
    for (const CKestGpsRoute* route : Root().m_lstGpsRoutes) {
        const WaypointList points = route->GetWaypoints();
        routes << QString("%1..%2 %3")
                      .arg(points.front()->GetName(), points.back()->GetName())
                      .arg(points.size());
    }
    EXPECT_THAT(routes, testing::IsSupersetOf({QString("P01..P60 %1").arg(room),
                                               QString(thins ? "S1..S5 3" : "S1..S5 5")}));
}
INSTANTIATE_TEST_SUITE_P(Makes, ShortenedRouteTest,
                         testing::Values(ShortenedRouteRow{kHalvorenMake, 30, true},
                                         ShortenedRouteRow{kRoventaMake, 50, true},
                                         ShortenedRouteRow{
                                             kSuuntoMake, 50, false,
                                             "so only 50 of the 65 waypoints to send fit"}),
                         RowName{});

// Before, the second route asked whether to replace the first, which the receiver did not hold;
// Yes reported "2 routes were successfully uploaded" and the receiver held one of them. Then the
// result did not say under which name the second went. Then the names went cut to the 19
// characters of a header, and a model that keeps 10 of them made the two one again.
TEST_P(GarminUploadTest, RoutesThatCutToOneNameAreToldApartWithoutAQuestion) {
    Prefs().GPSSettings.MaxRouteChars = 10;
    AddRiverAndCreek();
    SimulatedReceiver& gps = PlugCable();
    gps.data = {};
    Garmin(gps).longestRouteName = 10;
    ExpectExport(kReceiverPlace);
    prompts.Expect(
        "2 routes were successfully uploaded to Garmin.\n1 route went under a name of its own, "
        "which the GPS receiver needs: Ridge Walk Along The Long River as Ridge Wa-1.");
    Run(kIdGpsExport);
    gps.Pump();
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"Ridge Walk", "Ridge Wa-1"}));
}

// Before, the River uploaded alone took the name that both cut to, and the next upload of all asked
// to replace that route, the user's own River, by the Creek: Yes left the receiver without the
// River, and the result said that the River was on it already.
TEST_P(GarminUploadTest, RoutesThatCutToOneNameKeepTheirNamesWhateverWentBefore) {
    CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0), 5000);
    CKestWaypoint* bend = Doc().AddWaypoint("BEND", Place(3000), 5000);
    CKestWaypoint* falls = Doc().AddWaypoint("FALLS", Place(6000), 5000);
    CKestGpsRoute* creek = Doc().AddGpsRoute("Ridge Walk Along The Long Creek");
    CKestGpsRoute* river = Doc().AddGpsRoute("Ridge Walk Along The Long River");
    for (CKestWaypoint* each : {ford, bend}) creek->AddWaypoint(each);
    for (CKestWaypoint* each : {bend, falls}) river->AddWaypoint(each);
    SimulatedReceiver& gps = PlugCable();
    gps.data = {};
    Frame().SetActiveGpsRoute(river);
    EXPECT_EQ(ExportToReceiver(ExportScope::ActiveRoute, true).failure, "");
    Frame().SetActiveGpsRoute(nullptr);
    const TransferOutcome all = ExportToReceiver(ExportScope::Everything, true);
    EXPECT_EQ(all.failure, "");
    EXPECT_THAT(all.summary.toStdString(),
                HasSubstr("1 routes were successfully uploaded to Garmin.\n1 route was on the "
                          "GPS receiver already and was not sent again."));
    gps.Pump();
    std::map<QString, std::string> firstPoints;
    for (const ReceiverRoute& route : gps.data.routes)
        firstPoints[FromCp1252(route.name)] = route.points.at(0).name;
    EXPECT_EQ(firstPoints,
              (std::map<QString, std::string>{{"Ridge Wa-1", "BEND"}, {"Ridge Walk", "FORD"}}));
}

// The map's Ridge went as Ridge-1 beside the receiver's RIDGE, and a second Ridge joined the map
// after that, as one does when a read back brings the receiver's own. Before, the second went as
// Ridge-1-1, a suffix on the suffix that the map gave it.
TEST_P(GarminUploadTest, ARouteOfATakenNameGetsTheNextSuffixOfItsOwnName) {
    SimulatedReceiver& gps = PlugCable();
    CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0), 5000);
    CKestWaypoint* bend = Doc().AddWaypoint("BEND", Place(3000), 5000);
    const auto addRidge = [&](CKestWaypoint* from, CKestWaypoint* to) {
        CKestGpsRoute* route = Doc().AddGpsRoute("Ridge");
        route->AddWaypoint(from);
        route->AddWaypoint(to);
    };
    addRidge(ford, bend);
    prompts.Expect("already holds a route named Ridge.", Answer::No);
    EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary,
              "1 routes were successfully uploaded to Garmin.\n1 route went under a name of "
              "its own, which the GPS receiver needs: Ridge as Ridge-1.\n");
    addRidge(bend, ford);
    const QString results[] = {
        "1 routes were successfully uploaded to Garmin.\n1 route was on the GPS receiver "
        "already and was not sent again.\n1 route went under a name of its own, which the GPS "
        "receiver needs: Ridge as Ridge-2.\n",
        "2 routes were on the GPS receiver already and were not sent again.\n"};
    for (const QString& result : results) {
        EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary, result);
    }
    gps.Pump();
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"ASCENT", "RIDGE", "Ridge-1", "Ridge-2"}));
}

// A receiver with room for two routes. Before, where it numbers them, the third route of an upload
// asked whether to replace route 1, which was the upload's own first route: No dropped the route
// without a word and reported that the receiver stopped responding, Yes put it in the place of the
// first and reported three routes uploaded.
TEST_P(GarminUploadTest, ARouteWithoutRoomIsNamedAndReplacesNoneOfTheUploads) {
    AddThreeRoutesOverTwoWaypoints();
    const auto takeProposedNumber = [&](int number) {
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(CGpsRouteNumberDlg::kIdNumber), QString::number(number));
            dialog.Ok();
        }));
    };
    SimulatedReceiver& gps = PlugCable();
    Garmin(gps).NumberRoutes();
    gps.data = {};
    takeProposedNumber(1);
    takeProposedNumber(2);
    const TransferOutcome outcome = ExportToReceiver(ExportScope::AllRoutes, true);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.summary,
              "2 routes were successfully uploaded to Garmin.\nNot sent, for the GPS receiver "
              "has no room for more routes: Mojstrovka Climb.\n");
    gps.Pump();
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"Korita Loo", "Zbevnica R"}));

    // It holds both in its two places now; asked about one of them, No keeps it.
    takeProposedNumber(1);
    prompts.Expect("Your GPS receiver already holds a route 1. Do you want to replace it?",
                   Answer::No);
    Frame().SetActiveGpsRoute(Root().m_lstGpsRoutes.back());
    EXPECT_EQ(ExportToReceiver(ExportScope::ActiveRoute, true).summary,
              "0 routes were successfully uploaded to Garmin.\nNot sent, for you kept the GPS "
              "receiver's routes in all of its route slots: Mojstrovka Climb.\n");
    Frame().SetActiveGpsRoute(nullptr);
    gps.Pump();
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"Korita Loo", "Zbevnica R"}));
}

// One that keeps its routes by name, with room for three, holds two: ASCENT and RIDGE. Before,
// all three went, and the result said so.
TEST_P(GarminUploadTest, ARouteWithoutRoomBesideRoutesKeptByNameIsNamed) {
    AddThreeRoutesOverTwoWaypoints();
    Prefs().GPSSettings.MaxRoutes = 3;
    SimulatedReceiver& gps = PlugCable();
    EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary,
              "1 routes were successfully uploaded to Garmin.\nNot sent, for the GPS receiver has "
              "no room for more routes: Zbevnica Ridge, Mojstrovka Climb.\n");
    gps.Pump();
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"ASCENT", "RIDGE", "Korita Loo"}));
    // What it holds takes no place again.
    EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary,
              "0 routes were successfully uploaded to Garmin.\n1 route was on the GPS receiver "
              "already and was not sent again.\nNot sent, for the GPS receiver has no room for "
              "more routes: Zbevnica Ridge, Mojstrovka Climb.\n");
}

// Before, every upload sent everything again under new numbers: after three, the receiver held
// each waypoint three times and SUMMIT LOOKOUT TOW-1 named another tower each time; one of each
// pair kept all 26 characters where the model takes 20, and "Café Élan" went as CAF LAN.
TEST_P(GarminUploadTest, ARepeatedUploadSendsNothingTwiceAndKeepsItsNames) {
    SimulatedReceiver& gps = PlugCable();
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
    // Before, an upload that sent nothing still said that it had renamed North.
    const char* const kAllThere =
        "3 waypoints were on the GPS receiver already and were not sent again.\n1 route was on "
        "the GPS receiver already and was not sent again.";
    for (const char* result :
         {"3 of 3 waypoints were successfully uploaded to Garmin.\n1 waypoint went under a name "
          "of its own, which the GPS receiver needs: Summit Lookout Tower North as SUMMIT LOOKOUT "
          "TOW-1.\n1 routes were successfully uploaded to Garmin.",
          kAllThere, kAllThere}) {
        ExpectExport(kReceiverPlace);
        prompts.Expect(result);
        Run(kIdGpsExport);
        gps.Pump();
        // Nothing of "0 of 0 waypoints were successfully uploaded" when all was there already.
        EXPECT_EQ(prompts.Messages().back().text, result);
        EXPECT_EQ(WaypointNamesOf(gps.data), expected);
        ASSERT_EQ(gps.data.routes.size(), 3u);
        EXPECT_EQ(gps.data.routes[2].name, "Towers");
        EXPECT_NEAR(gps.data.waypoints[6].latitude, north->GetPosition().GetLatitude(), 1e-6);
    }
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints),
              "Summit Lookout Tower South Summit Lookout Tower North Café Élan");
}

// Before, once the South tower that had kept SUMMIT LOOKOUT TOWER from the North one was gone from
// the map, and a West tower came after it, the North tower went again as SUMMIT LOOKOUT TOW-2:
// the receiver held it twice, and the West tower took the next number.
TEST_P(CabledUploadTest, AWaypointKeepsTheNameThatItWentUnderWhenTheMapChanges) {
    SimulatedReceiver& gps = PlugCable();
    const QStringList held = WaypointNamesOf(gps.data);
    CKestWaypoint* south = Doc().AddWaypoint("Summit Lookout Tower South", Place(0), 5000);
    Doc().AddWaypoint("Summit Lookout Tower North", Place(0, 3000), 5000);
    EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).failure, "");
    Doc().DeleteWaypoint(south);
    Doc().AddWaypoint("Summit Lookout Tower West", Place(-3000, 3000), 5000);
    const TransferOutcome again = ExportToReceiver(ExportScope::AllWaypoints, true);
    EXPECT_EQ(again.failure, "");
    EXPECT_THAT(again.summary.toStdString(),
                HasSubstr("1 waypoint was on the GPS receiver already and was not sent again.\n"
                          "1 waypoint went under a name of its own, which the GPS receiver "
                          "needs: "));
    EXPECT_THAT(again.summary.toStdString(), HasSubstr(" as SUMMIT LOOKOUT TOW-2."));
    gps.Pump();
    const QStringList towers{"SUMMIT LOOKOUT TOWER", "SUMMIT LOOKOUT TOW-1",
                             "SUMMIT LOOKOUT TOW-2"};
    EXPECT_EQ(WaypointNamesOf(gps.data), held + towers);
}

// Each make that reads the receiver first is uploaded the same document three times, with a name
// that the receiver holds elsewhere and two that cut to one: it holds one copy, under the same
// names.
TEST_P(CabledUploadTest, ThreeUploadsOfOneDocumentLeaveOneCopyUnderTheSameNames) {
    SimulatedReceiver& gps = PlugCable();
    for (const char* name :
         {"Camp", "Summit Lookout Tower North", "Summit Lookout Tower South", "Café Élan"}) {
        Doc().AddWaypoint(name, Place(0, 1500.0 * Root().m_lstWaypoints.size()), 5000);
    }
    QStringList first;
    for (int upload = 0; upload < 3; ++upload) {
        ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
        // Asked once; then the receiver holds the map's Camp under a name of its own.
        if (upload == 0) prompts.Expect("already holds a waypoint named CAMP.", Answer::No);
        prompts.Expect("waypoints");
        Run(kIdGpsExport);
        gps.Pump();
        if (upload == 0) first = WaypointNamesOf(gps.data);
        EXPECT_EQ(WaypointNamesOf(gps.data), first) << upload;
        // Before, a repeat that sent nothing listed the renames of the first upload again.
        if (upload > 0) {
            EXPECT_EQ(prompts.Messages().back().text,
                      "4 waypoints were on the GPS receiver already and were not sent again.")
                << upload;
        }
    }
    EXPECT_EQ(first.size(), 9) << first.join(", ").toStdString();
    EXPECT_EQ(first.removeDuplicates(), 0);
}

// Two of the map's waypoints reach the receiver as TRAILHEAD, which it holds elsewhere: the map
// tells them apart as TRAILHEAD and TRAILHEAD-1. Before, the question also named TRAILHEAD-1,
// which the receiver does not hold.
TEST_P(CabledUploadTest, TheReplaceQuestionNamesOnlyWhatTheReceiverHolds) {
    SimulatedReceiver& gps = PlugCable();
    CKestWaypoint* first = Doc().AddWaypoint("Trailhead", Place(0), 5000);
    CKestWaypoint* second = Doc().AddWaypoint("TRAILHEAD", Place(3000), 5000);
    std::map<std::string, double> before;
    for (const ReceiverPoint& point : gps.data.waypoints) before[point.name] = point.latitude;
    prompts.Expect(
        "Your GPS receiver already holds a waypoint named TRAILHEAD.\n\nDo you want the map's "
        "waypoint of the same name to replace it? If not, the map's waypoint is sent under a "
        "name of its own.",
        Answer::Yes);
    EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).failure, "");
    gps.Pump();
    // The map's first TRAILHEAD took the place of the receiver's, and nothing else changed.
    std::map<std::string, double> after;
    for (const ReceiverPoint& point : gps.data.waypoints) after[point.name] = point.latitude;
    before["TRAILHEAD"] = first->GetPosition().GetLatitude();
    before["TRAILHEAD-2"] = second->GetPosition().GetLatitude();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, latitude] : before) EXPECT_NEAR(after[name], latitude, 1e-5) << name;
}

// A receiver without small letters gets capitals, and so do the map's waypoints that it gets, alone
// or in routes, so that what comes back meets them. Before, the result did not say that the map's
// names had changed.
TEST_F(ReceiverUploadTest, AHalvorenUploadNamesTheWaypointsThatTookCapitalsInTheMap) {
    Attached<HalvorenReceiver> gps;
    CKestWaypoint* cafe = Doc().AddWaypoint("Café Élan", Place(0), 5000);
    CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(3000), 5000);
    Doc().AddWaypoint("Which way?", Place(6000), 5000);
    EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).summary,
              "3 of 3 waypoints were uploaded to Halvoren.\n2 waypoints took capitals in the map, "
              "for the GPS receiver has no small letters: Café Élan as CAFÉ ÉLAN, Which way? as "
              "WHICH WAY?.\n");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "CAFÉ ÉLAN FORD WHICH WAY?");
    // Nothing more to say at the next upload.
    EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).summary,
              "3 waypoints were on the GPS receiver already and were not sent again.\n");

    cafe->SetName("Café");
    CKestGpsRoute* route = Doc().AddGpsRoute("Coffee");
    route->AddWaypoint(cafe);
    route->AddWaypoint(ford);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    EXPECT_THAT(ExportToReceiver(ExportScope::AllRoutes, true).summary.toStdString(),
                HasSubstr("1 waypoint took capitals in the map, for the GPS receiver has no small "
                          "letters: Café as CAFÉ.\n"));
}

// Before, the result named eight of them and then said "2 more", so that two names changed in the
// map without a word of which. A result too long for the screen scrolls.
TEST_F(ReceiverUploadTest, AHalvorenUploadNamesEveryWaypointThatTookCapitalsHoweverMany) {
    Attached<HalvorenReceiver> gps;
    QStringList recased;
    for (int i = 1; i <= 10; ++i) {
        Doc().AddWaypoint(QString("Peak %1").arg(i), Place(3000.0 * i), 5000);
        recased << QString("Peak %1 as PEAK %1").arg(i);
    }
    EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).summary,
              "10 of 10 waypoints were uploaded to Halvoren.\n10 waypoints took capitals in the "
              "map, for the GPS receiver has no small letters: " +
                  recased.join(", ") + ".\n");
}

// Before, a letter that Windows-1252 lacks went as "?" in a comment: "KO?A POD ?AGOM".
TEST_P(CabledUploadTest, ACommentGetsTheBaseLetterOfALetterThatTheReceiverLacks) {
    SimulatedReceiver& gps = PlugCable();
    CKestWaypoint* hut = Doc().AddWaypoint("HUT", Place(0), 5000);
    hut->m_strComment = "Koča pod Čagom Đurđa's café";
    EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).failure, "");
    gps.Pump();
    EXPECT_EQ(FromCp1252(gps.data.waypoints.back().comment).left(24), "KOCA POD CAGOM DURDA'S C");
}

// Before, a read back of an upload gave the document twins of the waypoints whose names were cut
// or made unique, on the same spots, and the waypoints that the receiver holds without a time got
// the time of the read, which also replaced the times that the document's waypoints had.
TEST_P(CabledUploadTest, AReadBackAddsNoTwinsAndInventsNoTimes) {
    SimulatedReceiver& gps = PlugCable();
    for (const char* name : {"Summit Lookout Tower South", "Summit Lookout Tower North"}) {
        Doc().AddWaypoint(name, Place(0, 1000.0 * Root().m_lstWaypoints.size()), 5000, kSampleTime);
    }
    Doc().AddWaypoint("Café Élan", Place(3000), 5000);
    for (int upload = 0; upload < 2; ++upload) {
        ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
        prompts.Expect("waypoints");
        Run(kIdGpsExport);
    }
    gps.Pump();
    EXPECT_EQ(gps.data.waypoints.size(), 8u);
    ExpectImport(kReceiverPlace, {Import::kIdWaypoints});
    // Before, it said only "8 of 8 waypoints were successfully imported."
    prompts.Expect(
        "8 of 8 waypoints were successfully imported.\n3 of them were on the map already, so 5 "
        "were added.");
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
}

// A name with no character that the receiver takes goes as a number, the same at every upload.
// Before, the read back did not know that number as the map's waypoint and gave the map a twin of
// it, named 001. An Eagle got the first such waypoint with no name at all and the second as "-1",
// and the next upload, which did not know them, sent them again.
TEST_P(CabledUploadTest, WaypointsThatWentAsNumbersComeBackAsThemselves) {
    ExpectNumbersComeBackAsThemselves(PlugCable());
}

TEST_F(ReceiverUploadTest, WaypointsThatWentAsNumbersToAnEagleComeBackAsThemselves) {
    Attached<EagleReceiver> eagle;
    // The first free slot, proposed again the second time.
    ExpectNumbersComeBackAsThemselves(eagle, [&] { ExpectFirstNumberTaken("6"); });
}

// A read back that numbers a clash of names gives the map a waypoint named 001, which the
// receiver holds already for a waypoint of the map that went as that number. Before, the next
// upload asked to replace the receiver's 001, and then sent both numbered waypoints again under
// other numbers, so that the receiver held each twice.
TEST_P(CabledUploadTest, AWaypointThatWentAsANumberKeepsItWhenTheMapGainsThatName) {
    SimulatedReceiver& gps = PlugCable();
    Doc().AddWaypoint("ББ", Place(0), 5000);
    Doc().AddWaypoint("ВЕРШИНА", Place(1500), 5000);
    const QStringList before = WaypointNamesOf(gps.data);
    ExportToReceiver(ExportScope::AllWaypoints, true);
    gps.Pump();
    Doc().AddWaypoint("001", Place(3000), 5000);
    const std::string said =
        ExportToReceiver(ExportScope::AllWaypoints, true).summary.toStdString();
    EXPECT_THAT(said, HasSubstr("2 waypoints were on the GPS receiver already"));
    EXPECT_THAT(said, HasSubstr("needs: 001 as 001-1."));
    gps.Pump();
    EXPECT_EQ(WaypointNamesOf(gps.data), before + QStringList({"001", "002", "001-1"}));
}

// Before, a read back counted the routes that the map held already as imported, "2 routes with a
// total of 5 waypoints were successfully imported.", with no word that the map gained none. Read
// into an empty map, the same line did not say that their points were now waypoints of the map.
using RoutesReadBackTest = UploadTableTest<>;

TEST_P(RoutesReadBackTest, AgainAreToldAsOnTheMapAlready) {
    UploadMake& make = Plug();
    const QString read = "2 routes with a total of 5 waypoints were successfully imported.";
    ReadRoutesThrice([&] { make.ExpectRead(); },
                     {read + "\n5 new waypoints are points of the routes.",
                      read + "\n1 of them was on the map already, so 1 was added.",
                      read + "\n2 of them were on the map already, so none was added."});
}
INSTANTIATE_TEST_SUITE_P(Makes, RoutesReadBackTest,
                         testing::Values(kGarminSerialMake, kGarminUsbMake, kHalvorenMake,
                                         kEagleMake, kSuuntoMake),
                         RowName{});

// The same from the drives.
TEST_F(ReceiverUploadTest, RoutesReadBackAgainFromADriveAreToldAsOnTheMapAlready) {
    const QString read = "2 routes with a total of 5 waypoints were successfully imported.";
    MakeRoventaDrive(work / "roventa");
    settings.AddRemovableDrive(work / "roventa");
    ChooseReceiver("Halvoren", true);
    ReadRoutesThrice(
        [&] {
            prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
                EXPECT_EQ(dialog.Text(HalvorenUSBImportDlg::kIdRouteList),
                          "Default Route File.rte");
                dialog.Click(HalvorenUSBDlg::kIdOkButton);
            }));
        },
        {read + "\n5 new waypoints are points of the routes.",
         read + "\n1 of them was on the map already, so 1 was added.",
         read + "\n2 of them were on the map already, so none was added."});
    // A drive gives a file, whose import says it as for any other file.
    MakeGarminDrive(work / "garmin");
    settings.AddRemovableDrive(work / "garmin");
    ChooseReceiver("Garmin", true);
    ReadRoutesThrice({}, {"Imported 2 routes. 5 new waypoints are points of the routes.",
                          "Imported 2 routes. 1 of the routes was on the map already.",
                          "Imported 2 routes. 2 of the routes were on the map already."});
}

// The routes that an upload sent under names cut to the receiver's length are the map's own.
TEST_F(ReceiverUploadTest, RoutesReadBackUnderCutNamesAreTheMapsOwn) {
    Attached<GarminSerialReceiver> gps;
    AddRiverAndCreek();
    ExpectExport(kReceiverPlace, ExportScope::AllRoutes);
    prompts.Expect("2 routes were successfully uploaded to Garmin.");
    Run(kIdGpsExport);
    ExpectImport(kReceiverPlace);
    const QString said =
        "8 of 8 waypoints were successfully imported.\n3 of them were on the map already, so 5 "
        "were added.\n4 routes with a total of 11 waypoints were successfully imported.\n2 of "
        "them were on the map already, so 2 were added.";
    prompts.Expect(said);
    Run(kIdGpsImport);
    EXPECT_EQ(prompts.Messages().back().text, said);
    QStringList names;
    for (const CKestGpsRoute* route : Root().m_lstGpsRoutes) names << route->m_strName;
    EXPECT_EQ(names, QStringList({"Ridge Walk Along The Long Creek",
                                  "Ridge Walk Along The Long River", "ASCENT", "RIDGE"}));
}

/// A Garmin that shows as a drive, holding the sample data: the unit's own file is read, and the
/// program writes one of its own beside it.
class GarminDriveTest : public ReceiverUploadTest {
protected:
    void SetUp() override {
        ReceiverUploadTest::SetUp();
        if (HasFatalFailure()) return;
        MakeGarminDrive(work.Root());
        UseDrive("Garmin");
    }

    /// Uploads everything without the wizard, and gives the result.
    static QString Upload() {
        return ExportToReceiver(ExportScope::Everything, true).summary.trimmed();
    }
    /// Uploads `scope` through the wizard, whose result is `said`.
    void UploadSays(ExportScope scope, const QString& said) {
        ExpectExport(kReceiverPlace, scope);
        prompts.Expect(said);
        Run(kIdGpsExport);
        EXPECT_EQ(prompts.Messages().back().text, said);
    }
    /// An upload of everything says `said`, and leaves the program's file as it was.
    void ExpectUploadLeavesTheFile(const QString& said) {
        const std::optional<std::string> before = ReadTextFile(written, 1 << 20);
        EXPECT_EQ(Upload(), said);
        EXPECT_EQ(ReadTextFile(written, 1 << 20), before);
    }
    /// The names of the waypoints and then of the routes of `data`.
    static QStringList NamesIn(const GpsData& data) {
        QStringList names;
        for (const GpsRecord& point : data.waypoints) names << point.name;
        for (const GpsRouteRecord& route : data.routes) names << route.name;
        return names;
    }

    /// Sends a route through `name`, at `place` with `metres`, a comment and a time, and then the
    /// same once `name` has none of those, as a route point of a file has none. The second upload
    /// sends nothing, and the drive's file holds `name` once, with what the first one sent, in its
    /// waypoints and in the route.
    void ExpectDriveKeepsWhatTheFirstUploadSent(const QString& name, const CGeoPoint& place,
                                                double metres, const QString& firstSummary) {
        CKestWaypoint* point = Doc().AddWaypoint(name, place, kNoElevation);
        const int noElevation = point->m_nElevation;
        point->m_nElevation = static_cast<int>(std::lround(metres * 100));
        point->m_strComment = "Gate locked";
        point->m_tTime = 1784000000;
        CKestGpsRoute* walk = Doc().AddGpsRoute("WALK");
        for (CKestWaypoint* each : {point, Doc().AddWaypoint("BEND", Place(3000), 5000)})
            walk->AddWaypoint(each);
        EXPECT_EQ(Upload(), firstSummary);

        point->m_nElevation = noElevation;
        point->m_strComment.clear();
        point->m_tTime = kNoTime;
        EXPECT_EQ(Upload(),
                  "2 waypoints were on the GPS receiver already and were not sent again.\n1 route "
                  "was on the GPS receiver already and was not sent again.");
        const std::optional<GpsReadResult> file = ReadGpxFile(written);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->data.waypoints.size(), 2u);
        ASSERT_EQ(file->data.routes.size(), 1u);
        const auto waypoint = std::ranges::find(file->data.waypoints, name, &GpsRecord::name);
        ASSERT_NE(waypoint, file->data.waypoints.end());
        for (const GpsRecord& held : {*waypoint, file->data.routes[0].points.at(0)}) {
            EXPECT_EQ(held.name, name);
            EXPECT_NEAR(held.elevationMetres.value_or(0), metres, 0.005);
            EXPECT_EQ(held.comment, "Gate locked");
            EXPECT_EQ(held.time, 1784000000);
        }
    }

    /// The program's own file on the drive.
    const Path written = work / "Garmin/GPX/KEST.gpx";
};

// A Garmin's drive is read from the unit's own file and written to one of the program's beside
// it. Before, an upload after a read back wrote into that file everything that the unit holds
// already, so that it held each of those twice, and the result did not say so.
TEST_F(GarminDriveTest, GetsNoSecondCopyOfWhatItsUnitHolds) {
    ExpectImport(kReceiverPlace);
    prompts.Expect("Imported 5 waypoints and 2 routes.");
    Run(kIdGpsImport);

    // All of it on the unit already: no file, and nothing of "Exported" either.
    UploadSays(
        ExportScope::Everything,
        "5 waypoints were on the GPS receiver already and were not sent again.\n2 routes were "
        "on the GPS receiver already and were not sent again.");
    EXPECT_FALSE(std::filesystem::exists(written));

    // A waypoint of the map's own, and one of the unit's moved, with the route through it.
    Doc().AddWaypoint("FORD", Place(0), 5000);
    Doc().FindWaypoint("LAKE")->SetPosition(Place(3000));
    UploadSays(
        ExportScope::Everything,
        "Exported 2 waypoints and 1 route to the Garmin Trailmate 60.\n4 waypoints were on the "
        "GPS receiver already and were not sent again.\n1 route was on the GPS receiver "
        "already and was not sent again.");
    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    EXPECT_EQ(NamesIn(file->data), QStringList({"LAKE", "FORD", "ASCENT"}));
}

// The program's file on a Garmin's drive is written anew at each upload. Before, it held what the
// last upload sent and nothing else: the waypoints alone after everything left the unit without
// the route of the first upload, and nothing said so.
TEST_F(GarminDriveTest, KeepsWhatTheUploadsBeforeSent) {
    CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0), 5000);
    CKestWaypoint* bend = Doc().AddWaypoint("BEND", Place(3000), 5000);
    CKestGpsRoute* crossing = Doc().AddGpsRoute("CROSSING");
    for (CKestWaypoint* each : {ford, bend}) crossing->AddWaypoint(each);
    UploadSays(ExportScope::Everything,
               "Exported 2 waypoints and 1 route to the Garmin Trailmate 60.");
    UploadSays(ExportScope::Everything,
               "2 waypoints were on the GPS receiver already and were not sent again.\n1 route was "
               "on the GPS receiver already and was not sent again.");
    // A waypoint sent anew under its name takes the place of the one sent before.
    bend->SetPosition(Place(6000));
    UploadSays(
        ExportScope::AllWaypoints,
        "Exported 1 waypoint to the Garmin Trailmate 60.\n1 waypoint was on the GPS receiver "
        "already and was not sent again.");

    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    EXPECT_EQ(NamesIn(file->data), QStringList({"FORD", "BEND", "CROSSING"}));
    EXPECT_LT(GetDistanceFeet(file->data.waypoints[1].position, Place(6000)), 1u);
}

// The program's file on a Garmin's drive holds each waypoint whole. Before, one that kept its
// name and place was taken for the one sent before whatever else had changed: the unit kept the
// old elevation, time, comment or symbol, and the result said that it held the waypoint already.
TEST_F(GarminDriveTest, GetsAWaypointAnewWhenMoreThanItsPlaceChanged) {
    CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0), 5000);
    CKestWaypoint* bend = Doc().AddWaypoint("BEND", Place(3000), 5000);
    CKestGpsRoute* crossing = Doc().AddGpsRoute("CROSSING");
    for (CKestWaypoint* each : {ford, bend}) crossing->AddWaypoint(each);
    UploadSays(ExportScope::Everything,
               "Exported 2 waypoints and 1 route to the Garmin Trailmate 60.");

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"elevation", [&] { bend->m_nElevation += 3048; }},
        {"time", [&] { bend->m_tTime = 1784000000; }},
        {"comment", [&] { bend->m_strComment = "stone arch"; }},
        {"symbol", [&] { bend->m_pSymbolStyle = GetStyleTable().NamedSymbolStyle("Summit"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        UploadSays(ExportScope::AllWaypoints,
                   "Exported 1 waypoint to the Garmin Trailmate 60.\n1 waypoint was on the GPS "
                   "receiver with other details and was sent again with the map's.\n1 waypoint was "
                   "on the GPS receiver already and was not sent again.");
    }
    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->data.waypoints.size(), 2u);
    const GpsRecord& sent = file->data.waypoints[1];
    EXPECT_EQ(sent.name, "BEND");
    EXPECT_NEAR(sent.elevationMetres.value_or(0), bend->m_nElevation / 100.0, 0.005);
    EXPECT_EQ(sent.time, 1784000000);
    EXPECT_EQ(sent.comment, "stone arch");
    EXPECT_EQ(sent.symbol, "Summit");

    // The route still held the waypoint as it was, and goes anew once. Then nothing does.
    UploadSays(ExportScope::Everything,
               "Exported 1 route to the Garmin Trailmate 60.\n2 waypoints were on the GPS receiver "
               "already and were not sent again.");
    UploadSays(
        ExportScope::Everything,
        "2 waypoints were on the GPS receiver already and were not sent again.\n1 route was on "
        "the GPS receiver already and was not sent again.");
}

// The map reads the unit's own waypoints, and the user edits one of them in its Properties. Before,
// the upload took it for the unit's because name and place agreed: the drive went on holding the
// old elevation, comment or symbol, and the result said that the unit held the waypoint already.
TEST_F(GarminDriveTest, GetsAWaypointOfItsUnitsAnewWhenItWasEditedOnTheMap) {
    const ImportKinds kinds{.tracksAsRoutes = false};
    const QString allHeld =
        "5 waypoints were on the GPS receiver already and were not sent again.\n2 routes were on "
        "the GPS receiver already and were not sent again.";
    const struct {
        const char* what;
        std::function<void(CKestWaypoint&)> edit;
        const char* symbol;  // as the drive's file names it
    } edits[] = {
        {"nothing", [](CKestWaypoint&) {}, ""},
        {"elevation", [](CKestWaypoint& summit) { summit.m_nElevation = 268224; }, ""},
        {"comment", [](CKestWaypoint& summit) { summit.m_strComment = "Fire lookout"; }, ""},
        {"symbol",
         [](CKestWaypoint& summit) {
             summit.m_pSymbolStyle = GetStyleTable().NamedSymbolStyle("Summit");
         },
         "Summit"},
    };
    for (const auto& [what, edit, symbol] : edits) {
        SCOPED_TRACE(what);
        Doc().DeleteContents();
        std::filesystem::remove(written);
        ImportFromReceiver(kinds, true);
        ASSERT_EQ(Upload(), allHeld);
        CKestWaypoint* summit = Doc().FindWaypoint("SUMMIT");
        ASSERT_TRUE(summit);
        edit(*summit);
        if (std::string_view(what) == "nothing") {
            EXPECT_EQ(Upload(), allHeld);
            EXPECT_FALSE(std::filesystem::exists(written));
            continue;
        }
        EXPECT_EQ(Upload(),
                  "Exported 1 waypoint and 1 route to the Garmin Trailmate 60.\n1 waypoint was "
                  "on the GPS receiver with other details and was sent again with the map's.\n4 "
                  "waypoints were on the GPS receiver already and were not sent again.\n1 route "
                  "was on the GPS receiver already and was not sent again.");
        // Once, under its own name, with what the user gave it; and the route through it.
        std::optional<GpsReadResult> file = ReadGpxFile(written);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->data.waypoints.size(), 1u);
        ASSERT_EQ(file->data.routes.size(), 1u);
        EXPECT_EQ(file->data.routes[0].name, "RIDGE");
        for (const GpsRecord& sent : {file->data.waypoints[0], file->data.routes[0].points[1]}) {
            EXPECT_EQ(sent.name, "SUMMIT");
            EXPECT_NEAR(sent.elevationMetres.value_or(0), summit->m_nElevation / 100.0, 0.005);
            EXPECT_EQ(sent.comment, summit->m_strComment);
            EXPECT_EQ(sent.symbol, symbol);
        }
        // Then it is on the drive as the map has it, and goes no second time.
        EXPECT_EQ(Upload(), allHeld);
        file = ReadGpxFile(written);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->data.waypoints.size(), 1u);
    }
}

// A route of a file through the unit's own TRAILHEAD brings a point there with no elevation,
// comment or symbol. Before, the upload wrote that point into the program's file as the unit's
// TRAILHEAD sent again with the map's details, a copy without the unit's 1220 metres to take its
// place, and the route through it went without them too.
TEST_F(GarminDriveTest, AWaypointKeepsItsDetailsWhereTheMapsHasNoneToGive) {
    const ReceiverPoint trailhead = SampleReceiverData().waypoints[0];
    CKestWaypoint* start = Doc().AddWaypoint(
        "TRAILHEAD", CGeoPoint::FromDegrees(trailhead.longitude, trailhead.latitude), kNoElevation);
    CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0), 5000);
    CKestGpsRoute* walk = Doc().AddGpsRoute("WALK");
    for (CKestWaypoint* each : {start, ford}) walk->AddWaypoint(each);
    const int noElevation = start->m_nElevation;
    const QString firstUpload =
        "Exported 1 waypoint and 1 route to the Garmin Trailmate 60.\n1 waypoint was on the GPS "
        "receiver already and was not sent again.";
    EXPECT_EQ(Upload(), firstUpload);

    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->data.waypoints.size(), 1u);
    EXPECT_EQ(file->data.waypoints[0].name, "FORD");
    ASSERT_EQ(file->data.routes.size(), 1u);
    const GpsRecord& through = file->data.routes[0].points.at(0);
    EXPECT_EQ(through.name, "TRAILHEAD");
    EXPECT_NEAR(through.elevationMetres.value_or(0), *trailhead.metres, 0.005);
    // The map's TRAILHEAD keeps what it had, and the next upload sends nothing.
    EXPECT_EQ(start->m_nElevation, noElevation);
    EXPECT_EQ(Upload(),
              "2 waypoints were on the GPS receiver already and were not sent again.\n1 route "
              "was on the GPS receiver already and was not sent again.");
}

// An export that sent the unit's TRAILHEAD anew, as the user had changed it, took the place of
// the unit's own. Before, once the map's TRAILHEAD had nothing to give again, the next upload sent
// the routes through it with the unit's old 1220 metres and no comment, beside the copy of the
// export before that still held the user's: the drive then held two TRAILHEADs that disagree.
// A point without a time leaves the copy its time as well.
TEST_F(GarminDriveTest, ARouteGoesWithTheDetailsThatTheUnitHoldsSinceAnExport) {
    const ReceiverPoint trailhead = SampleReceiverData().waypoints[0];
    ExpectDriveKeepsWhatTheFirstUploadSent(
        "TRAILHEAD", CGeoPoint::FromDegrees(trailhead.longitude, trailhead.latitude), 1249.68,
        "Exported 2 waypoints and 1 route to the Garmin Trailmate 60.\n1 waypoint was on the GPS "
        "receiver with other details and was sent again with the map's.");
}

// A waypoint that an export sent to the drive is the unit's as much as its own. Before, a map that
// held it again as a bare route point, as a route of a file gives it, sent it anew with no
// elevation, comment or time in place of the copy that the export before had written, and the
// routes through it disagreed: the drive lost the ford's 50 metres and its comment.
TEST_F(GarminDriveTest, AWaypointSentBeforeKeepsItsDetailsWhereTheMapsHasNone) {
    ExpectDriveKeepsWhatTheFirstUploadSent(
        "BOULDER FORD", Place(0), 50,
        "Exported 2 waypoints and 1 route to the Garmin Trailmate 60.");
}

// The unit's CAMP comes in under the name that the user chose for it, for the map has a CAMP of
// its own elsewhere. Before, the next upload wrote it into the program's file beside the unit's
// CAMP, with the unit's ASCENT through it, so that the unit held both twice.
TEST_F(GarminDriveTest, AWaypointNamedOtherwiseOnTheMapIsKnownAsItsOwn) {
    const ImportKinds kinds{.tracksAsRoutes = false};
    ASSERT_NO_FATAL_FAILURE(ReadCampUnderTheSuggestedName(kinds));
    const QString names = NamesOf(Root().m_lstWaypoints);
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        const TransferOutcome sent = ExportToReceiver(ExportScope::Everything, true);
        EXPECT_EQ(sent.failure, "");
        const std::optional<GpsReadResult> file = ReadGpxFile(written);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->data.waypoints.size(), 1u);
        EXPECT_EQ(file->data.waypoints[0].name, "CAMP");
        EXPECT_TRUE(file->data.routes.empty());
        // No question, and no copy of CAMP or ASCENT.
        EXPECT_THAT(ImportFromReceiver(kinds, true).summary.toStdString(),
                    HasSubstr("5 of the waypoints and 2 of the routes were on the map already."));
        EXPECT_EQ(NamesOf(Root().m_lstWaypoints), names);
        EXPECT_EQ(Root().m_lstGpsRoutes.size(), 2u);
    }
}

// The map has a Camp of its own elsewhere, so the unit's CAMP comes in as 001, and the user edits
// 001. Before, the upload wrote it into the program's file as 001, with the unit's ASCENT through
// it: the unit went on holding CAMP as it was and got a second waypoint on its spot with the new
// values, and the result did not say that anything was sent again.
TEST_F(GarminDriveTest, AWaypointNamedOtherwiseOnTheMapGoesUnderItsOwnNameWhenEdited) {
    Doc().AddWaypoint("Camp", Place(20000), 5000);
    ExpectSuggestedName();
    ImportFromReceiver({.tracksAsRoutes = false}, true);
    ASSERT_EQ(NamesOf(Root().m_lstWaypoints), "Camp TRAILHEAD 001 LAKE PASS SUMMIT");
    EXPECT_EQ(Upload(),
              "Exported 1 waypoint to the Garmin Trailmate 60.\n5 waypoints were on the GPS "
              "receiver already and were not sent again.\n2 routes were on the GPS receiver "
              "already and were not sent again.");

    CKestWaypoint* camp = Doc().FindWaypoint("001");
    ASSERT_TRUE(camp);
    camp->m_nElevation = 190000;
    camp->m_strComment = "Bear box";
    EXPECT_EQ(Upload(),
              "Exported 1 waypoint and 1 route to the Garmin Trailmate 60.\n1 waypoint was on the "
              "GPS receiver with other details and was sent again with the map's.\n5 waypoints "
              "were on the GPS receiver already and were not sent again.\n1 route was on the GPS "
              "receiver already and was not sent again.");
    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->data.waypoints.size(), 2u);
    EXPECT_EQ(file->data.waypoints[0].name, "Camp");
    ASSERT_EQ(file->data.routes.size(), 1u);
    EXPECT_EQ(file->data.routes[0].name, "ASCENT");
    for (const GpsRecord& sent : {file->data.waypoints[1], file->data.routes[0].points[1]}) {
        EXPECT_EQ(sent.name, "CAMP");
        EXPECT_NEAR(sent.elevationMetres.value_or(0), 1900.0, 0.005);
        EXPECT_EQ(sent.comment, "Bear box");
    }
    // Once: the next upload finds it there as the map has it, and leaves the file as it is.
    ExpectUploadLeavesTheFile(
        "6 waypoints were on the GPS receiver already and were not sent again.\n2 routes "
        "were on the GPS receiver already and were not sent again.");
}

// A hand-made Summit on the spot of the unit's SUMMIT, with another elevation and comment, and a
// route of the user's through it. Before, the upload wrote it into the program's file as Summit,
// in the route too: the unit went on holding SUMMIT with its old values and got a second waypoint
// on its spot, and the result did not say that anything went again.
TEST_F(GarminDriveTest, GetsAWaypointItHoldsInOtherLettersUnderItsSpelling) {
    ImportFromReceiver({.tracksAsRoutes = false}, true);
    const CGeoPoint spot = Doc().FindWaypoint("SUMMIT")->GetPosition();
    Doc().DeleteContents();
    CKestWaypoint* summit = Doc().AddWaypoint("Summit", spot, 8865, 0, "Cairn");
    CKestWaypoint* nest = Doc().AddWaypoint("Birds Nest", Place(9000), 7507);
    CKestGpsRoute* loop = Doc().AddGpsRoute("Loop");
    for (CKestWaypoint* each : {nest, summit}) loop->AddWaypoint(each);
    EXPECT_EQ(Upload(),
              "Exported 2 waypoints and 1 route to the Garmin Trailmate 60.\n1 waypoint was on "
              "the GPS receiver with other details and was sent again with the map's.");
    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->data.waypoints.size(), 2u);
    ASSERT_EQ(file->data.routes.size(), 1u);
    for (const GpsRecord& sent : {file->data.waypoints[0], file->data.routes[0].points[1]}) {
        EXPECT_EQ(sent.name, "SUMMIT");
        EXPECT_NEAR(sent.elevationMetres.value_or(0), 8865 * 0.3048006, 0.01);
        EXPECT_EQ(sent.comment, "Cairn");
    }
    // The map keeps the user's spelling, and the next upload finds it held.
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "Summit Birds Nest");
    ExpectUploadLeavesTheFile(
        "2 waypoints were on the GPS receiver already and were not sent again.\n1 route "
        "was on the GPS receiver already and was not sent again.");
}

// A file of the program's on the drive that cannot be read, cut short say, was written anew with
// only what the upload sent, and what the uploads before had put there was off the unit without a
// word. Now the upload asks first, and No leaves the file as it was.
TEST_F(GarminDriveTest, FileThatCannotBeReadIsReplacedOnlyWhenTheUserSaysSo) {
    CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0), 5000);
    Doc().AddWaypoint("BEND", Place(3000), 5000);
    ExpectExport(kReceiverPlace);
    prompts.Expect("Exported 2 waypoints to the Garmin Trailmate 60.");
    Run(kIdGpsExport);
    const std::optional<std::string> whole = ReadTextFile(written, 1 << 20);
    ASSERT_TRUE(whole);
    const std::string cut = whole->substr(0, whole->find("<name>BEND"));
    WriteFile(written, AsBytes(cut));
    Doc().DeleteWaypoint(ford);

    const QString question =
        "KEST! cannot read the file in which the exports before left their waypoints and routes "
        "on your GPS receiver";
    ExpectExport(kReceiverPlace);
    prompts.Expect(question, Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent to the GPS receiver.");
    Run(kIdGpsExport);
    EXPECT_EQ(ReadTextFile(written, 1 << 20), cut);

    ExpectExport(kReceiverPlace);
    prompts.Expect(question, Answer::Yes);
    prompts.Expect("Exported 1 waypoint to the Garmin Trailmate 60.");
    Run(kIdGpsExport);
    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Ok());
    ASSERT_EQ(file->data.waypoints.size(), 1u);
    EXPECT_EQ(file->data.waypoints[0].name, "BEND");
}

// Before, each read back of the drive drew its track again as one more freehand route, with one
// more numbered waypoint where it begins, and the upload after it sent that waypoint to the unit.
TEST_F(GarminDriveTest, ReadAgainGivesTheMapItsTrackOnce) {
    const ImportKinds kinds;
    ImportFromReceiver(kinds, true);
    const QString names = NamesOf(Root().m_lstWaypoints);
    ASSERT_EQ(names, "TRAILHEAD CAMP LAKE PASS SUMMIT 001");
    ASSERT_EQ(Root().m_lstRoutes.size(), 1u);
    EXPECT_EQ(ImportFromReceiver(kinds, true).summary,
              "Imported 5 waypoints, 2 routes and 1 track. 5 of the waypoints, 2 of the routes and "
              "1 of the tracks were on the map already.");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), names);
    EXPECT_EQ(Root().m_lstRoutes.size(), 1u);
}

// Read with a waypoint for every track point, each read back gave the map 20 more numbered
// waypoints on the very places of the 20 that the read before had made, and the next upload sent
// them all to the unit.
TEST_F(GarminDriveTest, ReadAgainAsTrackWaypointsGivesEachPointOnce) {
    const ImportKinds kinds{.tracksAsWaypoints = true, .tracksAsRoutes = false};
    ImportFromReceiver(kinds, true);
    const QString names = NamesOf(Root().m_lstWaypoints);
    ASSERT_EQ(Root().m_lstWaypoints.size(), 25u);
    EXPECT_EQ(ImportFromReceiver(kinds, true).summary,
              "Imported 5 waypoints, 2 routes and 1 track. 5 of the waypoints, 2 of the routes and "
              "1 of the tracks were on the map already.");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), names);
    EXPECT_TRUE(Root().m_lstRoutes.empty());

    // A track that only begins on those places is a new one, with a waypoint at each point.
    ReceiverData longer = SampleReceiverData();
    longer.tracks[0].push_back({.latitude = 37.71, .longitude = -119.61, .metres = 1300});
    MakeGarminDrive(work.Root(), longer);
    EXPECT_THAT(ImportFromReceiver(kinds, true).summary.toStdString(),
                HasSubstr("21 new waypoints hold the tracks' points."));
    EXPECT_EQ(Root().m_lstWaypoints.size(), 46u);
}

// A name typed with a blank after it goes to the drive as typed, and its reader drops the blank.
// Before, each upload then took the waypoint and the route for new ones and wrote another copy of
// each beside those of the uploads before.
TEST_F(GarminDriveTest, GetsOneCopyOfANameWithBlanksAround) {
    CKestWaypoint* ford = Doc().AddWaypoint(" FORD ", Place(0), 5000);
    Doc().AddGpsRoute("CROSSING ")->AddWaypoint(ford);
    EXPECT_EQ(Upload(), "Exported 1 waypoint and 1 route to the Garmin Trailmate 60.");
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(Upload(),
                  "1 waypoint was on the GPS receiver already and was not sent again.\n1 route "
                  "was on the GPS receiver already and was not sent again.");
    }
    const std::optional<GpsReadResult> file = ReadGpxFile(written);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->data.waypoints.size(), 1u);
    EXPECT_EQ(file->data.routes.size(), 1u);
}

// A waypoint renamed and moved on the map comes back under its old name as a new one, and so with
// a new route over it. Told to replace the renamed one, the end of the import joins the two and
// drops the new route as a repeat. Before, the message said that a waypoint and a route were
// added, though the map gained neither.
TEST_F(ReceiverUploadTest, WhatTheNameQuestionsJoinIsNotCountedAsAdded) {
    const auto renameAndReplace = [&](const char* name) {
        CKestWaypoint* renamed = Doc().FindWaypoint(name);
        renamed->SetName(QString("THEIR ") + name);
        // One left on its spot would be known as the one that comes back, with no question.
        renamed->SetPosition(Place(20000, 1000));
        renamed->RecalcBounds();
        Doc().AddWaypoint(name, Place(20000), 5000);
        constexpr int kIdName = 1027;
        constexpr int kIdReplace = 1043;
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            dialog.Type(kIdName, QString("THEIR ") + name);
            dialog.Ok();
        }));
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Click(kIdReplace); }));
    };
    const QString settled =
        "As the names were settled, 1 waypoint and 1 route more were found on the map already, "
        "and were not added.";

    Attached<GarminSerialReceiver> gps;
    const ImportKinds kinds{.waypoints = true, .routes = true, .tracksAsRoutes = false};
    ImportFromReceiver(kinds, true);
    renameAndReplace("TRAILHEAD");
    EXPECT_EQ(ImportFromReceiver(kinds, true).summary,
              "5 of 5 waypoints were successfully imported.\n4 of them were on the map already, "
              "so 1 was added.\n2 routes with a total of 5 waypoints were successfully "
              "imported.\n1 of them was on the map already, so 1 was added.\n" +
                  settled + "\n");
    EXPECT_EQ(Root().m_lstWaypoints.size(), 6u);
    EXPECT_EQ(Root().m_lstGpsRoutes.size(), 2u);

    Doc().DeleteContents();
    AddSampleObjects(Doc());
    const Path file = work / "trip.gpx";
    ASSERT_EQ(ExportGpxFile(file, ExportScope::Everything, "1.1", "trip").failure, "");
    renameAndReplace("PEAK");
    EXPECT_EQ(
        ImportGpxFile(file, kinds).summary,
        "Imported 3 waypoints and 1 route. 2 of the waypoints were on the map already. " + settled);
    EXPECT_EQ(Root().m_lstWaypoints.size(), 4u);
    EXPECT_EQ(Root().m_lstGpsRoutes.size(), 1u);
}

// The receiver's CAMP comes in under the name that the user chose for it, for the map has a CAMP
// of its own elsewhere. Before, the next upload sent it back beside the receiver's CAMP, with the
// receiver's ASCENT through it as ASCENT-1, and each read back asked for a name again and gave the
// map one more copy of CAMP and ASCENT.
TEST_P(GarminUploadTest, AReceiversWaypointNamedOtherwiseOnTheMapIsKnownAsItsOwn) {
    SimulatedReceiver& gps = PlugCable();
    const ReceiverData before = gps.data;
    const ImportKinds kinds{.tracksAsRoutes = false};
    ASSERT_NO_FATAL_FAILURE(ReadCampUnderTheSuggestedName(kinds));
    const QString names = NamesOf(Root().m_lstWaypoints);
    for (int trip = 0; trip < 2; ++trip) {
        if (trip == 0) prompts.Expect("already holds a waypoint named CAMP.", Answer::No);
        EXPECT_EQ(ExportToReceiver(ExportScope::Everything, true).failure, "");
        gps.Pump();
        EXPECT_EQ(WaypointNamesOf(gps.data), WaypointNamesOf(before) + QStringList{"CAMP-1"})
            << trip;
        EXPECT_EQ(RouteNamesOf(gps.data), RouteNamesOf(before)) << trip;
        EXPECT_THAT(ImportFromReceiver(kinds, true).summary.toStdString(),
                    HasSubstr("6 of them were on the map already, so none was added."));
        EXPECT_EQ(NamesOf(Root().m_lstWaypoints), names) << trip;
        EXPECT_EQ(Root().m_lstGpsRoutes.size(), 2u) << trip;
    }
}

// Told to replace the receiver's CAMP with the map's, the upload sends the map's 001 as well,
// which is all that is left of the receiver's own, even when 001 comes first on the map.
TEST_P(GarminUploadTest, AReceiversWaypointReplacedByTheMapsNamesakeGoesAgainUnderItsNumber) {
    SimulatedReceiver& gps = PlugCable();
    const ReceiverData before = gps.data;
    Doc().AddWaypoint("CAMP", Place(20000), 5000);
    ExpectSuggestedName();
    ImportFromReceiver({.routes = false, .tracksAsRoutes = false}, true);
    Doc().DeleteWaypoint(Doc().FindWaypoint("CAMP"));
    Doc().AddWaypoint("CAMP", Place(20000), 5000);
    prompts.Expect("already holds a waypoint named CAMP.", Answer::Yes);
    EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).failure, "");
    gps.Pump();
    EXPECT_EQ(WaypointNamesOf(gps.data), WaypointNamesOf(before) + QStringList{"001"});
    ASSERT_EQ(gps.data.waypoints.size(), 6u);
    EXPECT_NEAR(gps.data.waypoints[1].latitude, Place(20000).GetLatitude(), 1e-6);
    EXPECT_NEAR(gps.data.waypoints[5].latitude, before.waypoints[1].latitude, 1e-6);
}

// A Halvoren holds its TRAILHEAD whole where the settings take names of six, and the map's own
// TRAILHEAD elsewhere goes to it as TRAI-1. Before, the receiver's TRAILHEAD, which came into the
// map as 001, went back to it as a copy on its spot, and its ASCENT through it under a new number.
TEST_F(ReceiverUploadTest, AReceiversWaypointNamedOtherwiseIsKnownWhenTheSettingsCutItsName) {
    Attached<HalvorenReceiver> gps;
    Prefs().GPSSettings.Model = -1;
    Prefs().GPSSettings.MaxWaypointChars = 6;
    const ReceiverData before = gps.data;
    Doc().AddWaypoint("TRAILHEAD", Place(20000), 5000);
    ExpectSuggestedName();
    const ImportKinds kinds{.tracksAsRoutes = false};
    ImportFromReceiver(kinds, true);
    ASSERT_EQ(NamesOf(Root().m_lstWaypoints), "TRAILHEAD 001 CAMP LAKE PASS SUMMIT");
    for (int trip = 0; trip < 2; ++trip) {
        EXPECT_EQ(ExportToReceiver(ExportScope::Everything, true).failure, "");
        gps.Pump();
        EXPECT_EQ(WaypointNamesOf(gps.data), WaypointNamesOf(before) + QStringList{"TRAI-1"})
            << trip;
        EXPECT_EQ(RouteNamesOf(gps.data), RouteNamesOf(before)) << trip;
        EXPECT_THAT(ImportFromReceiver(kinds, true).summary.toStdString(),
                    HasSubstr("6 of them were on the map already, so none was added."));
    }
}

// An upload of routes alone sends their points as the receiver's waypoints. Before, its result
// named the routes that went under names of their own, but not the points: the map's CAMP reached
// the receiver as CAMP-1 without a word.
TEST_P(GarminUploadTest, AnUploadOfRoutesNamesThePointsThatWentUnderNamesOfTheirOwn) {
    SimulatedReceiver& gps = PlugCable();
    CKestGpsRoute* route = Doc().AddGpsRoute("Towers");
    route->AddWaypoint(Doc().AddWaypoint("CAMP", Place(20000), 5000));
    route->AddWaypoint(Doc().AddWaypoint("Summit Lookout Tower South", Place(0), 5000));
    route->AddWaypoint(Doc().AddWaypoint("Summit Lookout Tower North", Place(0, 3000), 5000));
    prompts.Expect("already holds a waypoint named CAMP.", Answer::No);
    EXPECT_THAT(ExportToReceiver(ExportScope::AllRoutes, true).summary.toStdString(),
                HasSubstr("1 routes were successfully uploaded to Garmin.\n2 waypoints went "
                          "under names of their own, which the GPS receiver needs: CAMP as "
                          "CAMP-1, Summit Lookout Tower North as SUMMIT LOOKOUT TOW-1.\n"));
    gps.Pump();
    // Nothing is sent again, so nothing is renamed.
    EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary.trimmed(),
              "1 route was on the GPS receiver already and was not sent again.");
}

// Before, the first number was 1 over the receiver's own TRAILHEAD, CAMP and LAKE, which the
// upload replaced without reading the receiver or asking; and a first free slot alone would put a
// repeated upload beside the first one.
TEST_F(ReceiverUploadTest, AnEagleUploadBeginsAtTheFirstFreeSlotAndReplacesNothingUnasked) {
    Attached<EagleReceiver> gps;
    const ReceiverData before = gps.data;
    for (const char* name : {"FORD", "BEND", "FALLS"}) {
        Doc().AddWaypoint(name, Place(1000.0 * Root().m_lstWaypoints.size()), 5000);
    }
    const auto expectFirstNumber = [&](const QString& proposed, const QString& typed) {
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(CEagleFirstNumberDlg::kIdNumber), proposed);
            dialog.Type(CEagleFirstNumberDlg::kIdNumber, typed);
            dialog.Ok();
        }));
    };
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    expectFirstNumber("6", "1");
    prompts.Expect(
        "holds waypoints in the slots from 1 to 3, which this upload fills: TRAILHEAD, "
        "CAMP, LAKE.",
        Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent");
    gps.data.waypoints.resize(10);
    const ReceiverData held = gps.data;
    Run(kIdGpsExport);
    EXPECT_EQ(WaypointNamesOf(gps.data), WaypointNamesOf(held));

    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    expectFirstNumber("6", "6");
    prompts.Expect("3 of 3 valid waypoints were uploaded to Eagle.");
    Run(kIdGpsExport);
    const QStringList expected = WaypointNamesOf(before) + QStringList{"FORD", "BEND", "FALLS"};
    EXPECT_EQ(WaypointNamesOf(gps.data).mid(0, 8), expected);

    // Again, the same slots hold the same waypoints, which are not written again.
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    expectFirstNumber("6", "6");
    prompts.Expect("3 waypoints were on the GPS receiver already and were not sent again.");
    Run(kIdGpsExport);
    EXPECT_EQ(WaypointNamesOf(gps.data).mid(0, 9), expected + QStringList{""});

    // From slot 4, FORD goes there and FALLS into slot 6 over FORD's copy, which is no loss.
    // Before, the question named FORD among the waypoints replaced.
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    expectFirstNumber("6", "4");
    prompts.Expect(
        "holds waypoints in the slots from 4 to 6, which this upload fills: PASS, SUMMIT.\n\n",
        Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent");
    Run(kIdGpsExport);
}

// From a number of the user's own, the map's waypoints fill the slots in the map's order. Before,
// where each one that this took out of its slot went into another of those slots, as after the
// user cut and pasted CAMP, no question came: the receiver's waypoints moved without a word, and
// its routes, which go through slot numbers, led through other waypoints.
TEST_F(ReceiverUploadTest, AnEagleAsksBeforeATypedNumberMovesItsWaypointsToOtherSlots) {
    Attached<EagleReceiver> gps;
    ImportFromReceiver({.tracksAsRoutes = false}, true);
    Doc().DeleteWaypoint(Doc().FindWaypoint("TRAILHEAD"));
    Doc().RecreateWaypoint(Doc().FindWaypoint("CAMP"));
    const QStringList held = WaypointNamesOf(gps.data);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(CEagleFirstNumberDlg::kIdNumber), "3");
            dialog.Type(CEagleFirstNumberDlg::kIdNumber, "2");
            dialog.Ok();
        }));
        prompts.Expect(
            "Your GPS receiver holds waypoints in the slots from 2 to 5, which this upload "
            "fills.\n\nCAMP, LAKE, PASS, SUMMIT go into other slots there, and any of its routes "
            "through them will lead through other waypoints then.\n\nDo you want to go on?",
            answer);
        prompts.Expect(answer == Answer::No ? "You called off the upload, and nothing was sent"
                                            : "4 of 4 valid waypoints were uploaded to Eagle.");
        Run(kIdGpsExport);
        EXPECT_EQ(WaypointNamesOf(gps.data),
                  answer == Answer::No
                      ? held
                      : QStringList({"TRAILHEAD", "LAKE", "PASS", "SUMMIT", "CAMP"}));
    }
}

// Before, the same route uploaded again went to another route slot.
TEST_F(ReceiverUploadTest, AnEagleKeepsOneCopyOfARouteUploadedTwice) {
    Attached<EagleReceiver> gps;
    gps.data = {};
    gps.data.waypoints.resize(10);
    AddSampleObjects(Doc());
    for (const char* said : {"1 routes were successfully uploaded to Eagle.",
                             "1 route was on the GPS receiver already"}) {
        ExpectExport(kReceiverPlace);
        ExpectFirstNumberTaken("1");
        if (gps.data.routes.empty()) {
            prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
        }
        prompts.Expect(said);
        Run(kIdGpsExport);
        EXPECT_EQ(RouteNamesOf(gps.data), QStringList{"LOOP"});
    }
}

// Before, both routes reached the receiver as "Ridge Walk Al", which told them apart neither there
// nor in a read back, and the result named neither.
TEST_F(ReceiverUploadTest, AnEagleGetsRoutesThatCutToOneNameUnderNamesOfTheirOwn) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    const WaypointList points = AddNumberedWaypoints(3);
    CKestGpsRoute* creek = Doc().AddGpsRoute("Ridge Walk Along The Long Creek");
    CKestGpsRoute* river = Doc().AddGpsRoute("Ridge Walk Along The Long River");
    for (CKestWaypoint* each : {points[0], points[1]}) creek->AddWaypoint(each);
    for (CKestWaypoint* each : {points[1], points[2]}) river->AddWaypoint(each);
    for (const char* said :
         {"2 routes were successfully uploaded to Eagle.\n1 route went under a name of its own, "
          "which the GPS receiver needs: Ridge Walk Along The Long River as Ridge Walk -1.",
          "2 routes were on the GPS receiver already and were not sent again."}) {
        ExpectExport(kReceiverPlace);
        ExpectFirstNumberTaken("6");
        if (gps.data.routes.size() == 2) {
            for (int route = 0; route < 2; ++route) {
                prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
            }
        }
        prompts.Expect(said);
        Run(kIdGpsExport);
        EXPECT_EQ(RouteNamesOf(gps.data),
                  QStringList({"ASCENT", "RIDGE", "Ridge Walk Al", "Ridge Walk -1"}));
    }
}

// Before, 11 waypoints went to a unit of 10 slots, and after the failure none of the 4 routes was
// sent, without a word about them.
TEST_F(ReceiverUploadTest, AnEagleUploadThatWillNotFitSaysSoAndNamesTheRoutesLeftOut) {
    Attached<EagleReceiver> gps;
    gps.data = {};
    gps.data.waypoints.resize(10);
    const WaypointList waypoints = AddNumberedWaypoints(11);
    AddLegs(waypoints, {{"R1", 0}, {"R2", 2}, {"R3", 4}, {"R4", 9}});
    ExpectExport(kReceiverPlace);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    prompts.Expect(
        "From slot 1 on, your GPS receiver has 10 empty waypoint slots, so only 10 of the 11 "
        "waypoints fit; 1 will not be sent, nor the routes through them.",
        Answer::Yes);
    for (int route = 0; route < 3; ++route) {
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    }
    prompts.Expect(
        "10 of 11 valid waypoints were uploaded to Eagle.\nNot sent, for the GPS receiver has "
        "no room for it: WP11.\n3 routes were successfully "
        "uploaded to Eagle.\nNot sent, for the GPS receiver has no room for this route "
        "or its waypoints: R4.");
    Run(kIdGpsExport);
    EXPECT_EQ(WaypointNamesOf(gps.data).back(), "WP10");
    ASSERT_EQ(gps.data.routes.size(), 3u);
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"R1", "R2", "R3"}));
}

// Before, the second upload counted the receiver's own waypoints and the document's that the first
// upload had put in its slots as waypoints that would not be sent for want of room.
TEST_F(ReceiverUploadTest, AnEagleUploadedAgainCountsOnlyWhatHasNoRoomAsNotSent) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    AddNumberedWaypoints(11);
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    ExpectFirstNumberTaken("6");
    prompts.Expect("only 5 of the 11 waypoints fit; 6 will not be sent", Answer::Yes);
    prompts.Expect("5 of 11 valid waypoints were uploaded to Eagle.");
    Run(kIdGpsExport);
    ExpectImport(kReceiverPlace, {Import::kIdWaypoints});
    prompts.Expect("5 of them were on the map already, so 5 were added.");
    Run(kIdGpsImport);
    ASSERT_EQ(Root().m_lstWaypoints.size(), 16u);

    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    ExpectFirstNumberTaken("6");
    // The first upload's five are in their slots already.
    prompts.Expect(
        "From slot 6 on, your GPS receiver has no empty waypoint slot, so none of the 6 "
        "waypoints to send fit (10 more are on it already); they will not be sent, nor the "
        "routes through them.\n\nDo you want to go on without them?",
        Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent");
    Run(kIdGpsExport);

    // Clearing the other slots from the number proposed keeps the map's waypoints where the
    // receiver holds them, and empties no slot for the others.
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Check(CEagleFirstNumberDlg::kIdDeleteOthers);
        dialog.Ok();
    }));
    prompts.Expect(
        "Your GPS receiver has 10 waypoint slots, so from slot 6 on none of the 6 waypoints to "
        "send fit (10 more are on it already); they will not be sent, nor the routes through "
        "them.\n\nDo you want to go on without them?",
        Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent");
    Run(kIdGpsExport);

    // Before, the result of Yes counted "5 of 16" and gave the receiver's own waypoints, which it
    // keeps in slots 1 to 5, as not sent for want of room.
    const QStringList held = WaypointNamesOf(gps.data);
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    ExpectFirstNumberTaken("6");
    prompts.Expect("none of the 6 waypoints to send fit (10 more are on it already)", Answer::Yes);
    const char* const kResult =
        "0 of 6 valid waypoints were uploaded to Eagle.\n10 waypoints were on the GPS receiver "
        "already and were not sent again.\nNot sent, for the GPS receiver has no room for them: "
        "WP6, WP7, WP8, WP9, WP10, WP11.";
    prompts.Expect(kResult);
    Run(kIdGpsExport);
    EXPECT_EQ(prompts.Messages().back().text, QString(kResult));
    EXPECT_EQ(WaypointNamesOf(gps.data), held);
}

// Before, the question told one waypoint that the receiver holds already as "1 more are on it".
TEST_F(ReceiverUploadTest, AnEagleQuestionTellsOneWaypointOnItAlreadyAsOne) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    AddNumberedWaypoints(6);
    const ReceiverPoint camp = gps.data.waypoints[1];
    Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(camp.longitude, camp.latitude), 5000);
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    ExpectFirstNumberTaken("6");
    prompts.Expect(
        "From slot 6 on, your GPS receiver has 5 empty waypoint slots, so only 5 of the 6 "
        "waypoints fit (1 more is on it already); 1 will not be sent, nor the routes through "
        "them.",
        Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent");
    Run(kIdGpsExport);
}

// Before, a second upload gave the receiver's own routes, which go through its own waypoints in
// the slots that the upload leaves alone, as not sent for want of room; and with more routes in
// the document than the receiver has route slots, it left out those past the last slot, though
// the receiver held them, and reported a failure.
TEST_F(ReceiverUploadTest, AnEagleUploadedAgainFindsTheRoutesThroughTheSlotsLeftAlone) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    const WaypointList waypoints = AddNumberedWaypoints(11);
    AddLegs(waypoints, {{"R1", 0}, {"R2", 2}, {"R3", 9}});
    const auto fromSlotSix = [&](const char* question) {
        ExpectExport(kReceiverPlace);
        ExpectFirstNumberTaken("6");
        prompts.Expect(question, Answer::Yes);
    };
    const char* const kNoRoomForR3 =
        "Not sent, for the GPS receiver has no room for this route or its waypoints: R3.";
    fromSlotSix("only 5 of the 11 waypoints fit; 6 will not be sent");
    for (int route = 0; route < 2; ++route) {
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    }
    prompts.Expect(QString("2 routes were successfully uploaded to Eagle.\n") + kNoRoomForR3);
    Run(kIdGpsExport);
    ExpectImport(kReceiverPlace, {Import::kIdWaypoints, Import::kIdRoutes});
    prompts.Expect("4 routes with a total of 9 waypoints were successfully imported.");
    Run(kIdGpsImport);
    // One more than the receiver's 4 route slots.
    ASSERT_EQ(Root().m_lstGpsRoutes.size(), 5u);

    const ReceiverData held = gps.data;
    fromSlotSix("none of the 6 waypoints to send fit (10 more are on it already)");
    const QString result =
        QString(
            "0 of 6 valid waypoints were uploaded to Eagle.\n10 waypoints were on the GPS "
            "receiver already and were not sent again.\nNot sent, for the GPS receiver has no "
            "room for them: WP6, WP7, WP8, WP9, WP10, WP11.\n4 routes were on the GPS receiver "
            "already and were not sent again.\n") +
        kNoRoomForR3;
    prompts.Expect(result);
    Run(kIdGpsExport);
    EXPECT_EQ(prompts.Messages().back().text, result);
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"ASCENT", "RIDGE", "R1", "R2"}));
    for (size_t i = 0; i < held.routes.size(); ++i) {
        ASSERT_EQ(gps.data.routes[i].points.size(), held.routes[i].points.size());
        for (size_t point = 0; point < held.routes[i].points.size(); ++point) {
            EXPECT_EQ(gps.data.routes[i].points[point].name, held.routes[i].points[point].name);
        }
    }
}

// Before, a route of the receiver's own, read back into the document, went again with copies of
// its waypoints into the slots after the document's, though the receiver held them in the first
// slots: it then held TRAILHEAD, CAMP and LAKE twice, and ASCENT twice.
TEST_F(ReceiverUploadTest, AnEagleGetsNoCopiesOfItsOwnRoutesInAnUploadOfRoutes) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    CKestGpsRoute* route = Doc().AddGpsRoute("R1");
    for (int i = 0; i < 2; ++i) {
        route->AddWaypoint(Doc().AddWaypoint(QString("WP%1").arg(i + 1), Place(900.0 * i), 5000));
    }
    ExpectImport(kReceiverPlace, {Import::kIdWaypoints, Import::kIdRoutes});
    prompts.Expect("2 routes with a total of 5 waypoints were successfully imported.");
    Run(kIdGpsImport);

    ExpectExport(kReceiverPlace, ExportScope::AllRoutes);
    ExpectFirstNumberTaken("6");
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    const char* const kResult =
        "1 routes were successfully uploaded to Eagle.\n2 routes were on the GPS receiver already "
        "and were not sent again.";
    prompts.Expect(kResult);
    Run(kIdGpsExport);
    EXPECT_EQ(prompts.Messages().back().text, QString(kResult));
    EXPECT_EQ(WaypointNamesOf(gps.data), QStringList({"TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT",
                                                      "WP1", "WP2", "", "", ""}));
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"ASCENT", "RIDGE", "R1"}));
}

// Before, routes that bring their own waypoints took the empty slots in the order of their points:
// a first route with more new points than there were empty slots took them all and still could
// not go. The question's "send the 2 that fit" then sent nothing, and a later route that fitted
// those slots was left out as well.
TEST_F(ReceiverUploadTest, AnEagleRouteThatCannotGoLeavesTheEmptySlotsToOneThatCan) {
    Attached<EagleReceiver> gps;
    gps.waypointSlots = 7;
    gps.data.waypoints.resize(7);
    const auto receivers = [&](size_t slot) {
        const ReceiverPoint& point = gps.data.waypoints[slot];
        return Doc().AddWaypoint(FromCp1252(point.name),
                                 CGeoPoint::FromDegrees(point.longitude, point.latitude), 5000);
    };
    const auto addRoute = [&](const char* name, CKestWaypoint* from, const QStringList& points) {
        CKestGpsRoute* route = Doc().AddGpsRoute(name);
        route->AddWaypoint(from);
        for (const QString& point : points) {
            route->AddWaypoint(
                Doc().AddWaypoint(point, Place(900.0 * Root().m_lstWaypoints.size()), 5000));
        }
    };
    addRoute("Far", receivers(0), {"X1", "X2", "X3"});
    addRoute("Near", receivers(1), {"N1", "N2"});
    ExpectExport(kReceiverPlace, ExportScope::AllRoutes);
    ExpectFirstNumberTaken("1");
    prompts.Expect(
        "From slot 1 on, your GPS receiver has 2 empty waypoint slots, so only 2 of the 5 "
        "waypoints fit (2 more are on it already); 3 will not be sent, nor the routes through "
        "them.",
        Answer::Yes);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    const char* const kResult =
        "1 routes were successfully uploaded to Eagle.\nNot sent, for the GPS receiver has no room "
        "for this route or its waypoints: Far.";
    prompts.Expect(kResult);
    Run(kIdGpsExport);
    EXPECT_EQ(prompts.Messages().back().text, QString(kResult));
    EXPECT_EQ(WaypointNamesOf(gps.data),
              QStringList({"TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "N1", "N2"}));
    ASSERT_EQ(RouteNamesOf(gps.data), QStringList({"ASCENT", "RIDGE", "Near"}));
    EXPECT_EQ(WaypointNamesOf({.waypoints = gps.data.routes[2].points}),
              QStringList({"CAMP", "N1", "N2"}));
}

// A receiver that stops answering part way is still a failure, though the user agreed to less; one
// that is unplugged stopped for certain, whatever room it had. One warning says so, with what went
// before the receiver stopped.
TEST_F(ReceiverUploadTest, AnEagleThatStopsDuringAnUploadIsReported) {
    const struct {
        const char* fault;
        int ReceiverFaults::*after;
        const char* said;
    } cases[] = {
        {"silent", &ReceiverFaults::silentAfter,
         "The GPS did not take everything. It has no room left, or it stopped responding."},
        {"unplugged", &ReceiverFaults::unpluggedAfter,
         "The GPS stopped responding. You may want to check the connection and try again."},
    };
    for (const auto& [fault, after, said] : cases) {
        SCOPED_TRACE(fault);
        Attached<EagleReceiver> gps;
        gps.data = {};
        Doc().DeleteContents();
        AddNumberedWaypoints(3);
        // It answers the link check, both readings of its ten slots and the first write, and no
        // more.
        gps.faults.*after = 25;
        ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
        prompts.Expect(QString(said) + "\n\n1 of 3 valid waypoints were uploaded to Eagle.");
        Run(kIdGpsExport);
        EXPECT_TRUE(prompts.AllAnswered());
    }
}

// Before, a document's Camp went to a free slot as CAMP beside the receiver's own CAMP.
TEST_F(ReceiverUploadTest, AnEagleUploadGivesNoNameThatTheReceiverHoldsElsewhere) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    Prefs().GPSSettings.MaxWaypointChars = 6;
    Doc().AddWaypoint("Camp", Place(9000.0), 5000);
    Doc().AddWaypoint("Summit", Place(9900.0), 5000);
    Doc().AddWaypoint("Ford", Place(10800.0), 5000);
    const auto expectFirstNumber = [&](const QString& typed) {
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            dialog.Type(CEagleFirstNumberDlg::kIdNumber, typed);
            dialog.Ok();
        }));
    };
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    expectFirstNumber("6");
    prompts.Expect(
        "3 of 3 valid waypoints were uploaded to Eagle.\n2 waypoints went under names of their "
        "own, which the GPS receiver needs: Camp as CAMP-1, Summit as SUMM-1.");
    Run(kIdGpsExport);
    EXPECT_EQ(
        WaypointNamesOf(gps.data).mid(0, 8),
        QStringList({"TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "CAMP-1", "SUMM-1", "FORD"}));

    // The slots that an upload fills hold no names that it must avoid.
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    expectFirstNumber("2");
    prompts.Expect("which this upload fills: CAMP, LAKE, PASS.", Answer::Yes);
    prompts.Expect(
        "3 of 3 valid waypoints were uploaded to Eagle.\n2 waypoints went under names of their "
        "own, which the GPS receiver needs: Summit as SUMM-2, Ford as FORD-1.");
    Run(kIdGpsExport);
    EXPECT_EQ(WaypointNamesOf(gps.data).mid(0, 8),
              QStringList(
                  {"TRAILHEAD", "CAMP", "SUMM-2", "FORD-1", "SUMMIT", "CAMP-1", "SUMM-1", "FORD"}));
}

// Before, a waypoint that went as CAMP-1 was not known again by that name: the next upload was
// proposed the first free slot, and the receiver got a second copy of the document.
TEST_F(ReceiverUploadTest, AnEagleUploadedThreeTimesHoldsOneCopyUnderTheSameNames) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    Doc().AddWaypoint("Camp", Place(9000.0), 5000);
    Doc().AddWaypoint("Ford", Place(9900.0), 5000);
    const QStringList expected = {"TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT",
                                  "CAMP-1",    "FORD", "",     "",     ""};
    for (int upload = 0; upload < 3; ++upload) {
        ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
        ExpectFirstNumberTaken("6");
        // The next ones find the waypoints in their slots.
        prompts.Expect(upload == 0 ? "2 of 2 valid waypoints were uploaded to Eagle.\n1 waypoint "
                                     "went under a name of its own, which the GPS receiver needs: "
                                     "Camp as CAMP-1."
                                   : "2 waypoints were on the GPS receiver already and were not "
                                     "sent again.");
        Run(kIdGpsExport);
        EXPECT_EQ(WaypointNamesOf(gps.data), expected) << upload;
    }
}

// The slot that an upload gives a waypoint held elsewhere keeps what it holds. Before, WP7 there
// was counted as not sent for want of room, in the question and in the result, though the receiver
// kept it.
TEST_F(ReceiverUploadTest, AnEagleCountsAWaypointInASlotThatTheUploadKeepsAsOnItAlready) {
    Attached<EagleReceiver> gps;
    gps.data.waypoints.resize(10);
    const WaypointList waypoints = AddNumberedWaypoints(7);
    for (const auto& [slot, index] : {std::pair(5, 1), {6, 0}, {7, 6}}) {
        const CGeoPoint place = waypoints[static_cast<size_t>(index)]->GetPosition();
        gps.data.waypoints[static_cast<size_t>(slot)] = {
            .name = QString("WP%1").arg(index + 1).toStdString(),
            .latitude = place.GetLatitude(),
            .longitude = place.GetStandardLongitude()};
    }
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    ExpectFirstNumberTaken("7");
    // WP1 is in the slot that the upload gives it.
    prompts.Expect(
        "From slot 7 on, your GPS receiver has 2 empty waypoint slots, so only 2 of the 4 "
        "waypoints fit (3 more are on it already); 2 will not be sent",
        Answer::Yes);
    const char* const kResult =
        "2 of 4 valid waypoints were uploaded to Eagle.\n3 waypoints were on the GPS receiver "
        "already and were not sent again.\nNot sent, for the GPS receiver has no room for them: "
        "WP5, WP6.";
    prompts.Expect(kResult);
    Run(kIdGpsExport);
    EXPECT_EQ(prompts.Messages().back().text, QString(kResult));
    EXPECT_EQ(WaypointNamesOf(gps.data), QStringList({"TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT",
                                                      "WP2", "WP1", "WP7", "WP3", "WP4"}));
}

// A read back brings the receiver's own waypoints and routes into the map. Before, the next
// upload of everything wrote those of them that fell in its run of slots a second time, as
// TRAILH-1, CAMP-1 and LAKE-1, though the receiver held each in a slot that it left alone; and
// TRAILHEAD, longer than the settings let an upload send, was not known as held at all.
TEST_F(ReceiverUploadTest, AnEagleGetsNoSecondCopyOfWhatAReadBackBroughtIntoTheMap) {
    Prefs().GPSSettings.MaxWaypointChars = 8;
    Attached<EagleReceiver> gps;
    Doc().AddWaypoint("Camp Site", Place(9000.0), 5000);
    Doc().AddWaypoint("Ford", Place(9900.0), 5000);
    const auto upload = [&](ExportScope scope) {
        ExpectFirstNumberTaken("6");
        return ExportToReceiver(scope, true).summary;
    };
    upload(ExportScope::AllWaypoints);
    const QStringList held = WaypointNamesOf(gps.data);
    ASSERT_EQ(held.size(), 7);
    ImportFromReceiver({.tracksAsRoutes = false}, true);
    ASSERT_EQ(Root().m_lstWaypoints.size(), 7u);

    EXPECT_EQ(upload(ExportScope::Everything),
              "7 waypoints were on the GPS receiver already and were not sent again.\n2 routes "
              "were on the GPS receiver already and were not sent again.\n");
    EXPECT_EQ(WaypointNamesOf(gps.data), held);
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"ASCENT", "RIDGE"}));
}

// An Eagle with every slot taken listed a waypoint renamed in the map since the last upload as
// "Not sent, for the GPS receiver has no room", though it held that waypoint under the old name.
// The slot that holds it at its place with the time that it was sent takes it again under the
// new name, after the question that names the old one; a waypoint new at that spot, with another
// time, is no copy of it and finds no room.
TEST_F(ReceiverUploadTest, AnEagleTakesAWaypointRenamedInTheMapIntoItsSlot) {
    const struct {
        const char* edit;
        std::function<void(CKestWaypoint&)> change;
        const char* question;
        const char* said;
        const char* inLastSlot;
    } cases[] = {
        {"renamed", [](CKestWaypoint& last) { last.SetName("Ford"); },
         "holds waypoints in the slots from 6 to 10, which this upload fills: W10.",
         "1 of 1 valid waypoints were uploaded to Eagle.\n4 waypoints were on the GPS receiver "
         "already and were not sent again.\n",
         "FORD"},
        {"replaced by a new one",
         [this](CKestWaypoint& last) {
             CKestWaypoint* ford = Doc().AddWaypoint("Ford", last.GetPosition(), 5000);
             ford->m_tTime = last.m_tTime + 3600;
             Doc().DeleteWaypoint(&last);
         },
         "has no empty waypoint slot, so the 1 waypoint to send does not fit (4 more are on it "
         "already)",
         "0 of 1 valid waypoints were uploaded to Eagle.\n4 waypoints were on the GPS receiver "
         "already and were not sent again.\nNot sent, for the GPS receiver has no room for it: "
         "Ford.\n",
         "W10"},
    };
    for (const auto& each : cases) {
        Attached<EagleReceiver> gps;
        Doc().DeleteContents();
        for (int i = 6; i <= 10; ++i) {
            Doc().AddWaypoint(QString("W%1").arg(i), Place(0, 2000.0 * i), 5000)->m_tTime =
                1784000000 + i;
        }
        ExpectFirstNumberTaken("6");
        EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).failure, "");
        ASSERT_EQ(WaypointNamesOf(gps.data).size(), 10);

        each.change(*Root().m_lstWaypoints.back());
        ExpectFirstNumberTaken("6");
        prompts.Expect(each.question, Answer::Yes);
        EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).summary, each.said)
            << each.edit;
        EXPECT_EQ(WaypointNamesOf(gps.data).back(), each.inLastSlot) << each.edit;
    }
}

// The receiver's CAMP lies far from the map's, so the first read back has the user give it another
// name in the map, and the next read back knows it under that name. Before, an upload of
// everything wrote it into a slot of its own as BASE and sent ASCENT through that slot again,
// though the receiver held both where the upload left them alone.
TEST_F(ReceiverUploadTest, AnEagleWaypointRenamedInTheMapIsStillKnownAsTheReceiversOwn) {
    Attached<EagleReceiver> gps;
    Doc().AddWaypoint("CAMP", Place(20000), 5000);
    const ImportKinds kinds{.waypoints = true, .routes = true, .tracksAsRoutes = false};
    constexpr int kIdName = 1027;
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Type(kIdName, "BASE");
        dialog.Ok();
    }));
    ImportFromReceiver(kinds, true);
    ASSERT_EQ(NamesOf(Root().m_lstWaypoints), "CAMP TRAILHEAD BASE LAKE PASS SUMMIT");

    EXPECT_EQ(ImportFromReceiver(kinds, true).summary,
              "5 valid waypoints were successfully imported.\n5 of them were on the map already, "
              "so none was added.\n2 routes with a total of 5 waypoints were successfully "
              "imported.\n2 of them were on the map already, so none was added.\n");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "CAMP TRAILHEAD BASE LAKE PASS SUMMIT");
    EXPECT_EQ(Root().m_lstGpsRoutes.size(), 2u);

    ExpectFirstNumberTaken("6");
    EXPECT_EQ(ExportToReceiver(ExportScope::Everything, true).summary,
              "1 of 1 valid waypoints were uploaded to Eagle.\n5 waypoints were on the GPS "
              "receiver already and were not sent again.\n1 waypoint went under a name of its "
              "own, which the GPS receiver needs: CAMP as CAMP-1.\n2 routes were on the GPS "
              "receiver already and were not sent again.\n");
    EXPECT_EQ(WaypointNamesOf(gps.data),
              QStringList({"TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "CAMP-1"}));
    EXPECT_EQ(RouteNamesOf(gps.data), QStringList({"ASCENT", "RIDGE"}));
}

// Before, a Garmin got the dot for every waypoint, and what it held came back without a symbol.
TEST_P(GarminUploadTest, SymbolsGoAndComeBackByName) {
    const auto symbolOf = [](const CKestWaypoint* waypoint) -> QString {
        return waypoint && waypoint->m_pSymbolStyle ? waypoint->m_pSymbolStyle->m_strName : "-";
    };
    SimulatedReceiver& gps = PlugCable();
    const std::pair<const char*, const char*> sent[] = {
        {"Tent", "Campsite"}, {"Top", "Summit"}, {"Spring", "Yellow Diamond"}, {"Plain", ""}};
    for (const auto& [name, symbol] : sent) {
        CKestWaypoint* waypoint =
            Doc().AddWaypoint(name, Place(0, 1000.0 * Root().m_lstWaypoints.size()), 5000);
        if (*symbol) waypoint->m_pSymbolStyle = GetStyleTable().NamedSymbolStyle(symbol);
    }
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    prompts.Expect("4 of 4 waypoints were successfully uploaded");
    Run(kIdGpsExport);
    gps.Pump();
    std::map<std::string, uint16_t> held;
    for (const ReceiverPoint& point : gps.data.waypoints) held[point.name] = point.symbol;
    EXPECT_EQ(held["TENT"], 151);
    EXPECT_EQ(held["TOP"], 8246);
    EXPECT_EQ(held["SPRING"], 18);
    EXPECT_EQ(held["PLAIN"], 18);

    Doc().DeleteContents();
    ExpectImport(kReceiverPlace, {Import::kIdWaypoints});
    prompts.Expect("9 of 9 waypoints were successfully imported.");
    Run(kIdGpsImport);
    const CKestWaypoint* camp = Doc().FindWaypoint("TENT");
    EXPECT_EQ(symbolOf(camp), "Campsite");
    // The document's own Campsite, with its picture.
    EXPECT_EQ(camp->m_pSymbolStyle.Get(), GetStyleTable().NamedSymbolStyle("Campsite"));
    EXPECT_EQ(symbolOf(Doc().FindWaypoint("TOP")), "Summit");
    for (const char* plain : {"SPRING", "PLAIN", "CAMP"}) {
        EXPECT_EQ(symbolOf(Doc().FindWaypoint(plain)), "-") << plain;
    }
}

// Before, a character that the receiver refuses was left out with the blanks around it kept, and
// the cut kept them too: "Ford & Bridge #2" went as "FORD  ", "Hawk's Nest" as "HAWKS ", and
// "Lakeside Overlook & Camp" to a Suunto as "Lakeside Overlook  ". Every make gets the same names,
// and a second upload of the document finds them there.
struct NamesRow {
    UploadMakeRow make;
    /// It takes 19 characters, in small letters too, as a Suunto does.
    bool smallLetters = false;
};
using NamesOnEveryMakeTest = UploadTableTest<NamesRow>;

TEST_P(NamesOnEveryMakeTest, AreInItsCharactersWithoutStrayBlanks) {
    Prefs().GPSSettings.AcceptedChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
    Prefs().GPSSettings.MaxWaypointChars = 6;
    const struct {
        const char* name;
        const char* cut;
        const char* smallLetters;
    } cases[] = {
        {"Ford & Bridge #2", "FORD B", "Ford Bridge 2"},
        {"Hawk's Nest", "HAWKS", "Hawks Nest"},
        {"Café Élan", "CAFE E", "Cafe Elan"},
        // A letter with two marks decomposes one at a time. Before, only the first was taken
        // off, and "Hà Nội" went as HA NI.
        {"Hà Nội", "HA NOI", "Ha Noi"},
        {"Ǻṩ Ệ", "AS E", "As E"},
        // Letters with a stroke have none, but stand for the letters under it. Before, Đurđevac
        // went as UREVAC and Łazy as AZY.
        {"Đurđevac Ridge", "DURDEV", "Durdevac Ridge"},
        {"Łazy Ørn", "LAZY O", "Lazy Orn"},
        // Nor do the thorn and eth, which stand for th and d. Before, Þingvellir went as INGVEL.
        {"Þingvellir", "THINGV", "THingvellir"},
        {"Hróðmar", "HRODMA", "Hrodmar"},
        // Cyrillic letters have neither.
        {"Жаба Peak", "PEAK", "Peak"},
        {"& Co", "CO", "Co"},
        {"Hut &", "HUT", "Hut"},
        {"A", "A", "A"},
        {"Lakeside Overlook & Camp", "LAKESI", "Lakeside Overlook C"},
    };
    UploadMake& make = Plug();
    // An Eagle's first free slot, and nothing else asked.
    if (auto* eagle = dynamic_cast<EagleReceiver*>(make.Cable())) eagle->waypointSlots = 20;
    QStringList expected;
    for (const auto& each : cases) {
        Doc().AddWaypoint(each.name, Place(0, 1000.0 * Root().m_lstWaypoints.size()), 5000);
        expected << (GetParam().smallLetters ? each.smallLetters : each.cut);
    }
    const qsizetype own = make.WaypointNames().size();
    for (int upload = 0; upload < 2; ++upload) {
        make.ExpectUpload(ExportScope::AllWaypoints);
        EXPECT_EQ(ExportToReceiver(ExportScope::AllWaypoints, true).failure, "");
        EXPECT_EQ(make.WaypointNames().mid(own), expected) << upload;
    }
}
INSTANTIATE_TEST_SUITE_P(Makes, NamesOnEveryMakeTest,
                         testing::Values(NamesRow{kGarminSerialMake}, NamesRow{kGarminUsbMake},
                                         NamesRow{kHalvorenMake}, NamesRow{kEagleMake},
                                         NamesRow{kRoventaMake}, NamesRow{kSuuntoMake, true}),
                         RowName{});

// Mends edits that never reached a Halvoren, a Roventa or a Garmin: a document read from it, with a
// waypoint's elevation and comment edited, went to it again, and it kept the old values, while the
// result said that the waypoint was on it already and was not sent again.
struct EditedWaypointRow {
    UploadMakeRow make;
    /// Its line for the one waypoint sent.
    const char* sent;
};
using EditedWaypointTest = UploadTableTest<EditedWaypointRow>;

TEST_P(EditedWaypointTest, GoesAgainToTheReceiverAfterARead) {
    const ImportKinds waypoints{.waypoints = true, .routes = false, .tracksAsRoutes = false};
    const QStringList sample{"TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"};
    UploadMake& make = Plug();
    make.ExpectRead();
    EXPECT_EQ(ImportFromReceiver(waypoints, true).failure, "");
    CKestWaypoint* lake = Doc().FindWaypoint("LAKE");
    ASSERT_NE(lake, nullptr);
    lake->m_nElevation = 213'360;
    lake->m_strComment = "DRY IN AUGUST";
    for (const QString& said :
         {GetParam().sent +
              QString("\n4 waypoints were on the GPS receiver already and were not sent again.\n1 "
                      "waypoint was on the GPS receiver with other details and was sent again "
                      "with the map's."),
          QString("5 waypoints were on the GPS receiver already and were not sent again.")}) {
        make.ExpectUpload(ExportScope::AllWaypoints);
        const TransferOutcome outcome = ExportToReceiver(ExportScope::AllWaypoints, true);
        EXPECT_EQ(outcome.summary.trimmed(), said);
        EXPECT_THAT(make.WaypointNames(), testing::UnorderedElementsAreArray(sample));
    }
    Doc().DeleteContents();
    make.ExpectRead();
    EXPECT_EQ(ImportFromReceiver(waypoints, true).failure, "");
    EXPECT_THAT(NamesOf(Root().m_lstWaypoints).split(' '),
                testing::UnorderedElementsAreArray(sample));
    EXPECT_EQ(Doc().FindWaypoint("LAKE")->GetElevationFeet(), 7000);
    EXPECT_EQ(Doc().FindWaypoint("LAKE")->m_strComment, "DRY IN AUGUST");
}
// A Halvoren keeps whole feet, a Garmin metres as a float: 2133.6.
INSTANTIATE_TEST_SUITE_P(
    Makes, EditedWaypointTest,
    testing::Values(EditedWaypointRow{kHalvorenMake, "1 of 1 waypoints were uploaded to Halvoren."},
                    EditedWaypointRow{kGarminSerialMake,
                                      "1 of 1 waypoints were successfully uploaded to Garmin."},
                    EditedWaypointRow{kGarminUsbMake,
                                      "1 of 1 waypoints were successfully uploaded to Garmin."},
                    EditedWaypointRow{kRoventaMake, "1 of 1 waypoints were uploaded to Halvoren."}),
    RowName{});

// Mends a result that told an edit twice: a Roventa's route file holds the points of its routes,
// so an edited LAKE of the receiver's ASCENT went again into both files, and an upload of the
// waypoints and routes said "1 waypoint was on the GPS receiver with other details and was sent
// again" once for each, as if two had changed.
TEST_F(ReceiverUploadTest, ARoventaUploadTellsAnEditedRoutePointOnce) {
    UseRoventaDrive();
    const auto answerDialog = [&] {
        prompts.ExpectDialog(
            Drive([](DialogDriver& dialog) { dialog.Click(HalvorenUSBDlg::kIdOkButton); }));
    };
    answerDialog();
    EXPECT_EQ(ImportFromReceiver({.waypoints = true, .routes = true, .tracksAsRoutes = false}, true)
                  .failure,
              "");
    CKestWaypoint* lake = Doc().FindWaypoint("LAKE");
    ASSERT_NE(lake, nullptr);
    lake->m_nElevation = 213'360;
    lake->m_strComment = "DRY IN AUGUST";
    answerDialog();
    const QString summary = ExportToReceiver(ExportScope::Everything, true).summary;
    EXPECT_EQ(summary.count("with other details"), 1) << summary.toStdString();
    EXPECT_THAT(summary.toStdString(), HasSubstr("2 routes were on the GPS receiver already"));
    for (const char* file : {"My POIs/Default POI File.upt", "Routes/Default Route File.rte"}) {
        const std::string text = ReadTextFile(work.Root() / file).value_or("");
        EXPECT_THAT(text, HasSubstr(",LAKE,DRY IN AUGUST,")) << file;
        EXPECT_THAT(text, testing::Not(HasSubstr(",LAKE,GOOD WATER,"))) << file;
    }
}

// Mends a Roventa's result that said only that a waypoint went under a name of its own, though the
// map's waypoint took that name as well: the user was left to believe that the map kept the name
// that it had. A Halvoren on a serial port keeps such names to itself.
struct TakenNamesRow {
    UploadMakeRow make;
    const char* said;
    const char* namesAfter;
};
using TakenNamesTest = UploadTableTest<TakenNamesRow>;

TEST_P(TakenNamesTest, AResultSaysWhetherTheMapTookTheNamesThatTheReceiverNeeded) {
    Prefs().GPSSettings.MaxWaypointChars = 8;
    UploadMake& make = Plug();
    Doc().AddWaypoint("GRANITE LAKES UPPER BASIN", Place(0), 5000);
    Doc().AddWaypoint("GRANITE LAKES UPPER MEADOW", Place(3000), 5000);
    make.ExpectUpload(ExportScope::AllWaypoints);
    const TransferOutcome outcome = ExportToReceiver(ExportScope::AllWaypoints, true);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_THAT(outcome.summary.toStdString(), HasSubstr(GetParam().said));
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), GetParam().namesAfter);
}
INSTANTIATE_TEST_SUITE_P(
    Makes, TakenNamesTest,
    testing::Values(
        TakenNamesRow{kHalvorenMake,
                      "1 waypoint went under a name of its own, which the GPS receiver needs: "
                      "GRANITE LAKES UPPER MEADOW as GRANIT-1.\n",
                      "GRANITE LAKES UPPER BASIN GRANITE LAKES UPPER MEADOW"},
        TakenNamesRow{kRoventaMake,
                      "1 waypoint went under a name of its own, which the GPS receiver needs, and "
                      "took it in the map: GRANITE LAKES UPPER MEADOW as GRANIT-1.\n",
                      "GRANITE LAKES UPPER BASIN GRANIT-1"}),
    RowName{});

// A Halvoren and a Roventa tell Camp from CAMP, but the map does not. Its Camp elsewhere has the
// receiver's CAMP come in as 001: before, the upload looked for the map's name of it in the
// receiver's letter case, found none, and sent 001 as a copy of CAMP on its spot at every upload,
// with the receiver's ASCENT through it as a route of a new number. Its Summit on the spot of the
// receiver's SUMMIT goes beside it, and the read takes SUMMIT for it: before, the receiver's RIDGE
// through SUMMIT, read through the map's Summit, went again as a route of a new number.
TEST_F(ReceiverUploadTest, AReceiversWaypointNamedOtherwiseForANameInOtherLettersIsItsOwn) {
    const struct {
        const char* name;
        bool onReceiversSpot;
        const char* namesRead;
        const char* heldFirst;
        const char* heldThen;
        const char* readAgain;
    } cases[] = {
        {"Camp", false, "Camp TRAILHEAD 001 LAKE PASS SUMMIT",
         "5 waypoints were on the GPS receiver", "6 waypoints were on the GPS receiver",
         "6 of them were on the map already, so none"},
        {"Summit", true, "Summit TRAILHEAD CAMP LAKE PASS", "4 waypoints were on the GPS receiver",
         "5 waypoints were on the GPS receiver", "6 of them were on the map already, so none"},
    };
    const auto roundTrips = [&](const auto& each, auto&& gps,
                                const std::function<QStringList()>& waypoints,
                                const std::function<QStringList()>& routes,
                                const std::function<void()>& answerDialog) {
        Prefs().GPSSettings.Model = -1;
        Prefs().GPSSettings.AcceptedChars =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
        const QStringList waypointsBefore = waypoints();
        const QStringList routesBefore = routes();
        const ImportKinds kinds{.tracksAsRoutes = false};
        {
            Doc().DeleteContents();
            answerDialog();
            ImportFromReceiver(kinds, true);
            const CGeoPoint spot = Doc().FindWaypoint(QString(each.name).toUpper())->GetPosition();
            Doc().DeleteContents();
            Doc().AddWaypoint(each.name, each.onReceiversSpot ? spot : Place(20000), 5000);
            answerDialog();
            if (!each.onReceiversSpot) ExpectSuggestedName();
            ImportFromReceiver(kinds, true);
            ASSERT_EQ(NamesOf(Root().m_lstWaypoints), each.namesRead);
            for (const char* held : {each.heldFirst, each.heldThen}) {
                answerDialog();
                const TransferOutcome outcome = ExportToReceiver(ExportScope::Everything, true);
                gps.Pump();
                EXPECT_EQ(outcome.failure, "");
                EXPECT_THAT(outcome.summary.toStdString(), HasSubstr(held));
                EXPECT_THAT(outcome.summary.toStdString(),
                            HasSubstr("2 routes were on the GPS receiver already"))
                    << held;
                EXPECT_THAT(waypoints(), testing::UnorderedElementsAreArray(waypointsBefore +
                                                                            QStringList{each.name}))
                    << held;
                EXPECT_EQ(routes(), routesBefore) << held;
                answerDialog();
                EXPECT_THAT(ImportFromReceiver(kinds, true).summary.toStdString(),
                            HasSubstr(each.readAgain))
                    << held;
                EXPECT_EQ(Root().m_lstGpsRoutes.size(), 2u) << held;
            }
        }
    };
    for (const auto& each : cases) {
        Attached<HalvorenReceiver> gps;
        roundTrips(
            each, gps, [&] { return WaypointNamesOf(gps.data); },
            [&] { return RouteNamesOf(gps.data); }, [] {});
    }
    for (const auto& each : cases) {
        UseRoventaDrive();
        struct {
            void Pump() {}
        } drive;
        const auto routeFileLines = [&](const char* tag, int field) {
            QStringList names;
            const std::string text =
                ReadTextFile(work.Root() / "Routes/Default Route File.rte").value_or("");
            for (const QString& line : QString::fromLatin1(text).split("\r\n")) {
                if (line.startsWith(tag)) names << line.section(u',', field, field);
            }
            return names;
        };
        roundTrips(
            each, drive, [&] { return PoiFileNames(work.Root()) + routeFileLines("$PHLVWPL", 7); },
            [&] { return routeFileLines("$PHLVRTE", 5); },
            [&] {
                prompts.ExpectDialog(
                    Drive([](DialogDriver& dialog) { dialog.Click(HalvorenUSBDlg::kIdOkButton); }));
            });
    }
}

// A read takes the unit's CAMP for a hand-made Camp on its spot, so the unit's ASCENT comes into
// the map through Camp. Before, the next upload took ASCENT for a route that the unit lacked and
// wrote it into the program's file, so that the unit held it twice, and Camp beside CAMP.
TEST_F(GarminDriveTest, ARouteReadThroughAWaypointInOtherLettersIsNotSentAgain) {
    const auto routesWritten = [&] {
        const std::optional<GpsReadResult> file = ReadGpxFile(written);
        QStringList names;
        for (const GpsRouteRecord& route : file ? file->data.routes : GpsData{}.routes)
            names << route.name;
        return names;
    };
    const QString said = "1 of the waypoints was on the map already.";
    ASSERT_NO_FATAL_FAILURE(ReadThroughCamp(said));
    // Camp, with CAMP's details, is the unit's CAMP: nothing goes.
    for (int trip = 0; trip < 2; ++trip) {
        EXPECT_EQ(UploadEverything().trimmed(),
                  "5 waypoints were on the GPS receiver already and were not sent again.\n" +
                      kRoutesHeld);
    }
    EXPECT_FALSE(std::filesystem::exists(written));

    // A route through a Camp edited after the read goes again.
    for (const auto& [what, edit] : CampEdits()) {
        SCOPED_TRACE(what);
        std::filesystem::remove(written);
        ASSERT_NO_FATAL_FAILURE(ReadThroughCamp(said));
        edit(*Doc().FindWaypoint("Camp"));
        EXPECT_THAT(UploadEverything().toStdString(),
                    HasSubstr("Exported 1 waypoint and 1 route to the Garmin Trailmate 60."));
        EXPECT_EQ(routesWritten(), QStringList{"ASCENT"});
    }

    // The program's own file holds the names that it sent, and one spelt otherwise on the map
    // since is the user's edit: the map's route through it goes again.
    std::filesystem::remove(written);
    Doc().DeleteContents();
    CKestGpsRoute* crossing = Doc().AddGpsRoute("CROSSING");
    crossing->AddWaypoint(Doc().AddWaypoint("Ford", Place(0), 5000));
    crossing->AddWaypoint(Doc().AddWaypoint("Bend", Place(3000), 5000));
    EXPECT_EQ(UploadEverything().trimmed(),
              "Exported 2 waypoints and 1 route to the Garmin Trailmate 60.");
    Doc().FindWaypoint("Ford")->SetName("FORD");
    EXPECT_THAT(UploadEverything().toStdString(),
                HasSubstr("Exported 1 waypoint and 1 route to the Garmin Trailmate 60."));
    const std::optional<GpsReadResult> renamed = ReadGpxFile(written);
    ASSERT_TRUE(renamed);
    ASSERT_EQ(renamed->data.routes.size(), 1u);
    ASSERT_EQ(renamed->data.routes[0].points.size(), 2u);
    EXPECT_EQ(renamed->data.routes[0].points[0].name, "FORD");
}

// The same on a Suunto, which keeps small letters. Before, each upload after the read sent the
// receiver's ASCENT through Camp as a route of its own, and the receiver held ASCENT twice. Then
// Camp went in a list of its own beside the receiver's CAMP, on its spot, as another waypoint.
TEST_F(ReceiverUploadTest, ASuuntosRouteReadThroughAWaypointInOtherLettersIsNotSentAgain) {
    AttachedSuunto gps;
    const QStringList routesBefore = RouteNamesOf(gps.data);
    const QString said = "1 of them was on the map already, so 4 were added.";
    const auto keepRoutes = [&] { prompts.Expect("Would you like to delete them", Answer::No); };
    ASSERT_NO_FATAL_FAILURE(ReadThroughCamp(said));
    // Camp, with CAMP's details, is the receiver's CAMP: nothing goes.
    for (int trip = 0; trip < 2; ++trip) {
        EXPECT_EQ(UploadEverything(keepRoutes).trimmed(),
                  "5 waypoints were on the GPS receiver already and were not sent again.\n" +
                      kRoutesHeld);
        EXPECT_EQ(RouteNamesOf(gps.data), routesBefore);
    }

    // A route through a Camp edited after the read goes again.
    for (const auto& [what, edit] : CampEdits()) {
        SCOPED_TRACE(what);
        gps.data = SampleReceiverData();
        ASSERT_NO_FATAL_FAILURE(ReadThroughCamp(said));
        edit(*Doc().FindWaypoint("Camp"));
        EXPECT_THAT(UploadEverything(keepRoutes).toStdString(),
                    HasSubstr("1 routes were successfully uploaded to Suunto.\n"));
    }
}

// Uploads before a character left out took its blank along gave "Ford & Bridge #2" the name
// FORD  BR, and "Meadow & Creek" MEADOW and two blanks; uploads before a letter with a stroke went
// as the letter under it gave "Łazy Hut" AZY HUT, and a Þ went as nothing. A receiver that holds
// those copies has the document's waypoints already: an upload sends them no second time and
// renames nothing in the document, and a read back finds the document's waypoints by those names,
// adding no twins.
struct EarlierNamesRow {
    UploadMakeRow make;
    /// It has no small letters, and gives the map's names capitals.
    bool capitals = false;
};
using EarlierNamesTest = UploadTableTest<EarlierNamesRow>;

TEST_P(EarlierNamesTest, WaypointsThatEarlierUploadsNamedOtherwiseAreFoundOnTheReceiver) {
    Prefs().GPSSettings.AcceptedChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
    Prefs().GPSSettings.MaxWaypointChars = 8;
    const std::pair<const char*, const char*> kSentBefore[] = {{"Ford & Bridge #2", "FORD  BR"},
                                                               {"Meadow & Creek", "MEADOW  "},
                                                               {"Łazy Hut", "AZY HUT"},
                                                               {"Þingvellir", "INGVELLI"}};
    const auto addDocument = [&] {
        Doc().DeleteContents();
        for (const auto& [name, held] : kSentBefore) {
            Doc().AddWaypoint(name, Place(0, 1000.0 * Root().m_lstWaypoints.size()), 5000);
        }
    };
    ReceiverData data = SampleReceiverData();
    addDocument();
    for (size_t i = 0; i < std::size(kSentBefore); ++i) {
        const CGeoPoint place = Root().m_lstWaypoints[i]->GetPosition();
        // The receivers keep the map's 5000 feet as 1524 metres.
        data.waypoints.push_back(
            {kSentBefore[i].second, place.GetLatitude(), place.GetStandardLongitude(), 1524.0});
    }
    UploadMake& make = Plug(data);
    const QString capitals =
        GetParam().capitals
            ? "4 waypoints took capitals in the map, for the GPS receiver has no small letters: "
              "Ford & Bridge #2 as FORD & BRIDGE #2, Meadow & Creek as MEADOW & CREEK, Łazy Hut "
              "as ŁAZY HUT, Þingvellir as ÞINGVELLIR.\n"
            : "";
    addDocument();
    const QStringList before = make.WaypointNames();
    // An Eagle holds them in the slots that the upload gives them. Before, it took them for
    // waypoints of the receiver's own, proposed the slot after them and held each waypoint
    // twice; and then it wrote them again under the names that uploads give them now.
    make.ExpectUpload(ExportScope::AllWaypoints, "6");
    const TransferOutcome sent = ExportToReceiver(ExportScope::AllWaypoints, true);
    EXPECT_EQ(sent.summary.trimmed(),
              capitals + "4 waypoints were on the GPS receiver already and were not sent again.");
    EXPECT_EQ(make.WaypointNames(), before);

    make.ExpectRead();
    EXPECT_EQ(
        ImportFromReceiver({.waypoints = true, .routes = false, .tracksAsRoutes = false}, true)
            .failure,
        "");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints).toUpper(),
              "FORD & BRIDGE #2 MEADOW & CREEK ŁAZY HUT ÞINGVELLIR TRAILHEAD CAMP LAKE PASS "
              "SUMMIT");
}
INSTANTIATE_TEST_SUITE_P(Makes, EarlierNamesTest,
                         testing::Values(EarlierNamesRow{kGarminSerialMake},
                                         EarlierNamesRow{kGarminUsbMake},
                                         EarlierNamesRow{kHalvorenMake, true},
                                         EarlierNamesRow{kRoventaMake, true},
                                         EarlierNamesRow{kEagleMake}),
                         RowName{});

/// The waypoints and routes of the document, with where each waypoint lies and when.
QStringList Snapshot(const CKestGroup& root) {
    QStringList lines;
    for (const CKestWaypoint* each : root.m_lstWaypoints) {
        lines << QString("%1 %2 %3 %4")
                     .arg(each->GetName())
                     .arg(each->GetPosition().x)
                     .arg(each->GetPosition().y)
                     .arg(each->m_tTime);
    }
    for (const CKestGpsRoute* each : root.m_lstGpsRoutes) {
        lines << each->m_strName + ": " + NamesOf(each->GetWaypoints());
    }
    return lines;
}

// Uploads before a character left out took its blank along named the route "Ford & Meadow Loop"
// "Ford  Meadow Loop", over FORD  BR and MEADOW and two blanks. Before, the receivers that keep
// routes by name did not know that route as the document's and got it a second time.
struct EarlierRouteRow {
    UploadMakeRow make;
    /// The name that an earlier upload gave the route, and its points.
    std::string route;
    std::vector<std::string> points;
    /// It keeps routes by name, and one of them sent again takes the place of its copy.
    bool replacesByName = false;
};
using EarlierRouteTest = UploadTableTest<EarlierRouteRow>;

TEST_P(EarlierRouteTest, IsNotSentAgain) {
    Prefs().GPSSettings.AcceptedChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
    Prefs().GPSSettings.MaxWaypointChars = 8;
    ReceiverData data = SampleReceiverData();
    CKestGpsRoute* loop = Doc().AddGpsRoute("Ford & Meadow Loop");
    ReceiverRoute held{GetParam().route, {}};
    for (const char* name : {"Ford & Bridge #2", "Meadow & Creek"}) {
        CKestWaypoint* waypoint =
            Doc().AddWaypoint(name, Place(0, 1000.0 * Root().m_lstWaypoints.size()), 5000);
        loop->AddWaypoint(waypoint);
        const CGeoPoint place = waypoint->GetPosition();
        // As the earlier upload left it, with its elevation, 5000 feet, in whole metres.
        held.points.push_back({GetParam().points[held.points.size()], place.GetLatitude(),
                               place.GetStandardLongitude(), 1524});
    }
    std::ranges::copy(held.points, std::back_inserter(data.waypoints));
    data.routes.push_back(held);
    UploadMake& make = Plug(data);

    const QStringList before = make.RouteNames();
    make.ExpectUpload(ExportScope::AllRoutes);
    EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary,
              "1 route was on the GPS receiver already and was not sent again.\n");
    EXPECT_EQ(make.RouteNames(), before);
    if (!GetParam().replacesByName) return;
    // With a point edited since, the route goes again and takes the place of that copy.
    Root().m_lstWaypoints[0]->m_nElevation = CKestWaypoint::FeetToCentimetres(5100);
    EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary,
              "1 routes were successfully uploaded to Garmin.\n");
    EXPECT_EQ(make.RouteNames(), before);
}
const std::vector<std::string> kEarlierCapitals = {"FORD  BR", "MEADOW  "};
INSTANTIATE_TEST_SUITE_P(
    Makes, EarlierRouteTest,
    testing::Values(
        // Cut to the model's 10 characters.
        EarlierRouteRow{kGarminSerialMake, "Ford  Mead", kEarlierCapitals, true},
        EarlierRouteRow{kGarminUsbMake, "Ford  Mead", kEarlierCapitals, true},
        // 13 characters, and the route's waypoints in the slots after the receiver's own.
        EarlierRouteRow{kEagleMake, "Ford  Meadow", kEarlierCapitals},
        // In small letters too, and 19 of them.
        EarlierRouteRow{kSuuntoMake, "Ford  Meadow Loop", {"Ford  Bridge 2", "Meadow  Creek"}}),
    RowName{});

// Found by hand: an upload after the user changed the elevation of a waypoint left the receiver as
// it was and called the waypoint held. A Suunto gets it again in place of the one that the earlier
// upload left, and the route through it in place of its old one; the next upload sends nothing.
TEST_F(ReceiverUploadTest, ASuuntoGetsAWaypointWithANewElevationOnceInPlaceOfTheOld) {
    AttachedSuunto gps;
    gps.data = {};
    CKestGpsRoute* loop = Doc().AddGpsRoute("Loop");
    for (const char* name : {"Camp", "Pass"}) {
        loop->AddWaypoint(
            Doc().AddWaypoint(name, Place(0, 1500.0 * Root().m_lstWaypoints.size()), 5000));
    }
    const auto upload = [&](const std::vector<const char*>& said) {
        ExpectExport(kReceiverPlace, ExportScope::Everything);
        if (!gps.data.routes.empty()) prompts.Expect("Would you like to delete them", Answer::No);
        prompts.Expect("Suunto");
        Run(kIdGpsExport);
        const std::string text = prompts.Messages().back().text.toStdString();
        for (const char* line : said) EXPECT_THAT(text, HasSubstr(line));
    };
    upload({"2 waypoints were successfully uploaded", "1 routes were successfully uploaded"});
    ASSERT_EQ(gps.data.routes.size(), 2u);

    Doc().FindWaypoint("Pass")->m_nElevation = 160'000;
    Doc().FindWaypoint("Pass")->m_strComment = "Snow until July";
    upload(
        {"1 routes were successfully uploaded to Suunto.\n1 route was on the GPS receiver with "
         "other details of its points and was sent again in its place.",
         "1 waypoint was on the GPS receiver with other details and was sent again with the "
         "map's.\n1 waypoint was on the GPS receiver already and was not sent again."});
    int copies = 0;
    for (const ReceiverRoute& route : gps.data.routes) {
        for (const ReceiverPoint& point : route.points) {
            if (point.name != "Pass") continue;
            ++copies;
            EXPECT_EQ(point.metres, 1600) << route.name;
        }
    }
    EXPECT_EQ(copies, 2);
    ASSERT_EQ(gps.data.routes.size(), 2u);

    upload({"1 route was on the GPS receiver already and was not sent again.",
            "The Suunto device holds these 2 waypoints already"});
    EXPECT_EQ(gps.data.routes.size(), 2u);
}

// A read back gives the map the Suunto's list of an earlier upload's waypoints as a route without
// a name. The routes go first, so that route took the new elevation of an edited waypoint, and
// the waypoints' part of the result then counted that waypoint as one that was not sent again.
TEST_F(ReceiverUploadTest, ASuuntoWaypointEditedAfterAReadBackIsToldAsSentAgain) {
    AttachedSuunto gps;
    gps.data = {};
    for (const char* name : {"Camp", "Pass"}) {
        Doc().AddWaypoint(name, Place(0, 1500.0 * Root().m_lstWaypoints.size()), 5000);
    }
    const auto keepRoutes = [&] { prompts.Expect("Would you like to delete them", Answer::No); };
    EXPECT_THAT(UploadEverything().toStdString(), HasSubstr("2 waypoints were successfully"));
    ExpectImport(kReceiverPlace);
    prompts.Expect("1 routes with a total of 2 waypoints were successfully imported.");
    Run(kIdGpsImport);
    ASSERT_EQ(Root().m_lstGpsRoutes.size(), 1u);

    Doc().FindWaypoint("Pass")->m_nElevation = 160'000;
    EXPECT_EQ(UploadEverything(keepRoutes).trimmed(),
              "1 waypoint was on the GPS receiver with other details and was sent again with the "
              "map's.\n1 waypoint was on the GPS receiver already and was not sent again.\n1 "
              "routes were successfully uploaded to Suunto.\n1 route was on the GPS receiver with "
              "other details of its points and was sent again in its place.");
    ASSERT_EQ(gps.data.routes.size(), 1u);
    ASSERT_EQ(gps.data.routes[0].points.size(), 2u);
    EXPECT_EQ(gps.data.routes[0].points[1].metres, 1600);

    EXPECT_THAT(UploadEverything(keepRoutes).toStdString(),
                HasSubstr("holds these 2 waypoints already as the route named 'Pts"));
    EXPECT_EQ(gps.data.routes.size(), 1u);
}

// A read back gave the document a second copy of every route and of each waypoint whose name the
// receiver had cut; here every real file goes to a receiver and back, twice, and the document
// after that is what it was.
TEST_F(ReceiverUploadTest, EveryRealFileGoesThroughAReceiverAndBackWhole) {
    const Path folder = qEnvironmentVariableIsSet("KEST_REAL_GPX")
                            ? ToPath(qEnvironmentVariable("KEST_REAL_GPX"))
                            : SourceDir() / "tests/support/gpx_files";
    const ImportKinds kinds{.waypoints = true, .routes = true, .tracksAsRoutes = false};
    const struct {
        UploadMakeRow make;
        /// The first upload asks for each route's number; the user keeps every point.
        bool asksNumbers;
        /// A route without points is one on the receiver too.
        bool keepsEmptyRoutes;
    } makes[] = {{kGarminSerialMake, false, true},
                 {kGarminUsbMake, false, true},
                 {kHalvorenMake, true, false}};
    for (const auto& [make, asksNumbers, keepsEmptyRoutes] : makes) {
        SCOPED_TRACE(make.name);
        const std::unique_ptr<UploadMake> plugged = make.adapter({prompts, settings, work.Root()});
        plugged->Plug(SampleReceiverData());
        SimulatedReceiver* const gps = plugged->Cable();
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".gpx") continue;
            ++files;
            Doc().DeleteContents();
            gps->data = {};
            ImportGpxFile(entry.path(), kinds);
            // A Halvoren gives the document's names its capitals.
            const QString before = Snapshot(Root()).join(u'\n').toUpper();
            for (int trip = 1; trip <= 2; ++trip) {
                for (const CKestGpsRoute* route : Root().m_lstGpsRoutes) {
                    if (!asksNumbers || trip > 1 || route->GetWaypointCount() == 0) continue;
                    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
                        if (dialog.IsVisible(CGpsRouteNumberDlg::kIdDropShortLegs))
                            dialog.Check(CGpsRouteNumberDlg::kIdDropShortLegs, false);
                        dialog.Ok();
                    }));
                }
                EXPECT_EQ(ExportToReceiver(ExportScope::Everything, true).failure, "");
                EXPECT_EQ(ImportFromReceiver(kinds, true).failure, "");
            }
            gps->Pump();
            EXPECT_EQ(Snapshot(Root()).join(u'\n').toUpper(), before) << entry.path();
            EXPECT_EQ(gps->data.waypoints.size(), Root().m_lstWaypoints.size()) << entry.path();
            EXPECT_EQ(gps->data.routes.size(),
                      std::ranges::count_if(Root().m_lstGpsRoutes,
                                            [&](const CKestGpsRoute* route) {
                                                return keepsEmptyRoutes ||
                                                       route->GetWaypointCount() > 0;
                                            }))
                << entry.path();
        }
        EXPECT_GE(files, 14);
    }
}

// Before, a read back of waypoints and routes from a Halvoren gave every route whose points went
// under names cut to the receiver's length a twin without points, and warned that some waypoints
// of the routes did not import properly: the route sentences name the points as the receiver
// holds them, and those waypoints had come back under the document's whole names. A point that
// went as TRAILHEAD-1, for the receiver has a TRAILHEAD of its own, must not become that one.
TEST_F(ReceiverUploadTest, AHalvorenRouteReadBackFindsThePointsThatWentUnderShorterNames) {
    Attached<HalvorenReceiver> gps;
    const size_t heldRoutes = gps.data.routes.size();
    CKestWaypoint* south = Doc().AddWaypoint("Summit Lookout Tower South", Place(0), 5000);
    CKestWaypoint* north = Doc().AddWaypoint("Summit Lookout Tower North", Place(0, 3000), 5000);
    CKestWaypoint* cafe = Doc().AddWaypoint("Café Élan", Place(3000), 5000);
    CKestWaypoint* trailhead = Doc().AddWaypoint("TRAILHEAD", Place(6000), 5000);
    CKestGpsRoute* towers = Doc().AddGpsRoute("Towers");
    const std::vector<CKestWaypoint*> points{south, north, cafe, trailhead};
    for (CKestWaypoint* each : points) towers->AddWaypoint(each);

    prompts.Expect("already holds a waypoint named TRAILHEAD", Answer::No);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        if (dialog.IsVisible(CGpsRouteNumberDlg::kIdDropShortLegs))
            dialog.Check(CGpsRouteNumberDlg::kIdDropShortLegs, false);
        dialog.Ok();
    }));
    EXPECT_EQ(ExportToReceiver(ExportScope::Everything, true).failure, "");
    ASSERT_EQ(gps.data.routes.size(), heldRoutes + 1);
    EXPECT_TRUE(WaypointNamesOf(gps.data).contains("TRAILHEAD-1"));

    const ImportKinds kinds{.waypoints = true, .routes = true, .tracksAsRoutes = false};
    // The receiver's own TRAILHEAD needs a name of its own in the document.
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        constexpr int kIdName = 1027;
        dialog.Type(kIdName, "THEIR TRAILHEAD");
        dialog.Ok();
    }));
    const TransferOutcome outcome = ImportFromReceiver(kinds, true);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_TRUE(outcome.summary.contains("with a total of 9 waypoints"))
        << outcome.summary.toStdString();
    // The receiver's own routes are added; ours is there once, over its own waypoints.
    ASSERT_EQ(Root().m_lstGpsRoutes.size(), heldRoutes + 1);
    EXPECT_EQ(Root().m_lstGpsRoutes.front()->GetWaypoints(), points);
}

// A waypoint renamed in the map since an upload went again under its new name beside the old, at
// one place, and each route through it went again beside the receiver's copy. The receiver's
// waypoint at its place with all of its details, under a name that no waypoint of the map has, is
// the renamed one: it stays there under its old name, which the result tells. Two waypoints that
// the map keeps apart at one spot stay two on the receiver.
struct RenamedWaypointRow {
    UploadMakeRow make;
    /// It keeps its routes by name: it asks no number, but whether to replace its own.
    bool keepsRoutesByName = false;
};
using RenamedWaypointTest = UploadTableTest<RenamedWaypointRow>;

TEST_P(RenamedWaypointTest, IsKnownOnTheReceiverUnderItsOldName) {
    Prefs().GPSSettings.MaxWaypointChars = 10;
    const char* kOldName =
        "1 waypoint is on the GPS receiver under the name that it had before you renamed it in "
        "the map: FORDWAY as FORD.";
    const struct {
        const char* edit;
        std::function<void(CKestWaypoint&)> change;
        const char* said;
        /// The names of the waypoints that the receiver holds beside those it had, in order.
        QStringList held;
        /// Whether the route through it is there already.
        bool routeHeld = true;
    } cases[] = {
        {"renamed",
         [](CKestWaypoint& ford) { ford.SetName("FORDWAY"); },
         kOldName,
         {"FORD", "MILL"}},
        {"another beside it",
         [this](CKestWaypoint& ford) {
             CKestWaypoint* beside = Doc().AddWaypoint("FORDWAY", ford.GetPosition(), 0);
             beside->m_nElevation = ford.m_nElevation;
             beside->m_strComment = ford.m_strComment;
         },
         "1 of 1 waypoints were",
         {"FORD", "MILL", "FORDWAY"}},
        {"another beside it and before it in the map",
         [this](CKestWaypoint& ford) {
             const CGeoPoint place = ford.GetPosition();
             const int elevation = ford.m_nElevation;
             const QString comment = ford.m_strComment;
             Doc().DeleteContents();
             for (const char* name : {"FORDWAY", "FORD"}) {
                 CKestWaypoint* each = Doc().AddWaypoint(name, place, 0);
                 each->m_nElevation = elevation;
                 each->m_strComment = comment;
             }
             CKestGpsRoute* crossing = Doc().AddGpsRoute("Crossing");
             crossing->AddWaypoint(Root().m_lstWaypoints[1]);
             crossing->AddWaypoint(Doc().AddWaypoint("MILL", Place(3000, 9000), 5000));
         },
         "1 of 1 waypoints were",
         {"FORD", "MILL", "FORDWAY"}},
        {"renamed, with another comment",
         [](CKestWaypoint& ford) {
             ford.SetName("FORDWAY");
             ford.m_strComment = "NEW GATE";
         },
         "1 of 1 waypoints were",
         {"FORD", "MILL", "FORDWAY"},
         false},
    };
    // What an upload asks, where the route goes or not.
    const auto expectQuestions = [&](UploadMake& make, bool first, bool routeGoes) {
        make.ExpectUpload(ExportScope::Everything);
        make.ExpectRouteNumbers(routeGoes ? 1 : 0);
        if (GetParam().keepsRoutesByName && !first && routeGoes)
            prompts.Expect("already holds a route named Crossing.", Answer::Yes);
    };
    for (const auto& each : cases) {
        UploadMake& make = Plug();
        Doc().DeleteContents();
        CKestWaypoint* ford = Doc().AddWaypoint("FORD", Place(0, 9000), 5000);
        ford->m_strComment = "GATE";
        CKestGpsRoute* crossing = Doc().AddGpsRoute("Crossing");
        crossing->AddWaypoint(ford);
        crossing->AddWaypoint(Doc().AddWaypoint("MILL", Place(3000, 9000), 5000));
        const QStringList before = make.WaypointNames();
        expectQuestions(make, true, true);
        EXPECT_EQ(ExportToReceiver(ExportScope::Everything, true).failure, "");
        each.change(*ford);
        expectQuestions(make, false, !each.routeHeld);
        const QString summary = ExportToReceiver(ExportScope::Everything, true).summary;
        EXPECT_THAT(summary.toStdString(), HasSubstr(each.said)) << each.edit;
        EXPECT_EQ(summary.contains("1 route was on the GPS receiver already"), each.routeHeld)
            << each.edit;
        EXPECT_EQ(make.WaypointNames().mid(before.size()), each.held) << each.edit;
    }
}
INSTANTIATE_TEST_SUITE_P(Makes, RenamedWaypointTest,
                         testing::Values(RenamedWaypointRow{kHalvorenMake},
                                         RenamedWaypointRow{kGarminSerialMake, true},
                                         RenamedWaypointRow{kGarminUsbMake, true},
                                         RenamedWaypointRow{kRoventaMake}),
                         RowName{});

}  // namespace
}  // namespace kest
