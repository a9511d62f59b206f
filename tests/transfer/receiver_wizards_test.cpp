#include <gmock/gmock.h>

#include <QStackedWidget>

#include "document/styles/kest_style_table.h"
#include "document/styles/kest_symbol_style.h"
#include "gps/ui/halvoren_usb_dialogs.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "shell/prefs/pref_page_index.h"
#include "shell/prefs/tree_prop_sheet.h"
#include "support/build_tree.h"
#include "support/handheld/simulated_handheld.h"
#include "support/prompts/fake_services.h"
#include "support/settable_clock.h"
#include "support/temp_folder.h"
#include "transfer/gpx/gpx_exchange.h"
#include "transfer/receiver/receiver_texts.h"
#include "transfer/ui/eagle_first_number_dlg.h"
#include "transfer/ui/gps_handheld_options_dlg.h"
#include "transfer/ui/gps_route_number_dlg.h"
#include "transfer/ui/pref_page_gps_receiver.h"
#include "transfer/ui/receiver_panel.h"
#include "transfer/ui/receiver_transfer.h"
#include "transfer_fixture.h"
#include "wizard_fixture.h"

namespace kest {
namespace {

using namespace test;
using testing::HasSubstr;
class ReceiverWizardTest : public WizardTest {
protected:
    /// Chooses the Zephra, which the models' file of the deliverables names, as the receiver.
    void ChooseZephra() {
        ASSERT_TRUE(SafeCopy(DeliverablesDir() / "MODELS_H.ksp", data / "MODELS_H.ksp"));
        ChooseReceiver("Halvoren", false);
        Prefs().GPSSettings.ProtocolCode = 100;
    }

    /// An export whose Finish a question answered No keeps on the receiver page; then cancelled.
    void ExpectExportKeptOnTheReceiverPage() {
        ExpectWizard(kReceiverPlace, [](WizardDriver& wizard) {
            wizard.Next();
            wizard.Next();
            wizard.Finish();
            EXPECT_EQ(wizard.PageId(), Export::kReceiverPage);
            wizard.Cancel();
        });
    }

    /// Exports a route over new waypoints "Summit Cairn", "Summit Col" and "Summit" to `gps`,
    /// which holds the sample data, takes names of six characters and keeps routes by number; the
    /// user keeps the receiver's SUMMIT and route 1. Looks at what the receiver holds then.
    template <class Receiver>
    void UploadBesideWhatItHolds(Attached<Receiver>& gps) {
        const ReceiverData before = gps.data;
        CKestGpsRoute* loop = Doc().AddGpsRoute("Cairn Loop");
        for (const auto& [name, feet] :
             {std::pair("Summit Cairn", 0.0), {"Summit Col", 2000.0}, {"Summit", 4000.0}}) {
            loop->AddWaypoint(Doc().AddWaypoint(name, Place(feet), 5000));
        }
        const auto askNumber = [&](const QString& proposed, const QString& typed) {
            prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
                EXPECT_EQ(dialog.Text(CGpsRouteNumberDlg::kIdNumber), proposed);
                dialog.Type(CGpsRouteNumberDlg::kIdNumber, typed);
                dialog.Ok();
            }));
        };
        ExpectExport(kReceiverPlace);
        prompts.Expect("already holds a waypoint named SUMMIT.", Answer::No);
        askNumber("3", "1");
        prompts.Expect("already holds a route 1.", Answer::No);
        askNumber("3", "3");
        prompts.Expect("1 routes were successfully uploaded");
        Run(kIdGpsExport);

        const auto namesOf = [](const ReceiverPoints& points) {
            QStringList names;
            for (const ReceiverPoint& point : points) names << FromCp1252(point.name);
            return names.join(u' ');
        };
        EXPECT_EQ(namesOf(gps.data.waypoints),
                  "TRAILHEAD CAMP LAKE PASS SUMMIT SUMM-1 SUMM-2 SUMM-3");
        EXPECT_EQ(gps.data.waypoints[4].latitude, before.waypoints[4].latitude);
        ASSERT_EQ(gps.data.routes.size(), 3u);
        for (const size_t route : {0u, 1u}) {
            EXPECT_EQ(namesOf(gps.data.routes[route].points), namesOf(before.routes[route].points));
        }
        EXPECT_EQ(namesOf(gps.data.routes[2].points), "SUMM-1 SUMM-2 SUMM-3");
    }
};

TEST_F(ReceiverWizardTest, AGarminGivesItsDataAndTakesItBack) {
    Attached<GarminSerialReceiver> gps;
    ExpectImport(kReceiverPlace, {Import::kIdRoutes, Import::kIdTracksAsRoutes});
    prompts.Expect("5 waypoints");
    Run(kIdGpsImport);
    EXPECT_EQ(prompts.Messages().back().caption, "KEST! Import Completed");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "TRAILHEAD CAMP LAKE PASS SUMMIT 001");
    EXPECT_EQ(Root().m_lstGpsRoutes.size(), 2u);
    EXPECT_EQ(Root().m_lstRoutes.size(), 1u);
    EXPECT_TRUE(List().isVisible());
    EXPECT_EQ(List().model()->rowCount(), 6);
    SaveScreenshot(Frame(), "after a Garmin import");

    gps.data = {};
    Prefs().GPSSettings.MaxWaypoints = 5;
    ExpectExport(kReceiverPlace);
    prompts.Expect("so only 5 of the 6 waypoints to send fit; 1 will not be sent.", Answer::Yes);
    prompts.Expect("Not sent, for the GPS receiver has no room for it: 001.");
    Run(kIdGpsExport);
    ASSERT_EQ(gps.data.waypoints.size(), 5u);
    EXPECT_NEAR(gps.data.waypoints[0].latitude, 37.73, 1e-6);
    EXPECT_EQ(gps.data.routes.size(), 2u);
}

