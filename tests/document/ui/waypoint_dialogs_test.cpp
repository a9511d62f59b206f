/*
 * Drives the waypoint editor and the dialogs around it: the name clash, the route name, the naming
 * scheme and the merge. Scripts are queued in the order in which the dialogs open, then a call
 * such as camp.Edit runs them and returns whether the edit was accepted. Most of the tests share
 * one waypoint, `camp`, whose starting name, place, elevation and time are the values that later
 * checks compare with. Preferences such as CoordDisplay are set before the dialog opens, since
 * they decide which fields it shows.
 */
#include <QApplication>
#include <QTest>

#include "document/ui/editor_dialogs.h"
#include "document/ui/waypoint_naming_dlg.h"
#include "platform/base/clock.h"
#include "support/document/document_fixture.h"
#include "support/german_numbers.h"
#include "support/ui/dialog_driver.h"

namespace kest::test {
namespace {

constexpr int kName = 1027;
constexpr int kElevation = 1028;
constexpr int kLatitude = 1001;
constexpr int kSuggest = 1041;
constexpr int kReplace = 1043;
constexpr int kViewOther = 1044;

class WaypointDialogs : public DocumentTest {
protected:
    void Expect(std::function<void(DialogDriver&)> steps) {
        prompts.ExpectDialog(Drive(std::move(steps)));
    }
    void ExpectRenaming(const QString& name) {
        Expect([name](DialogDriver& editor) {
            editor.Type(kName, name);
            editor.Ok();
        });
    }

