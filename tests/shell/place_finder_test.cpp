/*
 * Tests the search for places by name, from reading the place files to what the finder dialog does
 * with the results. The tests with a dialog go through Find, which scripts the steps and then runs
 * the command that opens the dialog; each script ends by closing it. Results are compared as
 * strings made from the list's cells. The last tests look for the folder holding an area's search
 * files and make waypoints from found places, with no finder dialog.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QTest>
#include <QTreeView>

#include "document/objects/kest_waypoint.h"
#include "geo/distance.h"
#include "mapdata/catalog_manager.h"
#include "platform/base/scope_guard.h"
#include "platform/services/input_check.h"
#include "sampledata/world/places.h"
#include "shell/places/place_finder_dlg.h"
#include "shell/places/place_folder.h"
#include "shell/places/place_types_dlg.h"
#include "shell/places/place_waypoints.h"
#include "support/application/application_fixture.h"
#include "support/damage.h"
#include "support/settable_clock.h"
#include "support/views/tool_state.h"

namespace kest {
namespace {

using test::DialogDriver;
using testing::ElementsAre;
using Finder = CPlaceFinderDlg;

QTreeView& ListOf(const DialogDriver& dialog) {
    return dialog.Control<QTreeView>(Finder::kIdResults);
}

// Joins one column from top to bottom in the order shown, so a comparison checks both the contents
// and the sorting: "HALF DOME" for one row, "" for none.
QString Cells(const DialogDriver& dialog, int column) {
    const QAbstractItemModel& model = *ListOf(dialog).model();
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row)
        cells << model.index(row, column).data().toString();
    return cells.join('|');
}

void ClickHeader(const DialogDriver& dialog, int column) {
    QHeaderView& header = *ListOf(dialog).header();
    // 20 pixels into the section, clear of its left edge, where a press would resize the columns
    // rather than sort.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      {header.sectionViewportPosition(column) + 20, 5});
}

void ClickRow(const DialogDriver& dialog, int row) {
    QTreeView& list = ListOf(dialog);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(row, 0)).center());
}

class PlaceFinderTest : public test::ApplicationTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // The steps are handed over before the command runs, because the dialog opens within it.
    void Find(const std::function<void(DialogDriver&)>& steps) {
        prompts.ExpectDialog(test::Drive(steps));
        Run(kIdFindPlace);
    }

    QString WaypointNames() const {
        QStringList names;
        for (const CKestWaypoint* waypoint : Doc().m_rootGroup.m_lstWaypoints)
            names << waypoint->GetName();
        return names.join(' ');
    }

    // The places share one name and lie 0.01 degrees apart. The \xE9 is a lone byte outside ASCII,
    // as in the place files.
    static std::vector<FoundPlace> Lakes(int count) {
        std::vector<FoundPlace> lakes;
        for (int i = 0; i < count; ++i)
            lakes.push_back({"Lake \xE9", "", CGeoPoint::FromDegrees(-95.5 + i / 100.0, 37)});
        return lakes;
    }
};

TEST(PlaceSearch, ReadsOddAndDamagedFiles) {
    const test::TempFolder folder;
    // The first line has a field too many and an odd line end, the second has a name and nothing
    // else, and the third has no elevation and matches by its variant name alone. Upper and lower
    // case of the accented letter are both to match.
    const std::string_view file = "Caf\xE9;37;-95;-10;;extra\r\r\nBare\rFar;38;-95;;Old caf\xC9";
    PlaceQuery query{folder.Root(), "KS", CategoriesOfChoice(5), "CAFÉ",
                     CGeoPoint::FromDegrees(-95, 37)};
    // Reads `query` by reference, so the changes made to it below take effect in the next search.
    // Every call writes the file anew.
    const auto search = [&](ByteSpan content) {
        folder.Write("ks_gz44.TXT", content);
        std::vector<FoundPlace> places;
        EXPECT_TRUE(FindPlaces(query, places, [] { return true; }));
        return places;
    };
    const auto isAt = [](int feet) { return testing::Field(&FoundPlace::feet, feet); };
    EXPECT_THAT(search(AsBytes(file)), ElementsAre(isAt(-10), isAt(kNoElevation)));
    // A limit of zero feet keeps the place exactly on the query's point, 37 north and 95 west, and
    // drops the one a degree farther north.
    query.limitFeet = 0;
    EXPECT_THAT(search(AsBytes(file)), ElementsAre(isAt(-10)));
    // Without a text, damage to a name cannot hide a place. The damaged files need not give any
    // particular places, but reading them must succeed.
    query.text.clear();
    test::ForEachDamage(
        AsBytes(file), [&](const Bytes& damaged) { search(damaged); }, 100);
    // A file cut short still gives every place whose line it holds whole.
    const size_t firstLine = file.find('\r') + 1;
    // The first line with its '\r' is 23 bytes long, so any cut that keeps at least that many has
    // to give the place at -10 feet.
    test::ForEachTruncation(AsBytes(file), [&](const Bytes& cut) {
        const std::vector<FoundPlace> places = search(cut);
        if (cut.size() >= firstLine) {
            EXPECT_THAT(places, testing::Contains(isAt(-10)));
        }
    });
}

TEST_F(PlaceFinderTest, FindsByNameOrVariantAndSortsByAColumn) {
    Find([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(Finder::kIdArea), "California");
        dialog.Choose(Finder::kIdType, "Summits, Cliffs, and Rock Formations");
        dialog.Type(Finder::kIdText, "mount");
        dialog.Click(Finder::kIdFindNow);
        // Two of the four do not have "mount" in their names and are found by a variant.
        EXPECT_EQ(Cells(dialog, 0), "LASSEN PEAK|MOUNT SHASTA|MOUNT WHITNEY|SAN JACINTO PEAK");
        EXPECT_FALSE(dialog.IsEnabled(kIdOk));

        // Row 2 is Mount Whitney, the highest. Sorting upwards puts it last and sorting downwards
        // puts it first, and the focus has to go along.
        ClickRow(dialog, 2);
        ClickHeader(dialog, 2);
        EXPECT_EQ(Cells(dialog, 2), "10457 ft.|10804 ft.|14162 ft.|14494 ft.");
        ClickHeader(dialog, 2);
        EXPECT_EQ(ListOf(dialog).currentIndex().row(), 0) << "the focus stays on the highest";
        test::SaveScreenshot(dialog.Window(), "place_finder");
        dialog.Cancel();
    });
    // The text is remembered although the dialog was cancelled, while the map stays at its level.
    EXPECT_EQ(Prefs().FindText, "mount");
    EXPECT_EQ(Map().GetLevel(), 1);
}

// A press asks only once the search has gone on for a while, and once at most in that time.
TEST_F(PlaceFinderTest, APressDuringASearchAsksWhetherToGoOn) {
    struct LatePress final : InputService {
        bool TakePendingPress() override {
            // Counts from 1, so a pressAtCheck of 0 never matches and no press comes until a test
            // asks for one.
            if (++checks != pressAtCheck) return false;
            // The clock moves before the press is reported, so that by then the search has been
            // going on for long enough to ask.
            clock.Advance(std::chrono::seconds(2));
            return true;
        }
        void SetWaitCursor(bool) override {}
        test::SettableClock clock;
        int checks = 0, pressAtCheck = 0;
    };
    const struct {
        Answer answer;
        const char* found;
    } cases[] = {{Answer::Yes, "LASSEN PEAK|MOUNT SHASTA|MOUNT WHITNEY|SAN JACINTO PEAK"},
                 {Answer::No, ""}};
    for (const auto& [answer, found] : cases) {
        LatePress input;
        Find([&](DialogDriver& dialog) {
            dialog.Choose(Finder::kIdType, "Summits, Cliffs, and Rock Formations");
            dialog.Type(Finder::kIdText, "mount");
            // Set just before the search, so the press comes at the next check made. One question
            // is scripted: Yes gives the full list, No leaves it empty.
            input.pressAtCheck = input.checks + 1;
            prompts.Expect("Search has not been completed. Continue?", answer);
            dialog.Click(Finder::kIdFindNow);
            EXPECT_EQ(Cells(dialog, 0), found);
            dialog.Cancel();
        });
    }
}

TEST_F(PlaceFinderTest, EnterFindsFromTheSearchFieldsAndGoesFromTheList) {
    Find([](DialogDriver& dialog) {
        dialog.Choose(Finder::kIdArea, "Kansas");
        QWidget& area = dialog.Control<QWidget>(Finder::kIdArea);
        area.setFocus();
        QTest::keyClick(&area, Qt::Key_Return);
        // In a search field Enter runs the search and leaves the dialog open; in the list it
        // accepts the row and closes it.
        ASSERT_NE(Cells(dialog, 0), "");
        EXPECT_TRUE(dialog.Window().isVisible());

        ClickRow(dialog, 0);
        QTest::keyClick(&ListOf(dialog), Qt::Key_Return);
        EXPECT_FALSE(dialog.Window().isVisible());
    });
    EXPECT_EQ(Prefs().FindState, 16);
}

// With type twice as large, as at 200 %, the dialog's controls scroll above its buttons; moving
// them there took the keyboard from the name field, so that a name typed at once went nowhere.
TEST_F(PlaceFinderTest, ANameTypedAtOnceIsFoundByEnterOnAScreenTooSmall) {
    const QFont normal = QApplication::font();
    // The font belongs to the whole application, so it is put back however the test ends, or later
    // tests would run with large type.
    const ScopeGuard restore([&] { QApplication::setFont(normal); });
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 2);
    QApplication::setFont(large);
    Find([](DialogDriver& dialog) {
        // Shows that the dialog really was too large to fit; without the scroller the rest would
        // test nothing.
        ASSERT_NE(dialog.Window().findChild<QScrollArea*>("content scroller"), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog.Window(), 60'000));
        // Typing goes to whatever has the focus, not to a field looked up by its id, since the
        // focus is the point here. The window must be active first, or there may be no focus
        // widget.
        QWidget* typing = QApplication::focusWidget();
        ASSERT_EQ(typing, &dialog.Control<QWidget>(Finder::kIdText));
        QTest::keyClicks(typing, "half");
        QTest::keyClick(typing, Qt::Key_Return);
        EXPECT_EQ(Cells(dialog, 0), "HALF DOME");
        dialog.Cancel();
    });
}

TEST_F(PlaceFinderTest, GoCentresTheMapOnThePlace) {
    const sample::Place& town = sample::CentralTown();
    test::ToolStateOf(Map()).m_ptAnchor =
        CGeoPoint::FromDegrees(town.spot.longitude, town.spot.latitude);
    // Set before the dialog opens, which must show it as "0.1" and not with the digits a float
    // adds when widened.
    Prefs().FindAnchorLimit = 0.1f;
    Find([&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(Finder::kIdLimit), "0.1");
        dialog.Choose(Finder::kIdArea, "Kansas");
        dialog.Choose(Finder::kIdType, "Cities and Towns");
        dialog.Check(Finder::kIdOnlyWithin);
        // No distance at all is a limit too: the anchor is on the town's spot.
        for (const char* limit : {"0", "1"}) {
            dialog.Type(Finder::kIdLimit, limit);
            dialog.Click(Finder::kIdFindNow);
            EXPECT_EQ(Cells(dialog, 0).toStdString(), town.name) << limit;
        }
        ClickRow(dialog, 0);
        test::SaveScreenshot(dialog.Window(), "place_preview");
        dialog.Choose(Finder::kIdLevel, "5 of 5, 1:24,000");
        dialog.Ok();
    });
    EXPECT_EQ(Map().GetLevel(), 5);
    // Within 30 feet rather than exactly, to allow for the map's rounding.
    EXPECT_LT(GetDistanceFeet(Map().GetCanvas().GetVisibleCenter(),
                              CGeoPoint::FromDegrees(town.spot.longitude, town.spot.latitude)),
              30u);
}

TEST_F(PlaceFinderTest, ExplainsWhatItCannotDo) {
    Find([&](DialogDriver& dialog) {
        // No anchor has been placed, so the box explains itself and stays unchecked.
        prompts.Expect("you need to place the Anchor");
        dialog.Click(Finder::kIdOnlyWithin);
        EXPECT_EQ(dialog.Value(Finder::kIdOnlyWithin), 0);

        // Scripted before the choice that opens this second dialog. Cancelling it returns the type
        // to the first entry instead of leaving "More Choices..." selected.
        prompts.ExpectDialog(test::Drive([](DialogDriver& types) { types.Cancel(); }));
        dialog.Choose(Finder::kIdType, "More Choices...");
        EXPECT_EQ(dialog.Value(Finder::kIdType), 0);

        prompts.ExpectDialog(test::Drive([](DialogDriver& types) {
            types.Choose(CPlaceTypesDlg::kIdClasses, "glacier");
            types.Ok();
        }));
        dialog.Choose(Finder::kIdType, "More Choices...");
        prompts.Expect("The search files could not be located.");
        dialog.Click(Finder::kIdFindNow);
        dialog.Cancel();
    });
    // The classes picked there are not kept as the remembered type.
    EXPECT_EQ(Prefs().FindPlaceType, 0);
}

TEST_F(PlaceFinderTest, LooksInTheDataFoldersAndThenAsksForTheInstallerDisc) {
    CCatalogManager& catalogs = App().GetCatalogManager();
    const Path northeast = data.MakeFolder("more/ne1_gnis/ma");
    // Found in the data folders, so no dialog is scripted for it.
    EXPECT_EQ(FindSearchFolder(catalogs, "MA"), northeast);

    const test::TempFolder disc;
    const Path hawaii = disc.MakeFolder("QN_D01/HI1_GNIS/HI");
    // Stands in for the user inserting the disc: the folder becomes available while the dialog is
    // open, and accepting makes the search look again.
    prompts.ExpectDialog([&](QDialog&) {
        settings.AddDisc(disc.Root());
        return QDialog::Accepted;
    });
    EXPECT_EQ(FindSearchFolder(catalogs, "HI"), hawaii);
    // An area found nowhere gives an empty path.
    EXPECT_EQ(FindSearchFolder(catalogs, "TX"), Path());
}

TEST_F(PlaceFinderTest, NumberedWaypointsFollowTheHighestThereIs) {
    Doc().AddWaypoint("PF07", CGeoPoint::FromDegrees(-95, 38), 0);
    // The first prefix is refused with a message and the naming dialog comes up again, so the
    // script holds a dialog, a message and a second dialog, in that order.
    for (const char* prefix : {"P~", "PF"}) {
        prompts.ExpectDialog(test::Drive([prefix](DialogDriver& naming) {
            naming.Type(1147, prefix);
            naming.Click(1048);
            naming.Ok();
        }));
        if (prefix[1] == '~') prompts.Expect("characters that your GPS receiver cannot use");
    }
    CreateWaypoints(Map(), Lakes(12));
    // PF07 is taken, so twelve lakes become PF08 to PF19, with the leading zero kept.
    EXPECT_EQ(WaypointNames(), "PF07 PF08 PF09 PF10 PF11 PF12 PF13 PF14 PF15 PF16 PF17 PF18 PF19");
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(PlaceFinderTest, NamesakesAreNumberedWithinTheReceiversLimit) {
    Prefs().GPSSettings.MaxWaypointChars = 4;
    prompts.ExpectDialog(test::Drive([](DialogDriver& naming) { naming.Ok(); }));
    CreateWaypoints(Map(), Lakes(3));
    // With 4 characters allowed, the number takes the place of the last letter: LAKE, then LAK2
    // and LAK3.
    EXPECT_EQ(WaypointNames(), "LAKE LAK2 LAK3");
}

}  // namespace
}  // namespace kest