TEST_F(ReceiverWizardTest, WaypointsThatWouldShareANameOnTheReceiverAreRenamedFirst) {
    constexpr int kIdName = 1027;
    Attached<EagleReceiver> gps;
    gps.data = {};
    Prefs().GPSSettings.MaxWaypointChars = 6;
    for (const int number : {1, 2, 3})
        Doc().AddWaypoint(QString("START %1").arg(number), Place(number * 1000.0), 5000);
    // Cut, but to a name of its own.
    Doc().AddWaypoint("LAKESIDE", Place(0, 4000), 5000);
    const auto expectRefusal = [&](const QString& text, Answer answer) {
        ExpectExportKeptOnTheReceiverPage();
        prompts.Expect(text, answer);
        // Before, No left the wizard on its page without a word.
        if (answer == Answer::No) {
            prompts.Expect("You called off the upload, and nothing was sent to the GPS receiver.");
        }
    };

    expectRefusal("\"START 1\", \"START 2\" and \"START 3\" as \"START\"", Answer::No);
    Run(kIdGpsExport);
    EXPECT_TRUE(gps.data.waypoints.empty());

    ExpectExport(kReceiverPlace);
    prompts.Expect("Do you want to rename them now?", Answer::Yes);
    for (const QString number : {"1", "2", "3"}) {
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(kIdName), "START " + number);
            dialog.Type(kIdName, "START" + number);
            dialog.Ok();
        }));
    }
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    prompts.Expect("4 of 4 valid waypoints");
    Run(kIdGpsExport);
    QStringList sent;
    for (const ReceiverPoint& point : gps.data.waypoints) sent << FromCp1252(point.name).trimmed();
    // The model takes six characters.
    EXPECT_EQ(sent.join(u' '), "START1 START2 START3 LAKESI");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "START1 START2 START3 LAKESIDE");

    // A receiver without small letters gets these as one name, though each fits its length.
    Doc().AddWaypoint("Start1", Place(0, -4000), 5000);
    expectRefusal("so that the receiver can tell them apart", Answer::Ok);
    Run(kIdGpsExport);
    EXPECT_EQ(gps.data.waypoints.size(), 4u);

    // Names went out in letters that the receiver refuses. With its base letter, Čaga reaches
    // it as CAGA, which Caga is too; alone, it goes as CAGA.
    Doc().DeleteWaypoint(Doc().FindWaypoint("Start1"));
    Doc().AddWaypoint("Čaga", Place(0, -4000), 5000);
    Doc().AddWaypoint("Caga", Place(0, -8000), 5000);
    expectRefusal("\"Čaga\" and \"Caga\" as \"CAGA\"", Answer::No);
    Run(kIdGpsExport);
    Doc().DeleteWaypoint(Doc().FindWaypoint("Caga"));
    ExpectExport(kReceiverPlace);
    // Where the same waypoints went before, which keep their slots without a question.
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(CEagleFirstNumberDlg::kIdNumber), "1");
        dialog.Ok();
    }));
    prompts.Expect(
        "1 of 1 valid waypoints were uploaded to Eagle.\n4 waypoints were on the GPS receiver "
        "already and were not sent again.");
    Run(kIdGpsExport);
    ASSERT_EQ(gps.data.waypoints.size(), 5u);
    EXPECT_EQ(gps.data.waypoints.back().name, "CAGA");

    // Names of none of its characters go as numbers of their own. Before, the wizard asked to
    // rename them, for it took them to reach the receiver as one empty name.
    Doc().AddWaypoint("ББ", Place(0, -8000), 5000);
    Doc().AddWaypoint("Вершина", Place(0, -9000), 5000);
    ExpectExport(kReceiverPlace);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) { dialog.Ok(); }));
    prompts.Expect(
        "2 of 2 valid waypoints were uploaded to Eagle.\n5 waypoints were on the GPS receiver "
        "already and were not sent again.\n2 waypoints went under names of their own, which the "
        "GPS receiver needs: ББ as 001, Вершина as 002.");
    Run(kIdGpsExport);
    ASSERT_EQ(gps.data.waypoints.size(), 7u);
    EXPECT_EQ(gps.data.waypoints[6].name, "002");
}

