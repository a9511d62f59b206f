#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "gps/ui/halvoren_usb_dialogs.h"
#include "platform/base/file_io.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "transfer/receiver/receiver_texts.h"
#include "transfer/ui/eagle_first_number_dlg.h"
#include "transfer_fixture.h"
#include "wizard_fixture.h"

namespace kest {
namespace {

using namespace test;
using testing::HasSubstr;

class ReceiverPlanTest : public WizardTest {
protected:
    /// "Long", of one point more than the receiver takes in a route, and "Fits", of as many as it
    /// takes, which the map holds only while the settings take more.
    void AddRoutes() {
        Doc().DeleteContents();
        Prefs().GPSSettings.MaxLegs = GpsSettingsPrefs{}.MaxLegs;
        for (const auto& [name, points, north] :
             {std::tuple("Long", kRoom + 1, 0.0), {"Fits", kRoom, 20000.0}}) {
            CKestGpsRoute* route = Doc().AddGpsRoute(name);
            for (int i = 0; i < points; ++i) {
                route->AddWaypoint(Doc().AddWaypoint(QString("%1%2").arg(name[0]).arg(i + 1),
                                                     Place(3000.0 * i, north), 5000));
            }
        }
        Prefs().GPSSettings.MaxLegs = kRoom - 1;
    }

    /// Uploads everything through the wizard; `dialogs` are the make's own after the question
    /// about "Long", which is `asked`, and answered `answer`. Gives the closing message.
    QString Upload(bool asked, Answer answer, const std::function<void()>& before,
                   const std::function<void()>& dialogs) {
        SCOPED_TRACE(QString("upload %1").arg(++m_uploads).toStdString());
        ExpectExport(kReceiverPlace, m_scope);
        if (before) before();
        if (asked) {
            prompts.Expect(QString("holds only %1 waypoints in a route, but you are about to send "
                                   "%2.")
                               .arg(kRoom)
                               .arg(kRoom + 1),
                           answer);
        }
        if (dialogs && (!asked || answer == Answer::Yes)) dialogs();
        prompts.Expect("");
        Run(kIdGpsExport);
        EXPECT_TRUE(prompts.AllAnswered());
        return prompts.Messages().back().text;
    }

    /// Every file under `root`, with its contents.
    static QString DriveContents(const Path& root) {
        QString all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            all += FromPath(entry.path()) + "\n" +
                   QString::fromStdString(ReadTextFile(entry.path()).value_or("")) + "\n";
        }
        return all;
    }

    /// What `gps` holds, once it answered all that arrived.
    static QString Holdings(SimulatedReceiver& gps) {
        while (gps.Pump()) {
        }
        return Holdings(gps.data);
    }
    static QString Holdings(const ReceiverData& data) {
        QStringList all;
        for (const ReceiverPoint& point : data.waypoints) all << FromCp1252(point.name);
        for (const ReceiverRoute& route : data.routes) {
            all << FromCp1252(route.name) + QString(":%1").arg(route.points.size());
        }
        return all.join(u' ');
    }