    CEditorDialogs editors;
    CKestWaypoint& camp =
        *doc.AddWaypoint("CAMP", CGeoPoint::FromDegrees(-122.25, 37.5), 1000, 1'000'000'000);
};

// The refused values lie just past a limit or on it. Control 1003 takes 60 itself and refuses
// 60.5, whereas control 1037 stops at 59 and refuses 60.
TEST_F(WaypointDialogs, ValuesOutOfRangeKeepTheEditorOpen) {
    const struct {
        int format, id;
        const char *refused, *accepted, *message;
    } cases[] = {{0, 1034, "2038", "2037", "integer between 1970 and 2037"},
                 {0, 1003, "60.5", "60", "number between 0 and 60"},
                 {0, 1037, "60", "0", "integer between 0 and 59"},
                 {1, kElevation, "-12289", "-12288", "between -12288 and 32000"},
                 {3, 1020, "61", "11", "between 1 and 60"},
                 {3, 1021, "1000000", "500000", "between 0 and 999999"}};
    // The cases edit the same waypoint in turn, so each one starts from what the one before has
    // stored.
    for (const auto& each : cases) {
        prefs.CoordDisplay = each.format;
        Expect([&](DialogDriver& editor) {
            editor.Type(each.id, each.refused);
            editor.Ok();
            // The focus must move to the field at fault, so that the user sees which one the
            // message means.
            EXPECT_TRUE(editor.IsOpen() && editor.HasFocus(each.id)) << each.refused;
            editor.Type(each.id, each.accepted);
            editor.Ok();
        });
        prompts.Expect(each.message);
        EXPECT_TRUE(camp.Edit(false));
    }
}

TEST_F(WaypointDialogs, OnlyAChangeOfPositionDropsTheElevation) {
    Expect([](DialogDriver& editor) {
        editor.Type(1029, "Water here");
        // "N" is already set, so choosing it again moves nothing and the elevation stays.
        editor.Choose(1131, "N");
        EXPECT_EQ(editor.Text(kElevation), "1000");
        editor.Type(1001, "38");
        // -999 is how the editor shows that there is no elevation: the old one belonged to the old
        // place.
        EXPECT_EQ(editor.Text(kElevation), "-999");
        editor.Ok();
    });
    ASSERT_TRUE(camp.Edit(false));
    EXPECT_FALSE(camp.HasElevation());
    // Only the degrees were typed. The 30 minutes of 37.5 remain in their own field, which makes
    // 38.5.
    EXPECT_EQ(camp.GetPosition(), CGeoPoint::FromDegrees(-122.25, 38.5));
    EXPECT_EQ(camp.m_strComment, "Water here");
    EXPECT_EQ(camp.m_tTime, 1'000'000'000);
    EXPECT_TRUE(doc.IsModified());

    prefs.CoordDisplay = 3;
    Expect([](DialogDriver& editor) {
        // Even an elevation typed a moment ago is dropped when the hemisphere changes after it.
        editor.Type(kElevation, "5");
        editor.Choose(1011, "South");
        EXPECT_EQ(editor.Text(kElevation), "-999");
        editor.Ok();
    });
    ASSERT_TRUE(camp.Edit(false));
    EXPECT_LT(camp.GetPosition().GetLatitude(), 0);
}

// A German desktop writes "37,5"; the editor's numbers take a point whatever the locale.
TEST_F(WaypointDialogs, UnderADecimalCommaTheRefusalNamesTheFieldAndLosesNothing) {
    // Has to live to the end of the test, since the editor is opened twice under this locale.
    const GermanNumbers german;
    prefs.CoordDisplay = 2;
    Expect([this](DialogDriver& editor) {
        EXPECT_EQ(editor.Text(kLatitude), "37.5");
        editor.Type(kLatitude, "37,5");
        SaveScreenshot(editor.Window(), "waypoint_editor_comma");
        // Queued inside the script, just ahead of the OK that brings it up.
        prompts.Expect("Latitude: Please enter a number, with a point before its decimals (37.5).");
        editor.Ok();
        EXPECT_TRUE(editor.IsOpen() && editor.HasFocus(kLatitude));
        editor.Cancel();
    });
    EXPECT_FALSE(camp.Edit(false));
    EXPECT_EQ(camp.GetElevationFeet(), 1000);
    EXPECT_EQ(camp.GetPosition(), CGeoPoint::FromDegrees(-122.25, 37.5));

    // The same locale accepts the number once it is written with a point.
    Expect([](DialogDriver& editor) {
        editor.Type(kLatitude, "37.75");
        editor.Ok();
    });
    ASSERT_TRUE(camp.Edit(false));
    EXPECT_EQ(camp.GetPosition(), CGeoPoint::FromDegrees(-122.25, 37.75));
}

TEST_F(WaypointDialogs, AWaypointWithoutATimeIsOfferedThePresentInEachFormat) {
    for (const int format : {0, 1, 2}) {
        prefs.TimeFormat = format;
        // Zero means that the waypoint has no time.
        camp.m_tTime = 0;
        const int64_t before = UnixTimeNow();
        Expect([](DialogDriver& editor) { editor.Ok(); });
        ASSERT_TRUE(camp.Edit(false));
        // The form must keep the seconds: a time cut down to the whole minute would usually fall
        // before `before`.
        EXPECT_TRUE(before <= camp.m_tTime && camp.m_tTime <= UnixTimeNow()) << format;
    }
}

TEST_F(WaypointDialogs, ANameThatIsTakenCanBeChangedOrReplaceTheOther) {
    doc.AddWaypoint("LAKE", Place(), 0);
    // Lower case on purpose: "lake" clashes with "LAKE".
    ExpectRenaming("lake");
    Expect([](DialogDriver& clash) {
        EXPECT_EQ(clash.Window().windowTitle(), "KEST! Warning: Waypoint Already Exists!");
        clash.Click(kSuggest);
        // Mends Enter after the suggestion, which suggested again instead of taking it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(clash.Window().isVisible());
    });
    camp.Edit(false);
    EXPECT_EQ(camp.GetName(), "001");

    ExpectRenaming("LAKE");
    // Replacing deletes the other waypoint and gives its name to this one, so the list shrinks to
    // one.
    Expect([](DialogDriver& clash) { clash.Click(kReplace); });
    camp.Edit(false);
    EXPECT_EQ(root.m_lstWaypoints.size(), 1u);
    EXPECT_EQ(doc.FindWaypoint("LAKE"), &camp);
}

TEST_F(WaypointDialogs, ANestedEditorCannotDeleteAWaypointThatIsStillBeingNamed) {
    doc.AddWaypoint("LAKE", Place(), 0);
    ExpectRenaming("LAKE");
    // This script is still waiting in Click while the next two dialogs run: viewing the other
    // waypoint opens an editor for LAKE, and renaming that to CAMP brings up a second clash. The
    // order of the queue is the order of opening, not of closing.
    Expect([](DialogDriver& outer) {
        outer.Click(kViewOther);
        outer.Cancel();
    });
    ExpectRenaming("CAMP");
    Expect([](DialogDriver& inner) {
        // Replacing here would delete `camp`, whose own Edit is still on the stack.
        EXPECT_FALSE(inner.IsEnabled(kReplace));
        inner.Cancel();
    });
    EXPECT_FALSE(camp.Edit(false));
    EXPECT_EQ(root.m_lstWaypoints.size(), 2u);
}

TEST_F(WaypointDialogs, TheLimitsShownFollowTheGpsSetup) {
    prefs.GPSSettings.MaxWaypointChars = 0;
    // Stands in for the setup dialog that control 1042 opens, and changes the limits while the
    // name dialog is still showing.
    editors.m_showGpsSetup = [this] {
        prefs.GPSSettings.MaxWaypointChars = 6;
        prefs.GPSSettings.AcceptedChars = "ABC";
    };
    Expect([](DialogDriver& dialog) {
        dialog.Type(kName, "CAB");
        dialog.Ok();
        ASSERT_TRUE(dialog.IsOpen());
        dialog.Click(1042);
        // Three fields in one comparison: the limit 6, the characters ABC, and the name CAB, which
        // must survive the change of limits.
        EXPECT_EQ(dialog.Text(1039) + dialog.Text(1040) + dialog.Text(kName), "6ABCCAB");
        dialog.Ok();
    });
    prompts.Expect("between 1 and 999");
    EXPECT_EQ(doc.ValidateWaypointName("A~B", "001", &camp), "CAB");
}

TEST_F(WaypointDialogs, TheRouteNameEditorSuggestsANameAndStoresItsPreference) {
    Expect([](DialogDriver& dialog) {
        dialog.Check(1073);
        dialog.Click(kSuggest);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.Window().isVisible());
    });
    EXPECT_EQ(doc.PromptGpsRouteName(kNoRouteName, {}), "R01");
    // The preference is stored when the dialog is accepted, along with the name.
    EXPECT_TRUE(prefs.ShowRouteEditor);
}

TEST_F(WaypointDialogs, TheNamingExampleFollowsWhatIsTyped) {
    CWaypointNamingDlg naming;
    naming.m_strExamplePlace = "Mount Baldy";
    naming.m_nExampleNumber = 7;
    naming.m_bAlsoMessage = true;
    naming.m_nFocus = CWaypointNamingDlg::Focus::PlaceChars;
    Expect([](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.HasFocus(1149));
        dialog.Type(1147, "MT");
        dialog.Click(1048);
        EXPECT_EQ(dialog.Text(1153), "MT7");
        dialog.Type(1149, "4");
        // The prefix "MT" and the first 4 characters of "Mount Baldy". Typing a count also
        // switches the scheme from numbers to place names, with no click on that choice; the last
        // check relies on it.
        EXPECT_EQ(dialog.Text(1153), "MTMoun");
        dialog.Check(1151, false);
        EXPECT_FALSE(dialog.IsEnabled(1152));
        dialog.Ok();
    });
    ASSERT_TRUE(naming.DoModal());
    EXPECT_EQ(naming.m_nNaming, CWaypointNamingDlg::Naming::PlaceName);
}

TEST_F(WaypointDialogs, AMergeOffersOnlyTheKindsThatComeIn) {
    // The numbers count what would come in. Kinds left out have none, and their boxes are
    // disabled.
    MergeForm form{.routes = {3}, .symbols = {1}};
    Expect([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(1165), "Freehand &Routes  (3)");
        EXPECT_FALSE(dialog.IsEnabled(1169));
        dialog.Check(1168, false);
        dialog.Ok();
    });
    ASSERT_TRUE(editors.ConfirmMerge(form));
    // The routes were never touched in the dialog, so a kind that comes in is wanted unless it is
    // unticked.
    EXPECT_TRUE(form.routes.wanted && !form.symbols.wanted);
}

}  // namespace
}  // namespace kest::test