// Before, an upload weighed only what it sent against the receiver's limit: four waypoints went to
// a receiver that takes seven and held five, and the result said that all four were uploaded. And
// No to the wizard's question about sending more than the receiver takes left the wizard on its
// page without a word.
TEST_F(ReceiverWizardTest, AnUploadThatWillNotFitIsSentOnlyIfTheUserSaysSo) {
    Prefs().GPSSettings.MaxWaypoints = 7;
    for (const char* name : {"Korita", "Zbevnica", "Vrh", "Mojstrovka"})
        Doc().AddWaypoint(name, Place(1000.0 * Root().m_lstWaypoints.size()), 5000);
    CKestGpsRoute* overVrh = Doc().AddGpsRoute("Over Vrh");
    for (const char* name : {"Korita", "Vrh"}) overVrh->AddWaypoint(Doc().FindWaypoint(name));
    const QString tooMany =
        "Your GPS receiver takes at most 7 waypoints and holds 5, so only 2 of the 4 waypoints to "
        "send fit; 2 will not be sent.\n\nDo you want to send the 2 that fit?";
    const QString notSent =
        "Not sent, for the GPS receiver has no room for them: Vrh, Mojstrovka.\n0 routes were "
        "successfully uploaded to %1.\nNot sent, for the GPS receiver has no room for this route "
        "or its waypoints: Over Vrh.";
    const auto upload = [&](auto&& gps, const QString& make, const QString& result) {
        ASSERT_EQ(gps.data.waypoints.size(), 5u);
        ExpectExport(kReceiverPlace);
        prompts.Expect(tooMany, Answer::No);
        prompts.Expect("You called off the upload, and nothing was sent to the GPS receiver.");
        Run(kIdGpsExport);
        gps.Pump();
        EXPECT_EQ(gps.data.waypoints.size(), 5u);

        // The route goes through a waypoint left out, and would take it along or lose it.
        ExpectExport(kReceiverPlace);
        prompts.Expect(tooMany, Answer::Yes);
        prompts.Expect(result);
        Run(kIdGpsExport);
        EXPECT_EQ(prompts.Messages().back().text, result);
        gps.Pump();
        EXPECT_EQ(gps.data.waypoints.size(), 7u);
        EXPECT_EQ(gps.data.routes.size(), 2u);

        // Full now, it is sent nothing; nor does the result count "0 of 0" sent.
        ExpectExport(kReceiverPlace);
        prompts.Expect(
            "so none of the 2 waypoints to send fits.\n\nDo you want to go on without "
            "them?",
            Answer::Yes);
        const QString full =
            "2 waypoints were on the GPS receiver already and were not sent "
            "again.\n" +
            notSent.arg(make);
        prompts.Expect(full);
        Run(kIdGpsExport);
        EXPECT_EQ(prompts.Messages().back().text, full);
        gps.Pump();
        EXPECT_EQ(gps.data.waypoints.size(), 7u);
    };
    upload(Attached<GarminSerialReceiver>(), "Garmin",
           "2 of 2 waypoints were successfully uploaded to Garmin.\n" + notSent.arg("Garmin"));
    upload(Attached<HalvorenReceiver>(), "Halvoren",
           "2 of 2 waypoints were uploaded to Halvoren.\n2 waypoints took capitals in the map, "
           "for the GPS receiver has no small letters: Korita as KORITA, Zbevnica as ZBEVNICA.\n" +
               notSent.arg("Halvoren"));

    // The points of the routes alone are the receiver's waypoints too. Before, they went beyond
    // its room.
    Prefs().GPSSettings.MaxWaypoints = 6;
    const auto uploadRoutes = [&](auto&& gps, const QString& make) {
        prompts.Expect(
            "Your GPS receiver takes at most 6 waypoints and holds 5, so only 1 of the 2 "
            "waypoints to send fit; 1 will not be sent.",
            Answer::Yes);
        EXPECT_EQ(ExportToReceiver(ExportScope::AllRoutes, true).summary,
                  QString("0 routes were successfully uploaded to %1.\nNot sent, for the GPS "
                          "receiver has no room for this route or its waypoints: Over Vrh.\n")
                      .arg(make));
        gps.Pump();
        EXPECT_EQ(gps.data.waypoints.size(), 5u);
    };
    uploadRoutes(Attached<GarminSerialReceiver>(), "Garmin");
    uploadRoutes(Attached<HalvorenReceiver>(), "Halvoren");

    // What no upload weighs, the wizard asks about.
    Attached<GarminSerialReceiver> gps;
    Prefs().GPSSettings.MaxRoutes = 1;
    Doc().AddGpsRoute("Korita Loop")->AddWaypoint(Root().m_lstWaypoints.front());
    ExpectExportKeptOnTheReceiverPage();
    prompts.Expect("Your GPS receiver holds only 1 routes, but you are about to send 2.",
                   Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent to the GPS receiver.");
    Run(kIdGpsExport);
    EXPECT_EQ(gps.data.waypoints.size(), 5u);
}

TEST_F(ReceiverWizardTest, AHalvorenUploadLeavesWhatTheReceiverHoldsUnlessTheUserAgrees) {
    Attached<HalvorenReceiver> gps;
    Prefs().GPSSettings.MaxWaypointChars = 6;
    UploadBesideWhatItHolds(gps);
}

// Before, the receiver's SUMMIT and its route 1 were replaced without a question.
TEST_F(ReceiverWizardTest, AGarminUploadLeavesWhatTheReceiverHoldsUnlessTheUserAgrees) {
    Attached<GarminSerialReceiver> gps;
    gps.longestName = 6;
    gps.NumberRoutes();
    Prefs().GPSSettings.MaxWaypointChars = 6;
    // The wizard asks for the record types.
    Prefs().GPSSettings.Model = -1;
    UploadBesideWhatItHolds(gps);
    EXPECT_EQ(gps.data.routes[2].name, "Cairn Loop");
}

TEST_F(ReceiverWizardTest, AReceiverThatCannotBeReachedIsReported) {
    const auto importFails = [&](const QString& message) {
        ExpectImport(kReceiverPlace);
        prompts.Expect(message);
        Run(kIdGpsImport);
    };
    const auto silent = [&](auto&& gps) {
        gps.faults.silentAfter = 0;
        importFails("The GPS is not responding.");
    };
    silent(Attached<GarminSerialReceiver>());
    silent(Attached<HalvorenReceiver>());
    silent(Attached<EagleReceiver>());
    // Before, a port with no receiver behind it was said to be in use by another program.
    WriteSetting(SerialReceiver::SettingKey(1), (work / "unplugged").native());
    for (const char* make : {"Garmin", "Halvoren", "Eagle / Lowrance"}) {
        ChooseReceiver(make, false);
        importFails("The GPS is not responding.");
    }
    ChooseReceiver("Halvoren", true);
    importFails("The GPS is not responding.");
    ChooseReceiver("Suunto", false);
    importFails("The GPS is not responding.");

    ChooseReceiver("NMEA ($GPGLL)", false);
    ExpectWizard(kReceiverPlace, [](WizardDriver& wizard) {
        wizard.Next();
        wizard.Next();
        wizard.Cancel();
    });
    prompts.Expect("does not support that GPS receiver");
    Run(kIdGpsImport);
}

// A receiver unplugged during a download: before, an information box called the import completed,
// and a second box told of the failure. One warning says that the receiver stopped, and what
// arrived before then, which the map keeps.
TEST_F(ReceiverWizardTest, APulledLinkEndsTheImportAsFailedWithWhatArrivedBefore) {
    const auto unplug = [&](auto&& gps, int frames, const QString& arrived, size_t waypoints) {
        Doc().DeleteContents();
        gps.faults.unpluggedAfter = frames;
        ExpectImport(kReceiverPlace, {Import::kIdRoutes, Import::kIdTracksAsRoutes});
        prompts.Expect(QString(receiver_text::kStoppedResponding) + "\n\n" + arrived);
        Run(kIdGpsImport);
        EXPECT_EQ(Root().m_lstWaypoints.size(), waypoints) << frames;
        EXPECT_EQ(Root().m_lstGpsRoutes.size(), 2u) << frames;
    };
    // Unplugged as the tracks come; a Halvoren has sent six points of its track, whose start a
    // waypoint marks.
    const QString waypoints = "5 of 5 waypoints were successfully imported.\n2 routes";
    unplug(Attached<GarminSerialReceiver>(), 24, waypoints, 5);
    unplug(Attached<GarminUsbReceiver>(), 24, waypoints, 5);
    unplug(Attached<HalvorenReceiver>(), 21, waypoints, 6);
    unplug(Attached<EagleReceiver>(), 21, "5 valid waypoints were successfully imported.\n2 routes",
           5);
}

// A receiver that holds routes longer than its settings take: the map's copies stop at the
// settings' limit, and the closing message called every route "successfully imported" after the
// warning. It names each route that lost its end, and calls the routes successfully imported only
// when each came whole.
TEST_F(ReceiverWizardTest, RoutesReadBackWithoutTheirEndsAreNamedInTheClosingMessage) {
    ReceiverData held = SampleReceiverData();
    // Backwards, so that what the map keeps of them is no route of the receiver's.
    const ReceiverPoints& points = held.waypoints;
    held.routes.push_back({"TOUR", {points.rbegin(), points.rend()}});
    held.routes.push_back({"BACK", {points.rbegin() + 1, points.rend()}});
    const auto read = [&](auto&& gps, const char* make, const QStringList& warnings, int waypoints,
                          const QStringList& names) {
        SCOPED_TRACE(make);
        Doc().DeleteContents();
        Prefs().GPSSettings.MaxLegs = 2;
        if constexpr (requires { gps.data; }) gps.data = held;
        ExpectImport(kReceiverPlace, {Import::kIdRoutes});
        if (std::string_view(make) == "Roventa") {
            prompts.ExpectDialog(
                Drive([](DialogDriver& dialog) { dialog.Click(HalvorenUSBDlg::kIdOkButton); }));
        }
        // Once in a read.
        prompts.Expect("Can't add any more waypoints to this route!");
        for (const QString& warning : warnings) prompts.Expect(warning);
        prompts.Expect("");
        Run(kIdGpsImport);
        ASSERT_TRUE(prompts.AllAnswered());
        const QString routes =
            waypoints > 0 ? QString(
                                "4 routes with a total of %1 waypoints were imported, not all "
                                "of them whole.\n")
                                .arg(waypoints)
                          : QString("Imported 5 waypoints and 4 routes.\n\n");
        EXPECT_THAT(
            prompts.Messages().back().text.toStdString(),
            HasSubstr((routes + QString("2 routes kept only their first 3 points, for the GPS "
                                        "settings take at most 3 waypoints in a route: %1 (of 5), "
                                        "%2 (of 4).")
                                    .arg(names[0], names[1]))
                          .toStdString()));
        ASSERT_EQ(Root().m_lstGpsRoutes.size(), 4u);
        for (const auto& [route, kept] :
             {std::pair(2, "SUMMIT PASS LAKE"), {3, "PASS LAKE CAMP"}}) {
            EXPECT_EQ(Root().m_lstGpsRoutes[route]->GetDisplayName(), names[route - 2]);
            EXPECT_EQ(NamesOf(Root().m_lstGpsRoutes[route]->GetWaypoints()), kept);
        }
    };
    const QStringList named = {"TOUR", "BACK"};
    const QString halvorenWarning = "Some of the waypoints in the routes did not import properly!";
    read(Attached<GarminSerialReceiver>(), "Garmin serial", {}, 14, named);
    read(Attached<GarminUsbReceiver>(), "Garmin USB", {}, 14, named);
    // A Halvoren knows its routes by number, and a Suunto's have no names.
    read(Attached<HalvorenReceiver>(), "Halvoren", {halvorenWarning}, 11, {"3", "4"});
    read(Attached<EagleReceiver>(), "Eagle",
         {"Some of the routes and/or their waypoints may not have imported properly!"}, 11, named);
    read(AttachedSuunto(), "Suunto", {}, 14, {"SUMMIT TO LAKE", "PASS TO CAMP"});
    settings.AddRemovableDrive(work.Root());
    MakeRoventaDrive(work.Root(), held);
    ChooseReceiver("Halvoren", true);
    read(0, "Roventa", {halvorenWarning}, 11, named);
    MakeGarminDrive(work.Root(), held);
    ChooseReceiver("Garmin", true);
    read(0, "Garmin drive", {}, 0, named);
}

// The receiver page opened with its first button focused, so Enter brought up the preferences
// instead of the next page.
TEST_F(ReceiverWizardTest, EnterOnTheReceiverPageMeansNextEvenOnItsButtons) {
    Attached<GarminSerialReceiver> gps;
    ExpectWizard(kReceiverPlace, [](WizardDriver& wizard) {
        wizard.Next();
        for (const int button :
             {int{CReceiverPanel::kIdChangeSettings}, int{CConnectionTester::kIdTest}}) {
            ASSERT_EQ(wizard.PageId(), Import::kReceiverPage);
            QWidget* focused = &wizard.Page().Control(button);
            focused->setFocus();
            QTest::keyClick(focused, Qt::Key_Return);
            EXPECT_EQ(wizard.PageId(), Import::kKindsPage) << button;
            wizard.Press(QWizard::BackButton);
        }
        wizard.Cancel();
    });
    Run(kIdGpsImport);
}

// The unit after the gap stayed bright on a dark desktop while the rest of its row was greyed.
TEST_F(ReceiverWizardTest, TheTrackGapRowIsGreyedWholeUnlessTracksBecomeRoutes) {
    ExpectWizard(kReceiverPlace, [](WizardDriver& wizard) {
        wizard.Next();
        wizard.Next();
        ASSERT_EQ(wizard.PageId(), Import::kKindsPage);
        const DialogDriver page = wizard.Page();
        for (const bool tracks : {false, true, false}) {
            page.Check(Import::kIdTracksAsRoutes, tracks);
            for (const int id : {Import::kIdSplitAtGaps, Import::kIdGapFeet, Import::kIdGapUnit,
                                 Import::kIdSplitAtMarks})
                EXPECT_EQ(page.IsEnabled(id), tracks) << id;
        }
        wizard.Cancel();
    });
    Run(kIdGpsImport);
}

TEST_F(ReceiverWizardTest, AnEagleIsAskedForItsFirstNumberAndGetsTheWaypointsOfARoute) {
    Attached<EagleReceiver> gps;
    gps.data = {};
    AddSampleObjects(Doc());
    ExpectExport(kReceiverPlace, ExportScope::AllRoutes);
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Type(CEagleFirstNumberDlg::kIdNumber, "6");
        dialog.Ok();
    }));
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(CGpsRouteNumberDlg::kIdRouteName), "LOOP");
        dialog.Type(CGpsRouteNumberDlg::kIdNumber, "3");
        dialog.Ok();
    }));
    prompts.Expect("1 routes");
    Run(kIdGpsExport);
    EXPECT_EQ(gps.data.waypoints.at(5).name, "CAMP");
    EXPECT_EQ(gps.data.routes.at(2).name, "LOOP");

    Doc().DeleteContents();
    ExpectImport(kReceiverPlace);
    prompts.Expect("waypoints");
    Run(kIdGpsImport);
    ASSERT_EQ(Root().m_lstGpsRoutes.size(), 1u);
    EXPECT_EQ(NamesOf(Root().m_lstGpsRoutes[0]->GetWaypoints()), "CAMP PEAK CAMP");
}