    static constexpr int kRoom = 4;
    int m_uploads = 0;
    ExportScope m_scope = ExportScope::Everything;
};

// The question whether to send a route longer than the receiver takes came from the wizard before
// the link opened, so it came again at every upload of the document, though nothing went. The
// upload asks it once it knows what the receiver holds, before it sends anything: No sends
// nothing, a route that the receiver holds as an upload left it is not asked about, and one whose
// point has moved since is.
TEST_F(ReceiverPlanTest, OnlyALongRouteThatGoesIsAskedAbout) {
    const auto check = [&](const char* make, const std::function<QString()>& holdings,
                           const std::function<void()>& before,
                           const std::function<void()>& dialogs) {
        SCOPED_TRACE(make);
        AddRoutes();
        const QString empty = holdings();
        EXPECT_EQ(Upload(true, Answer::No, before, dialogs), receiver_text::kCalledOff);
        EXPECT_EQ(holdings(), empty);

        EXPECT_THAT(Upload(true, Answer::Yes, before, dialogs).toStdString(),
                    HasSubstr("2 routes"));
        const QString sent = holdings();
        EXPECT_NE(sent, empty);

        EXPECT_THAT(Upload(false, Answer::Yes, before, {}).toStdString(),
                    HasSubstr("2 routes were on the GPS receiver already"));
        EXPECT_EQ(holdings(), sent);

        // Within the receiver's precision it is the same place; a hundred feet off it is not.
        Root().m_lstGpsRoutes[0]->GetWaypoints()[1]->SetPosition(Place(3000, 100));
        Upload(true, Answer::No, before, dialogs);
        EXPECT_EQ(holdings(), sent);
    };
    const auto numbers = [&](int routes) {
        return [this, routes] {
            for (int route = 0; route < routes; ++route)
                prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
        };
    };
    {
        Attached<GarminSerialReceiver> gps;
        gps.data = {};
        check("Garmin serial", [&] { return Holdings(gps); }, {}, {});
    }
    {
        Attached<GarminUsbReceiver> gps;
        gps.data = {};
        check("Garmin USB", [&] { return Holdings(gps); }, {}, {});
    }
    {
        Attached<HalvorenReceiver> gps;
        gps.data = {};
        check(
            "Halvoren", [&] { return Holdings(gps); }, {}, numbers(2));
    }
    {
        Attached<EagleReceiver> gps;
        gps.data = {};
        // Its slots.
        gps.data.waypoints.resize(20);
        const auto first = [&] {
            prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
        };
        check(
            "Eagle", [&] { return Holdings(gps); }, first, numbers(2));
    }
    {
        AttachedSuunto gps;
        gps.data = {};
        // Its waypoints go as a route of their own, after the routes.
        m_scope = ExportScope::AllRoutes;
        const auto clear = [&] {
            if (!gps.data.routes.empty())
                prompts.Expect("There are currently 2 routes in the Suunto device.", Answer::No);
        };
        check("Suunto", [&] { return Holdings(gps.data); }, clear, {});
        m_scope = ExportScope::Everything;
    }
    const Path roventa = work / "roventa";
    settings.AddRemovableDrive(roventa);
    MakeRoventaDrive(roventa);
    ChooseReceiver("Halvoren", true);
    const auto files = [&] {
        prompts.ExpectDialog(
            Drive([](DialogDriver& dialog) { dialog.Click(HalvorenUSBDlg::kIdOkButton); }));
    };
    check(
        "Roventa", [&] { return DriveContents(roventa); }, files, numbers(2));
    const Path garmin = work / "garmin";
    settings.AddRemovableDrive(garmin);
    MakeGarminDrive(garmin, {});
    ChooseReceiver("Garmin", true);
    check("Garmin drive", [&] { return DriveContents(garmin); }, {}, {});
}

// Before, a Suunto and an Eagle gave a route of the map the name of another route that they held,
// so that each held two ASCENTs. (A Garmin's drive takes a route of the program's file in place of
// its own of that name.) A route goes under a name that the receiver holds for no other
// route, is named in the closing message, and keeps that name at the next upload, which sends
// nothing; the receiver's routes stay as they were.
TEST_F(ReceiverPlanTest, ARouteNameThatTheReceiverHoldsIsNeverGivenToAnother) {
    const auto check = [&](const char* make, const std::function<QStringList()>& routes,
                           const std::function<void()>& before,
                           const std::function<void()>& firstDialogs) {
        SCOPED_TRACE(make);
        Doc().DeleteContents();
        CKestGpsRoute* ascent = Doc().AddGpsRoute("ASCENT");
        for (int i = 0; i < 3; ++i) {
            ascent->AddWaypoint(
                Doc().AddWaypoint(QString("NEW%1").arg(i + 1), Place(3000.0 * i), 5000));
        }
        const QStringList held = routes();
        ASSERT_EQ(held, QStringList({"ASCENT", "RIDGE"}));
        std::function<void()> dialogs = firstDialogs;
        for (const char* said : {"1 route went under a name of its own, which the GPS receiver "
                                 "needs: ASCENT as ASCENT-1.",
                                 "1 route was on the GPS receiver already"}) {
            EXPECT_THAT(Upload(false, Answer::No, before, dialogs).toStdString(), HasSubstr(said));
            EXPECT_EQ(routes(), held + QStringList{"ASCENT-1"});
            dialogs = {};
        }
    };
    const auto namesOf = [](const ReceiverData& data) {
        QStringList names;
        for (const ReceiverRoute& route : data.routes) names << FromCp1252(route.name);
        return names;
    };
    const auto ok = [&] { prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); })); };
    const auto keepTheReceivers = [&] {
        prompts.Expect("already holds a route named ASCENT.", Answer::No);
    };
    {
        Attached<GarminSerialReceiver> gps;
        check(
            "Garmin serial", [&] { return Holdings(gps), namesOf(gps.data); }, {},
            keepTheReceivers);
    }
    {
        Attached<GarminUsbReceiver> gps;
        check(
            "Garmin USB", [&] { return Holdings(gps), namesOf(gps.data); }, {}, keepTheReceivers);
    }
    {
        Attached<EagleReceiver> gps;
        gps.data.waypoints.resize(20);
        check(
            "Eagle", [&] { return namesOf(gps.data); }, ok, ok);
    }
    {
        AttachedSuunto gps;
        // Its waypoints go as a route of their own.
        m_scope = ExportScope::AllRoutes;
        check(
            "Suunto", [&] { return namesOf(gps.data); },
            [&] { prompts.Expect("There are currently", Answer::No); }, {});
        m_scope = ExportScope::Everything;
    }
    const Path roventa = work / "roventa";
    settings.AddRemovableDrive(roventa);
    MakeRoventaDrive(roventa);
    ChooseReceiver("Halvoren", true);
    const auto routeFile = [&] {
        QStringList names;
        const QString text = QString::fromStdString(
            ReadTextFile(roventa / "Routes/Default Route File.rte").value_or(""));
        for (const QString& line : text.split('\n')) {
            if (line.startsWith("$PHLVRTE")) names << line.section(u',', 5, 5);
        }
        names.removeDuplicates();
        return names;
    };
    const auto files = [&] {
        prompts.ExpectDialog(
            Drive([](DialogDriver& dialog) { dialog.Click(HalvorenUSBDlg::kIdOkButton); }));
    };
    check("Roventa", routeFile, files, ok);
}

}  // namespace
}  // namespace kest
