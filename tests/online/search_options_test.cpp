/*
 * Drives the map search options dialog, and the activities dialog opened from it, with scripted
 * input and checks what ends up in the search option sets. Each test changes preferences or the
 * current set, runs one or more modal rounds through Edit and reads the same sets afterwards.
 * Scripts and expected messages have to be queued before the action that raises them, because the
 * dialogs run modally.
 */
#include "online/online_fixture.h"
#include "online/ui/activities_dlg.h"
#include "online/ui/search_options_dlg.h"

namespace kest::test {
namespace {

using enum CMapCollectionSearchOptionsDlg::ControlId;
using enum CSearchCenterForm::ControlId;

class SearchOptionsTest : public ApplicationTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        // Built only once Start has succeeded, which is why sets is optional.
        sets.emplace().GetCurrent().Center = center;
    }

    void Edit(const std::function<void(DialogDriver&)>& steps) {
        prompts.ExpectDialog(Drive(steps));
        CMapCollectionSearchOptionsDlg(*sets, {"Bob"}).DoModal();
    }

    /// 59.5 minutes and more: the largest values that the dialog shows.
    const CGeoPoint center = CGeoPoint::FromDegrees(-121.99985, 44.99985);
    std::optional<CSearchOptionSets> sets;
};

TEST_F(SearchOptionsTest, AcceptsWhatItShowsInEveryFormatAndDatum) {
    for (const int format : {0, 1, 2, 3}) {
        for (const int datum : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", datum " << datum);
            Prefs().CoordDisplay = format;
            Prefs().DatumDisplay = datum;
            // Put back in every round, so that the rounding of one format cannot add to that of
            // the next.
            sets->GetCurrent().Center = center;
            Edit([](DialogDriver& dialog) { dialog.Ok(); });
            // 3e-5 degrees is 0.108 seconds of arc. The 59.46 seconds of the center, cut to a
            // whole 59, would be 0.46 seconds off and fail.
            EXPECT_NEAR(sets->GetCurrent().Center.GetLongitude(), center.GetLongitude(), 3e-5);
            EXPECT_NEAR(sets->GetCurrent().Center.GetLatitude(), center.GetLatitude(), 3e-5);
        }
    }
}

TEST_F(SearchOptionsTest, RefusesValuesOutOfRange) {
    const struct {
        int format;
        int id;
        const char* typed;
        const char* range;
        const char* caption;
    } cases[] = {
        {0, kIdLatDegrees, "91", "0 and 90", "Error entering latitude"},
        {0, kIdLonSeconds, "60", "0 and 59", "Error entering longitude"},
        {3, kIdZone, "61", "1 and 60", "Error entering zone"},
        {3, kIdNorthing, "10000000", "0 and 9999999", "Error entering northing"},
        {1, kIdSize, "24", "25 and 100", "Error entering search size"},
    };
    for (const auto& refused : cases) {
        Prefs().CoordDisplay = refused.format;
        Edit([&](DialogDriver& dialog) {
            dialog.Type(refused.id, refused.typed);
            prompts.Expect(QString("Please enter a number between ") + refused.range);
            dialog.Ok();
            // A refusal keeps the dialog open with the focus on the bad field, so Cancel is still
            // needed to end it.
            EXPECT_TRUE(dialog.HasFocus(refused.id));
            dialog.Cancel();
        });
        EXPECT_EQ(prompts.Messages().back().caption, refused.caption);
    }
    EXPECT_EQ(sets->GetCurrent().Center, center);
}

TEST_F(SearchOptionsTest, SavesPicksAndDeletesNamedSearches) {
    Prefs().DistanceFormat = 1;
    Edit([this](DialogDriver& dialog) {
        dialog.Type(kIdSavedSearch, "Cascades");
        dialog.Type(kIdSize, "160");
        dialog.Check(kIdUseDate);
        dialog.Check(kIdQuads, false);
        dialog.Check(kIdStreets, false);
        prompts.Expect("Please select at least one file type");
        dialog.Ok();
        dialog.Check(kIdStreets);
        dialog.Ok();
    });
    ASSERT_EQ(sets->GetSets().size(), 2U);
    EXPECT_EQ(sets->GetCurrent().Name, "Cascades");
    // With this DistanceFormat the size is typed in kilometres but stored in miles: 160 / 1.609344
    // = 99.42.
    EXPECT_NEAR(sets->GetCurrent().SelectionSize, 99.42, 0.01);
    EXPECT_EQ(sets->GetCurrent().ModSince.size(), 10);

    Edit([this](DialogDriver& dialog) {
        dialog.Choose(kIdSavedSearch, "");
        EXPECT_EQ(dialog.Text(kIdSize), "80");
        // No prompt is queued here and nothing is removed: of the two sets only Cascades goes,
        // further down, which leaves one.
        dialog.Click(kIdDelete);
        dialog.Choose(kIdSavedSearch, "Cascades");
        EXPECT_TRUE(dialog.IsEnabled(kIdDate));
        prompts.Expect("delete this saved search?", Answer::Yes);
        dialog.Click(kIdDelete);
        // Cascades was saved with quads off, so a 1 shows that the dialog went back to the
        // remaining set.
        EXPECT_EQ(dialog.Value(kIdQuads), 1);
        dialog.Cancel();
    });
    // The deletion holds although the dialog was cancelled.
    EXPECT_EQ(sets->GetSets().size(), 1U);
}

TEST_F(SearchOptionsTest, AHeadingChoosesItsCategoryOfActivities) {
    sets->GetCurrent().Activities = {13, 99};
    Edit([this](DialogDriver& options) {
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            auto& list = dialog.Control<QListWidget>(CMapCollectionActivitiesDlg::kIdList);
            for (const int row : {0, 2})
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                  list.visualItemRect(list.item(row)).center());
            dialog.Ok();
        }));
        options.Click(kIdChooseActivities);
        options.Ok();
    });
    // 13 was stored and stays, 99 drops out, and the clicks bring the rest.
    EXPECT_EQ(sets->GetCurrent().Activities, (std::vector<uint32_t>{1, 3, 4, 5, 13}));
}

TEST_F(SearchOptionsTest, HeadingsChosenAtTheStartChooseNothingMore) {
    sets->GetCurrent().Activities = {0};
    Edit([this](DialogDriver& options) {
        prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
            auto& list = dialog.Control<QListWidget>(CMapCollectionActivitiesDlg::kIdList);
            // The stored 0 selects five rows. Confirming them without a click stores an empty
            // list, so the headings' own number is not saved.
            EXPECT_EQ(list.selectedItems().size(), 5);
            dialog.Ok();
        }));
        options.Click(kIdChooseActivities);
        options.Ok();
    });
    EXPECT_EQ(sets->GetCurrent().Activities, std::vector<uint32_t>{});
}

}  // namespace
}  // namespace kest::test