TEST_F(ReceiverWizardTest, ASuuntoImportShowsOneBoxForAllItsDownloads) {
    AttachedSuunto gps;
    ExpectImport(kReceiverPlace, {Import::kIdRoutes, Import::kIdTracksAsRoutes});
    prompts.Expect("waypoints");
    Run(kIdGpsImport);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].caption, "KEST! Import Completed");
    EXPECT_EQ(prompts.Messages()[0].text.count(u'\n'), 2);
    EXPECT_EQ(Root().m_lstRoutes.size(), 1u);
    EXPECT_FALSE(App().m_bTransferBusy);
}

// A Suunto's uploads are its library's own, which the export reaches on a link of their own.
TEST_F(ReceiverWizardTest, ASuuntoExportPutsTheWaypointsOnItAsOneRoute) {
    AttachedSuunto gps;
    const size_t routes = gps.data.routes.size();
    Doc().AddWaypoint("SUMMIT", Place(0), 5000);
    const TransferOutcome sent = ExportToReceiver(ExportScope::AllWaypoints, true);
    EXPECT_EQ(sent.failure, "");
    EXPECT_TRUE(sent.summary.startsWith("1 waypoints were successfully uploaded to Suunto"));
    ASSERT_EQ(gps.data.routes.size(), routes + 1);
    EXPECT_EQ(gps.data.routes.back().points.at(0).name, "SUMMIT");

    gps.device.port = 0;
    EXPECT_TRUE(ExportToReceiver(ExportScope::AllWaypoints, true)
                    .failure.startsWith("The GPS is not responding."));
    EXPECT_EQ(gps.data.routes.size(), routes + 1);
}

// Before, the question about waypoints that would reach the receiver under one name took a
// Suunto's names as its model's settings cut them, to eight capitals, though its library gets
// nineteen characters as they were typed: two waypoints that the receiver tells apart could not
// go without new names, and the question named a name that the receiver would never show.
TEST_F(ReceiverWizardTest, ASuuntoIsAskedAboutTheNamesThatItsLibraryGets) {
    AttachedSuunto gps;
    const size_t routes = gps.data.routes.size();
    Prefs().GPSSettings.MaxWaypointChars = 8;
    Prefs().GPSSettings.AcceptedChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
    Doc().AddWaypoint("Bear Creek North", Place(0), 5000);
    Doc().AddWaypoint("Bear Creek South", Place(1000), 5000);
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    prompts.Expect("2 waypoints were successfully uploaded to Suunto");
    Run(kIdGpsExport);
    ASSERT_EQ(gps.data.routes.size(), routes + 1);
    const ReceiverPoints& sent = gps.data.routes.back().points;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "Bear Creek North");
    EXPECT_EQ(sent[1].name, "Bear Creek South");

    // These the library's field does cut to one name.
    Doc().AddWaypoint("Lakeside Viewpoint Over The East Basin", Place(0, 1000), 5000);
    Doc().AddWaypoint("Lakeside Viewpoint Over The West Basin", Place(0, 2000), 5000);
    ExpectExportKeptOnTheReceiverPage();
    prompts.Expect("takes waypoint names of up to 19 characters", Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent to the GPS receiver.");
    Run(kIdGpsExport);
    const auto& shown = prompts.Messages();
    const auto question = std::ranges::find_if(
        shown, [](const auto& message) { return message.text.contains("rename them now?"); });
    ASSERT_NE(question, shown.end());
    EXPECT_TRUE(question->text.contains(
        "and \"Lakeside Viewpoint Over The West Basin\" as \"Lakeside Viewpoint\""));
    EXPECT_EQ(gps.data.routes.size(), routes + 1);

    // Before, Yes led to the name check of the model's settings, which let no name longer than
    // eight capitals go: a name that the receiver takes whole came back again and again.
    constexpr int kIdName = 1027;
    constexpr int kIdMaxWaypointChars = 1039;
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    prompts.Expect("Do you want to rename them now?", Answer::Yes);
    for (const QString side : {"East", "West"}) {
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(kIdMaxWaypointChars), "19");
            dialog.Type(kIdName, "Lakeside " + side + " Basin");
            dialog.Ok();
        }));
    }
    prompts.Expect("waypoints were successfully uploaded to Suunto");
    Run(kIdGpsExport);
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints),
              "Bear Creek North Bear Creek South Lakeside East Basin Lakeside West Basin");
    ASSERT_EQ(gps.data.routes.size(), routes + 2);
    EXPECT_EQ(gps.data.routes.back().points.back().name, "Lakeside West Basin");
}

// Before, the dialog that renames them showed a Suunto's user only the capitals of its model's
// settings, and after "Change GPS Setup..." its eight characters, though the check went on taking
// nineteen characters with small letters, as its library keeps them.
TEST_F(ReceiverWizardTest, RenamingForASuuntoShowsWhatItsLibraryTakes) {
    AttachedSuunto gps;
    Prefs().GPSSettings.MaxWaypointChars = 8;
    Prefs().GPSSettings.AcceptedChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
    Doc().AddWaypoint("Lakeside Viewpoint Over The East Basin", Place(0), 5000);
    Doc().AddWaypoint("Lakeside Viewpoint Over The West Basin", Place(1000), 5000);
    constexpr int kIdName = 1027;
    constexpr int kIdMaxWaypointChars = 1039;
    constexpr int kIdAcceptedChars = 1040;
    constexpr int kIdGpsSetup = 1042;
    const QString taken = "19 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    ExpectExport(kReceiverPlace, ExportScope::AllWaypoints);
    prompts.Expect("Do you want to rename them now?", Answer::Yes);
    prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(kIdMaxWaypointChars) + ' ' + dialog.Text(kIdAcceptedChars), taken);
        dialog.Click(kIdGpsSetup);
        EXPECT_EQ(dialog.Text(kIdMaxWaypointChars) + ' ' + dialog.Text(kIdAcceptedChars), taken);
        dialog.Type(kIdName, "Lakeside East Basin");
        dialog.Ok();
    }));
    // The preferences that "Change GPS Setup..." opens, left as they are.
    prompts.ExpectDialog(Drive([](DialogDriver& sheet) { sheet.Ok(); }));
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Type(kIdName, "Lakeside West Basin");
        dialog.Ok();
    }));
    prompts.Expect("2 waypoints were successfully uploaded to Suunto");
    Run(kIdGpsExport);
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "Lakeside East Basin Lakeside West Basin");
    EXPECT_EQ(gps.data.routes.back().points.back().name, "Lakeside West Basin");
}

// Before, the waypoints went first, as a route of their own, and a Yes to deleting the routes on
// the receiver deleted that route too: the result said the waypoints were uploaded, and the
// receiver held none of them.
TEST_F(ReceiverWizardTest, ClearingASuuntosRoutesKeepsTheWaypointsOfTheSameUpload) {
    const ScopedEnvironment zone{"TZ", "MST7"};
    const SettableClock clock;
    AttachedSuunto gps;
    AddSampleObjects(Doc());
    prompts.Expect("Would you like to delete them", Answer::Yes);
    const TransferOutcome sent = ExportToReceiver(ExportScope::Everything, true);
    EXPECT_EQ(sent.failure, "");
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_TRUE(prompts.Messages()[0].text.startsWith("There are currently 2 routes"));
    EXPECT_EQ(sent.summary,
              "3 waypoints were successfully uploaded to Suunto device as a route named "
              "'Pts 06-15-07'.\n1 routes were successfully uploaded to Suunto.\n");
    ASSERT_EQ(gps.data.routes.size(), 2u);
    EXPECT_EQ(gps.data.routes[0].name, "LOOP");
    EXPECT_EQ(gps.data.routes[1].name, "Pts 06-15-07");
    const ReceiverPoints& points = gps.data.routes[1].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2].name, "PEAK");
}

// Before, a Garmin download that the user called off ended in "The GPS stopped responding", and
// an Eagle's or a Halvoren's went on with the routes, without a word of the cancel.
TEST_F(ReceiverWizardTest, ADownloadThatTheUserCallsOffKeepsWhatArrivedAndSaysSo) {
    // The receiver is attached while it lives.
    const auto callOff = [&](auto&& /*receiver*/, const QString& counted, size_t arrived) {
        Doc().DeleteContents();
        ScriptedInput input;
        input.pressAtCheck = 2;
        ExpectImport(kReceiverPlace);
        prompts.Expect("Import has not been completed. Continue?", Answer::Cancel);
        const QString said =
            counted + "\nYou called off the import, and what had arrived before is kept.";
        prompts.Expect(said);
        Run(kIdGpsImport);
        EXPECT_EQ(prompts.Messages().back().text, said);
        EXPECT_EQ(Root().m_lstWaypoints.size(), arrived);
        EXPECT_TRUE(Root().m_lstGpsRoutes.empty());
    };
    callOff(Attached<GarminSerialReceiver>(), "2 of 5 waypoints were successfully imported.", 2);
    callOff(Attached<EagleReceiver>(), "2 valid waypoints were successfully imported.", 2);
    callOff(Attached<HalvorenReceiver>(), "1 of 1 waypoints were successfully imported.", 1);
}

TEST_F(ReceiverWizardTest, AGarminDriveExchangesGpxFiles) {
    MakeGarminDrive(work.Root());
    settings.AddRemovableDrive(work.Root());
    ExpectWizard(kReceiverPlace, [](WizardDriver& wizard) {
        wizard.Next();
        wizard.Page().Click(CConnectionTester::kIdTest);
        EXPECT_EQ(wizard.Page().Text(CConnectionTester::kIdResult),
                  "OK: Connected to Garmin Trailmate 60");
        wizard.Next();
        wizard.Finish();
    });
    prompts.Expect("Imported 5 waypoints.");
    Run(kIdGpsImport);
    ExpectExport(kReceiverPlace);
    Doc().AddWaypoint("CREEK", Place(0), 5000)->m_pSymbolStyle =
        GetStyleTable().NamedSymbolStyle("Campsite");
    // What the unit holds already, read from it, goes no second time.
    prompts.Expect(
        "Exported 1 waypoint to the Garmin Trailmate 60.\n5 waypoints were on the GPS receiver "
        "already and were not sent again.");
    Run(kIdGpsExport);
    // In the unit's own name, which it draws.
    EXPECT_THAT(ReadTextFile(work / "Garmin/GPX/KEST.gpx").value_or(""),
                testing::HasSubstr("<name>CREEK</name>\n    <sym>Campground</sym>"));
}

TEST_F(ReceiverWizardTest, AZephraChosenFromTheWizardTakesTheDataAndGivesItBack) {
    const SettableClock clock;
    std::optional<SimulatedHandheld> handheld(std::in_place);
    ASSERT_TRUE(SafeCopy(DeliverablesDir() / "MODELS_H.ksp", data / "MODELS_H.ksp"));
    AddSampleObjects(Doc());
    // A letter that Windows-1252 lacks.
    Doc().AddWaypoint("Čaga vrh", Place(900, 900), 4000);
    // The handheld has a symbol of its own for a campsite, and none for a flag.
    const std::pair<const char*, const char*> symbols[] = {
        {"CAMP", "Campsite"}, {"LAKE", "Museum"}, {"PEAK", "Red Flag"}};
    for (const auto& [name, symbol] : symbols) {
        Doc().FindWaypoint(name)->m_pSymbolStyle = GetStyleTable().NamedSymbolStyle(symbol);
    }
    ExpectWizard(kReceiverPlace, [](WizardDriver& wizard) {
        wizard.Next();
        wizard.Next();
        wizard.Page().Click(CReceiverPanel::kIdChangeSettings);
        EXPECT_EQ(wizard.Page().Text(CReceiverPanel::kIdReceiver), "Halvoren Zephra");
        wizard.Page().Click(CConnectionTester::kIdTest);
        EXPECT_EQ(wizard.Page().Text(CConnectionTester::kIdResult), "Zephra GPS is now connected.");
        wizard.Finish();
    });
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        auto& sheet = dynamic_cast<CTreePropSheet&>(dialog.Window());
        sheet.SetActivePage(kPrefPageGps + 1);
        DialogDriver(*sheet.findChild<QStackedWidget*>()->currentWidget())
            .Choose(CPrefPageGPSReceiver::kIdMake, "Halvoren");
        dialog.Ok();
    }));
    prompts.Expect("Exported 4 waypoints and 1 route to the Zephra.");
    Run(kIdGpsExport);
    EXPECT_TRUE(Frame().m_bZephraReceiver);

    Doc().DeleteContents();
    ExpectImport(kReceiverPlace);
    // The handheld gives the waypoints of a route only as its points.
    prompts.Expect("Imported 2 waypoints and 1 route.");
    Run(kIdGpsImport);
    EXPECT_EQ(Root().m_lstWaypoints.size(), 4u);
    ASSERT_EQ(Root().m_lstGpsRoutes.size(), 1u);
    EXPECT_EQ(NamesOf(Root().m_lstGpsRoutes[0]->GetWaypoints()), "CAMP PEAK CAMP");
    // Before, the handheld drew its standard symbol for every point, which came back as one.
    QStringList symbolsBack;
    for (const CKestWaypoint* each : Root().m_lstWaypoints) {
        symbolsBack << each->GetName() + ':' +
                           (each->m_pSymbolStyle ? each->m_pSymbolStyle->m_strName : "");
    }
    symbolsBack.sort();
    EXPECT_EQ(symbolsBack.join(' '), "CAMP:Campsite LAKE:Museum PEAK: Čaga vrh:");
    // Before, a second read back said only "Imported 2 waypoints and 1 route."
    ExpectImport(kReceiverPlace);
    const QString again =
        "Imported 2 waypoints and 1 route. 2 of the waypoints and 1 of the routes were on the map "
        "already.";
    prompts.Expect(again);
    Run(kIdGpsImport);
    EXPECT_EQ(prompts.Messages().back().text, again);
    EXPECT_EQ(Root().m_lstWaypoints.size(), 4u);
    EXPECT_EQ(Root().m_lstGpsRoutes.size(), 1u);

    // Sent again, they meet themselves on the handheld, which keeps what it holds and says so.
    // The result began "Exported 4 waypoints and 1 route" all the same, and said "?aga vrh".
    ExpectExport(kReceiverPlace);
    prompts.Expect("Nothing was stored on the Zephra.");
    Run(kIdGpsExport);
    EXPECT_EQ(prompts.Messages().back().text,
              "Nothing was stored on the Zephra.\n\n"
              "Route \"LOOP\" was not stored: the handheld has one of that name, which it keeps.\n"
              "4 waypoints were not stored, for the handheld has one of the same name, which it "
              "keeps: \"LAKE\", \"Čaga vrh\", \"CAMP\", \"PEAK\".");

    handheld.reset();
    ExpectImport(kReceiverPlace);
    prompts.Expect("Unable to open direct connection to Zephra");
    Run(kIdGpsImport);
}

// The handheld gives a waypoint that a route holds only as that route's point, so a read of the
// waypoints alone brought none of those and said "There was nothing of the chosen kinds to import."
TEST_F(ReceiverWizardTest, AZephraReadForWaypointsAloneGivesThoseOfItsRoutesToo) {
    const SettableClock clock;
    const SimulatedHandheld handheld;
    ASSERT_NO_FATAL_FAILURE(ChooseZephra());
    AddSampleObjects(Doc());
    Doc().FindWaypoint("CAMP")->m_pSymbolStyle = GetStyleTable().NamedSymbolStyle("Campsite");
    ASSERT_TRUE(ExportToReceiver(ExportScope::Everything, true).failure.isEmpty());

    Doc().DeleteContents();
    // Waypoints ticked, routes and tracks not.
    ExpectImport(kReceiverPlace, {});
    prompts.Expect("Imported 3 waypoints.");
    Run(kIdGpsImport);
    EXPECT_EQ(prompts.Messages().back().text, "Imported 3 waypoints.");
    EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "LAKE CAMP PEAK");
    EXPECT_TRUE(Root().m_lstGpsRoutes.empty());
    const CKestWaypoint* camp = Doc().FindWaypoint("CAMP");
    ASSERT_TRUE(camp && camp->m_pSymbolStyle);
    EXPECT_EQ(camp->m_tTime, kSampleTime);
    EXPECT_EQ(camp->m_pSymbolStyle->m_strName, "Campsite");

    ExpectImport(kReceiverPlace, {});
    const QString again = "Imported 3 waypoints. 3 of the waypoints were on the map already.";
    prompts.Expect(again);
    Run(kIdGpsImport);
    EXPECT_EQ(prompts.Messages().back().text, again);
    EXPECT_EQ(Root().m_lstWaypoints.size(), 3u);
}

// The handheld stored a route without a name as "R01" if it held no R01, else as "R01-1" and on.
// A read back gave the map that route a second time under this name, and every upload stored it
// once more on the handheld. It now goes under the name that the map shows for it.
TEST_F(ReceiverWizardTest, AZephrasNameForARouteWithoutOneBringsNoSecondCopy) {
    const SettableClock clock;
    const SimulatedHandheld handheld;
    ASSERT_NO_FATAL_FAILURE(ChooseZephra());
    CKestGpsRoute* route = Doc().AddGpsRoute("");
    for (const char* name : {"FORD", "BEND", "FALLS"}) {
        route->AddWaypoint(
            Doc().AddWaypoint(name, Place(3000.0 * route->GetWaypointCount()), 5000));
    }
    EXPECT_EQ(ExportToReceiver(ExportScope::Everything, true).summary,
              "Exported 3 waypoints and 1 route to the Zephra.");
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        EXPECT_EQ(ImportFromReceiver({.tracksAsRoutes = false}, true).summary,
                  "Imported 1 route. 1 of the routes was on the map already.");
        ASSERT_EQ(Root().m_lstGpsRoutes.size(), 1u);
        EXPECT_EQ(Root().m_lstGpsRoutes[0], route);
        EXPECT_EQ(route->m_strName, "");
        EXPECT_EQ(Root().m_lstWaypoints.size(), 3u);
        EXPECT_THAT(ExportToReceiver(ExportScope::Everything, true).summary.toStdString(),
                    testing::StartsWith("Nothing was stored on the Zephra.\n\n"
                                        "Route \"FORD TO FALLS\" was not stored"));
    }
}

// The handheld's CAMP came into a map that has a CAMP of its own elsewhere under the name that
// the user gave it at the clash question. Before, every read back asked for a name once more and
// gave the map another copy of it.
TEST_F(ReceiverWizardTest, AZephrasWaypointNamedOtherwiseOnTheMapIsKnownAsItsOwn) {
    const SettableClock clock;
    ASSERT_NO_FATAL_FAILURE(ChooseZephra());
    const ImportKinds kinds{.tracksAsRoutes = false};
    // The handheld gives a waypoint that a route holds only as that route's point.
    for (const bool onRoute : {false, true}) {
        SCOPED_TRACE(onRoute);
        const SimulatedHandheld handheld;
        Doc().DeleteContents();
        CKestWaypoint* camp = Doc().AddWaypoint("CAMP", Place(0), 5000);
        if (onRoute) Doc().AddGpsRoute("LOOP")->AddWaypoint(camp);
        ASSERT_EQ(ExportToReceiver(ExportScope::Everything, true).failure, "");
        Doc().DeleteContents();
        Doc().AddWaypoint("CAMP", Place(20000), 5000);
        ExpectSuggestedName();
        ImportFromReceiver(kinds, true);
        ASSERT_EQ(NamesOf(Root().m_lstWaypoints), "CAMP 001");
        EXPECT_EQ(ImportFromReceiver(kinds, true).summary,
                  onRoute ? "Imported 1 route. 1 of the routes was on the map already."
                          : "Imported 1 waypoint. 1 of the waypoints was on the map already.");
        EXPECT_EQ(NamesOf(Root().m_lstWaypoints), "CAMP 001");
        EXPECT_EQ(Root().m_lstWaypoints[1]->GetPosition(), Place(0));
        EXPECT_EQ(Root().m_lstGpsRoutes.size(), onRoute ? 1u : 0u);
    }
}

TEST_F(ReceiverWizardTest, ElevationsSurviveAFileTheHandheldAndAReceiverToTheMetre) {
    // 900 ft, and values that cutting would move by most of a metre.
    const std::vector<double> metres{274.32, 139.90, 139.49, 0.6, 4421.51};
    std::string points;
    for (size_t i = 0; i < metres.size(); ++i) {
        points += "<wpt lat='37.7" + std::to_string(i) + "' lon='-119.6'><ele>" +
                  std::to_string(metres[i]) + "</ele><name>E" + std::to_string(i) + "</name></wpt>";
    }
    const Path file = work / "heights.gpx";
    ASSERT_TRUE(SafeReplace(file, "<gpx version='1.1'>" + points + "</gpx>"));
    ASSERT_EQ(CGpxExchange(file).ImportToDocument(ImportKinds{}), std::ssize(metres));
    const auto roundTrip = [&] {
        ASSERT_TRUE(ExportToReceiver(ExportScope::AllWaypoints, true).failure.isEmpty());
        Doc().DeleteContents();
        ASSERT_TRUE(
            ImportFromReceiver({.routes = false, .tracksAsRoutes = false}, true).failure.isEmpty());
    };
    {
        const SettableClock clock;
        const SimulatedHandheld handheld;
        ASSERT_NO_FATAL_FAILURE(ChooseZephra());
        roundTrip();
    }
    {
        Attached<HalvorenReceiver> gps;
        gps.data = {};
        Prefs().GPSSettings.ProtocolCode = 0;
        roundTrip();
    }
    ASSERT_EQ(Root().m_lstWaypoints.size(), metres.size());
    for (size_t i = 0; i < metres.size(); ++i) {
        const CKestWaypoint& waypoint = *Doc().FindWaypoint(QString("E%1").arg(i));
        EXPECT_EQ(std::lround(waypoint.m_nElevation / 100.0), std::lround(metres[i])) << metres[i];
    }
}

TEST_F(ReceiverWizardTest, TheOptionsButtonRunsTheChosenCommand) {
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Click(CGpsHandheldOptionsDlg::kIdFirstChoice + 1);
        dialog.Ok();
    }));
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Window().windowTitle(), "Export Wizard");
        WizardDriver(dialog.Window()).Cancel();
    }));
    Run(kIdGpsOptions);
}

TEST_F(ReceiverWizardTest, WithAZephraTheOptionsButtonLeadsToItsPageAndKeepsTheArea) {
    Frame().m_bZephraReceiver = true;
    for (int round = 0; round < 2; ++round) {
        Run(kIdGpsOptions);
        EXPECT_TRUE(Map().GetExportArea() && Frame().Panes().GetPrintSheet());
        prompts.Expect("Please use the buttons to the right of the map");
        Run(kIdGpsOptions);
        Frame().Panes().ClosePrintSheet();
        Prefs().PrintSettings.ExportTab = 0;
    }
}

class RoventaTest : public WizardTest {
protected:
    static constexpr auto kPoi = HalvorenUSBExportDlg::kPoiIds;
    static constexpr int kOkButton = HalvorenUSBDlg::kIdOkButton;

    void SetUp() override {
        WizardTest::SetUp();
        MakeRoventaDrive(work.Root());
        settings.AddRemovableDrive(work.Root());
        ChooseReceiver("Halvoren", true);
        Doc().AddWaypoint("HUT", Place(), 9000);
    }

    void ExpectExportWith(const std::function<void(DialogDriver&)>& steps) {
        ExpectExport(kReceiverPlace);
        prompts.ExpectDialog(Drive([=](DialogDriver& dialog) {
            steps(dialog);
            dialog.Click(kOkButton);
        }));
    }

    void ExpectExportToNewFile(const QString& name) {
        ExpectExportWith([=](DialogDriver& dialog) {
            dialog.Choose(kPoi.list, "NEW POI File");
            dialog.Type(kPoi.nameField, name);
        });
    }

    void RunExport() {
        prompts.Expect("waypoint");
        Run(kIdGpsExport);
    }

    bool Holds(const char* file, const char* name) const {
        return ReadTextFile(work / "My POIs" / file).value_or("").find(name) != std::string::npos;
    }
};

TEST_F(RoventaTest, ExportsToANewFileAndImportsAllFiles) {
    ExpectExportWith([](DialogDriver& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(HalvorenUSBExportDlg::kRouteIds.list));
        dialog.Choose(kPoi.list, "NEW POI File");
        // Taken as they stand, these would write a file that the receiver never reads, beside its
        // folder or outside its drive, and the export would say it succeeded.
        for (const char* bad : {"", "../trip"}) {
            dialog.Type(kPoi.nameField, bad);
            dialog.Click(kOkButton);
            EXPECT_TRUE(dialog.IsVisible(HalvorenUSBDlg::kIdNotice));
        }
        QApplication::processEvents();
        // The line sits between the buttons and the bottom edge, touching neither.
        const QWidget& ok = dialog.Control<QWidget>(kOkButton);
        const QRect line = dialog.Control<QWidget>(HalvorenUSBDlg::kIdNotice).geometry();
        EXPECT_GT(line.top(), ok.mapTo(&dialog.Window(), QPoint(0, ok.height())).y());
        EXPECT_LT(line.bottom(), dialog.Window().height() - 1);
        SaveScreenshot(dialog.Window(), "Roventa refused name");
        dialog.Type(kPoi.nameField, "trip");
    });
    RunExport();
    EXPECT_TRUE(Holds("trip.upt", "HUT"));

    Doc().DeleteContents();
    ExpectImport(kReceiverPlace, {});
    prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Control<QComboBox>(HalvorenUSBImportDlg::kIdPoiList).count(), 3);
        dialog.Choose(HalvorenUSBImportDlg::kIdPoiList, "ALL POI files");
        dialog.Check(HalvorenUSBImportDlg::kIdTracks);
        dialog.Choose(HalvorenUSBImportDlg::kIdTrackList, "Day 1.log");
        dialog.Click(kOkButton);
    }));
    prompts.Expect("6 waypoints");
    Run(kIdGpsImport);
    EXPECT_TRUE(Doc().FindWaypoint("HUT") && Doc().FindWaypoint("SUMMIT"));
    EXPECT_EQ(Root().m_lstRoutes.size(), 1u);
}

TEST_F(RoventaTest, AddsToTheFileShownUnlessToldToReplaceIt) {
    ExpectExportWith([](DialogDriver& dialog) {
        dialog.Choose(kPoi.list, "NEW POI File");
        dialog.Type(kPoi.nameField, "hidden");
        dialog.Click(kPoi.checkBox);
        dialog.Click(kPoi.checkBox);
        EXPECT_TRUE(dialog.IsVisible(kPoi.addButton));
    });
    RunExport();
    EXPECT_FALSE(FileExists(work / "My POIs/hidden.upt"));
    EXPECT_TRUE(Holds("Default POI File.upt", "HUT") && Holds("Default POI File.upt", "SUMMIT"));

    ExpectExportWith([](DialogDriver& dialog) { dialog.Click(kPoi.replaceButton); });
    RunExport();
    EXPECT_TRUE(Holds("Default POI File.upt", "HUT") && !Holds("Default POI File.upt", "SUMMIT"));
}

// What the file holds and what is new to it are weighed against the receiver's room, as on a Garmin
// or a Halvoren. Before, all three went into the file beside the five that it held.
TEST_F(RoventaTest, AnUploadBeyondTheRoomOfTheReceiverIsAskedAbout) {
    Prefs().GPSSettings.MaxWaypoints = 7;
    Doc().AddWaypoint("Korita", Place(0, 3000), 5000);
    Doc().AddWaypoint("Zbevnica", Place(0, 6000), 5000);
    const Path file = work / "My POIs/Default POI File.upt";
    const std::optional<std::string> before = ReadTextFile(file);
    const QString question =
        "Your GPS receiver takes at most 7 waypoints and holds 5, so only 2 of the 3 waypoints to "
        "send fit; 1 will not be sent.";
    ExpectExportWith([](DialogDriver&) {});
    prompts.Expect(question, Answer::No);
    prompts.Expect("You called off the upload, and nothing was sent to the GPS receiver.");
    Run(kIdGpsExport);
    EXPECT_EQ(ReadTextFile(file), before);

    ExpectExportWith([](DialogDriver&) {});
    prompts.Expect(question, Answer::Yes);
    prompts.Expect("Not sent, for the GPS receiver has no room for it: Zbevnica.");
    Run(kIdGpsExport);
    EXPECT_TRUE(Holds("Default POI File.upt", "HUT") && Holds("Default POI File.upt", "KORITA"));
    EXPECT_FALSE(Holds("Default POI File.upt", "ZBEVNICA"));
}

// Writing it as a new file would empty what the receiver keeps there, unasked.
TEST_F(RoventaTest, ATypedNameThatExistsIsAskedAbout) {
    ExpectExportToNewFile("default poi file");
    ExpectOk(HalvorenUSBDlg::kIdCancelButton);
    prompts.Expect("You called off the upload, and nothing was sent to the GPS receiver.");
    Run(kIdGpsExport);
    EXPECT_FALSE(Holds("Default POI File.upt", "HUT"));

    ExpectExportToNewFile("Default POI File.upt");
    ExpectOk(HalvorenUSBFileExistsDlg::kIdAdd);
    RunExport();
    EXPECT_TRUE(Holds("Default POI File.upt", "HUT") && Holds("Default POI File.upt", "SUMMIT"));
}

}  // namespace
}  // namespace kest
