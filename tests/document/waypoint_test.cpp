/*
 * Tests how the document keeps its waypoints: adding, finding by name, numbering, joining
 * namesakes, recreating, editing and hit testing. The waypoints stand in a list, with an index of
 * their names beside it that additions, renames, deletions and a reopened file must keep in step.
 * Where the document would ask the user, a test either puts a function into `dialogs` or queues an
 * answer in `prompts`, before the call that asks. The forms for places and times are tested
 * without a dialog, by converting a value to a form and back.
 */
#include <map>

#include "document/document_observer.h"
#include "document/waypoint_form.h"
#include "geo/distance.h"
#include "platform/base/scope_guard.h"
#include "support/document/document_fixture.h"
#include "support/document/fake_map_view.h"

namespace kest::test {
namespace {

class WaypointTest : public DocumentTest {
protected:
    CKestWaypoint* Add(const QString& name, double feetEast, int64_t time = 0, int feet = 0) {
        // The last argument makes a new waypoint even beside a namesake, which AddWaypoint would
        // otherwise update; the tests of duplicates depend on it.
        return doc.AddWaypoint(name, Place(feetEast), feet, time, {}, true);
    }

    // In the order of the list, so comparisons also check which namesake was kept and where.
    QString Names() const {
        QStringList names;
        for (const auto* waypoint : root.m_lstWaypoints) names << waypoint->GetName();
        return names.join(' ');
    }
};

// A namesake at most 100 feet away is the same place; the cases stand on either side of that edge,
// which 50 and 200 feet alone did not find.
TEST_F(WaypointTest, ANearNamesakeTakesLaterValuesAndAFarOneIsNew) {
    // Checks the test's own ground first: the points must measure 100 and 101 feet apart, or the
    // cases below would not stand at the edge.
    ASSERT_EQ(GetDistanceFeet(Place(), Place(100)), 100u);
    ASSERT_EQ(GetDistanceFeet(Place(100), Place(202)), 101u);
    CKestWaypoint* camp = doc.AddWaypoint("CAMP", Place(), 1000, 100, "water");
    // Elevations are stored in centimeters: 1000 feet times 30.48.
    EXPECT_EQ(camp->m_nElevation, 30480);
    // The same time as the stored one is not later, so neither the position nor the elevation is
    // taken.
    EXPECT_EQ(doc.AddWaypoint("camp", Place(100), 2000, 100), camp);
    EXPECT_EQ(camp->GetPosition(), Place());

    // One second later, so the position is taken. The 60000 feet are out of range and leave the
    // old elevation, and the comment that was not given leaves the old one too.
    EXPECT_EQ(doc.AddWaypoint("Camp", Place(100), 60000, 101), camp);
    EXPECT_EQ(camp->GetPosition(), Place(100));
    EXPECT_EQ(camp->GetElevationFeet(), 1000);
    EXPECT_EQ(camp->m_strComment, "water");

    // 101 feet from where the first one now stands, hence a new waypoint. It has no earlier
    // elevation to fall back on, so 60000 leaves it with none.
    CKestWaypoint* far = doc.AddWaypoint("CAMP", Place(202), 60000, 102);
    EXPECT_FALSE(far->HasElevation());
    // With two of a name, FindWaypoint gives the last in the list and FindOtherWaypoint the first
    // that is not the one passed in.
    EXPECT_EQ(doc.FindWaypoint("camp"), far);
    EXPECT_EQ(doc.FindOtherWaypoint("camp", nullptr), camp);
    // Renamed away and back, the waypoint must return to its place among its namesakes by list
    // order, not go to the end.
    camp->SetName("BASE");
    camp->SetName("cAMP");
    EXPECT_EQ(doc.FindOtherWaypoint("CAMP", nullptr), camp) << "still the first in the list";
    EXPECT_EQ(doc.FindWaypoint("BASE"), nullptr);
}

TEST_F(WaypointTest, NumbersFollowTheHighestAndThenFillGaps) {
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "001");
    for (const char* name : {"001", "7", "A120", "099"}) Add(name, 0);
    // 99 is the highest number, so 100 follows. "A120" is not a number and does not count.
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "100");
    doc.DeleteWaypoint(doc.FindWaypoint("099"));
    // Without 099 the highest is the 7, written without zeros, and the next name is padded to 008.
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "008");
    Add("99999999999999", 0);
    // The long number is too large to be followed, so the lowest gap is taken: 1 is in use and 2
    // is free.
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "002");
    doc.DeleteWaypoint(doc.FindWaypoint("001"));
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "001");
}

// Names are found without case, ASCII ones by a folding of their own and the others by Unicode's.
// The two must agree where Unicode folds a letter to an ASCII one, as it folds the Kelvin sign.
TEST_F(WaypointTest, NamesAreFoundWithoutCaseInEveryScript) {
    // Folding goes letter by letter: the two forms of the small sigma match the capital, but "ß"
    // does not become "SS". The punctuation comes from right beside the letters in ASCII, and a
    // trailing space counts as part of a name.
    const struct {
        const char* stored;
        const char* asked;
        bool found;
    } kCases[] = {{"Camp 3", "cAMP 3", true},      {"[Z]@`{", "[z]@`{", true},
                  {"Ärger", "äRGER", true},        {"STRASSE", "straße", false},
                  {"Σίσυφος", "ΣΊΣΥΦΟΣ", true},    {"AZ", "az ", false},
                  {"kelvin", "\u212AELVIN", true}, {"\u212AELVIN", "KELVIN", true}};
    // The waypoints pile up from case to case. In the last one two stored names fold to "kelvin",
    // and the later must be found.
    for (const auto& each : kCases) {
        CKestWaypoint* stored = Add(QString::fromUtf8(each.stored), 0);
        EXPECT_EQ(doc.FindWaypoint(QString::fromUtf8(each.asked)), each.found ? stored : nullptr)
            << each.stored << " asked as " << each.asked;
    }
}

// A document that was read has indexed none of its names yet; the first search, rename, deletion or
// new number must find all of them, and a rename or deletion before any search must not leave the
// old name behind.
TEST_F(WaypointTest, WaypointsReadFromAFileAreFoundRenamedAndDeletedByName) {
    for (const char* name : {"CAMP", "017", "Lake", "LAKE"}) Add(name, 0);
    const Path path = folder / "names.kso";
    ASSERT_TRUE(doc.DoSave(path));
    const auto& read = root.m_lstWaypoints;
    // Each step below needs a file read afresh, since a search in the step before would already
    // have built the index.
    const auto reopen = [&] {
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        ASSERT_EQ(Names(), "CAMP 017 Lake LAKE");
    };

    reopen();
    EXPECT_EQ(doc.FindOtherWaypoint("lake", nullptr), read[2]);
    EXPECT_EQ(doc.FindWaypoint("LAKE"), read[3]);

    reopen();
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "018");

    reopen();
    // The rename is the first use of the index: "lake" must then lead to the other waypoint, and
    // "pond" to this one.
    read[2]->SetName("POND");
    EXPECT_EQ(doc.FindOtherWaypoint("lake", nullptr), read[3]);
    EXPECT_EQ(doc.FindWaypoint("pond"), read[2]);

    reopen();
    doc.DeleteWaypoint(read[1]);
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "001");
    EXPECT_EQ(doc.FindWaypoint("017"), nullptr);
    EXPECT_EQ(doc.FindWaypoint("camp"), read[0]);
    Add("CAMP", 500);
    // One waypoint was deleted and one added, so the new CAMP is at position 3.
    EXPECT_EQ(doc.FindWaypoint("camp"), read[3]) << "the last of that name";
}

// Counts per object, so that a waypoint reported twice, once for itself and once for its route,
// would show. The addresses serve as keys and are not followed, as the objects are gone by the
// time they are compared.
class CountingObserver final : public CDocumentObserver {
public:
    void OnObjectDeleted(const CKestObject& object) override { ++deleted[&object]; }
    std::map<const CKestObject*, int> deleted;
};

// Replacing the contents drops the name index at once; a name or a number left in it would find a
// freed waypoint, or skip numbers that are free.
TEST_F(WaypointTest, DeletingTheContentsLeavesNoNameOrNumberBehind) {
    CKestWaypoint* camp = Add("CAMP", 0);
    CKestWaypoint* numbered = Add("007", 100);
    CKestGpsRoute* route = doc.AddGpsRoute("R");
    route->AddWaypoint(camp);
    route->AddWaypoint(numbered);
    // It is passed to nothing: being constructed is enough to be told of deletions, so it must
    // exist before the contents go.
    const CountingObserver observer;
    doc.DeleteContents();
    EXPECT_EQ(observer.deleted,
              (std::map<const CKestObject*, int>{{camp, 1}, {numbered, 1}, {route, 1}}));
    EXPECT_EQ(doc.FindWaypoint("camp"), nullptr);
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "001");
    CKestWaypoint* again = Add("Camp", 0);
    EXPECT_EQ(doc.FindWaypoint("CAMP"), again);
    again->SetName("007");
    // A rename feeds the numbering just as an added waypoint does.
    EXPECT_EQ(doc.MakeUniqueWaypointName(), "008");
}

TEST_F(WaypointTest, JoiningKeepsTheLaterOneWithTheOthersElevationAndRoutes) {
    CKestWaypoint* first = Add("PASS", 0, 1, 9000);
    first->m_strComment = "windy";
    CKestGpsRoute* route = doc.AddGpsRoute("R");
    // The route holds two of the three namesakes, and both entries must move to the one that
    // stays, or they would point at deleted waypoints.
    route->AddWaypoint(first);
    route->AddWaypoint(Add("pass", 40, 2, kNoElevation));
    // All three lie within 100 feet. The time decides which one stays, and what it lacks, here
    // elevation and comment, comes from the earlier ones.
    CKestWaypoint* latest = Add("PASS", 80, 3, kNoElevation);
    doc.EnsureUniqueWaypointNames();
    EXPECT_EQ(Names(), "PASS");
    EXPECT_EQ(route->GetWaypoints(), (std::vector{latest, latest}));
    EXPECT_EQ(latest->GetElevationFeet(), 9000);
    EXPECT_EQ(latest->m_strComment, "windy");
}

TEST_F(WaypointTest, AutomaticNumberingMakesEveryNameUnique) {
    // 500 feet apart, too far to be joined, so they need different names.
    for (int i = 0; i < 4; ++i) Add("SPRING", 500 * i);
    dialogs.resolveClash = [](WaypointClashForm&) { return false; };
    // One question covers the three that must change. The numbers are given from the end of the
    // list, so the last becomes 001 and the first keeps its name.
    prompts.Expect("will name this one '001'", Answer::Yes);
    doc.EnsureUniqueWaypointNames();
    EXPECT_EQ(Names(), "SPRING 003 002 001");

    prefs.GPSSettings.AcceptedChars = "SPRING";
    // The offset of 250 feet keeps the new ones clear of the four older places as well.
    for (int i = 0; i < 2; ++i) Add("SPRING", 500 * i + 250);
    prompts.Expect("will name this one '004'", Answer::Yes);
    doc.EnsureUniqueWaypointNames();
    EXPECT_EQ(Names(), "SPRING 003 002 001 005 004") << "although digits do not suit";
}

// Names of a file that the receiver could not take as they are, longer or in letters that it
// refuses, each brought up a dialog to correct them. An upload makes them fit; only namesakes ask.
TEST_F(WaypointTest, OnlyNamesakesAskAndTheyMayReplaceOneAnother) {
    prefs.GPSSettings.MaxWaypointChars = 6;
    for (const char* name : {"NO_GOOD", "Čaga", "Parking at the lower trailhead"}) Add(name, 0);
    CKestGpsRoute* route = doc.AddGpsRoute("R");
    route->AddWaypoint(Add("Jezero_ob_poti", 0));
    CKestWaypoint* added = Add("jezero_ob_poti", 900);
    int clashes = 0;
    dialogs.resolveClash = [&](WaypointClashForm& form) {
        ++clashes;
        // Assigns the choice and returns true, which accepts the form.
        return form.replaceOther = true;
    };
    doc.EnsureUniqueWaypointNames();
    EXPECT_EQ(clashes, 1);
    // The names that are too long or use other letters are left as they are; the one clash removes
    // the earlier namesake, and its route now leads to the later.
    EXPECT_EQ(Names(), "NO_GOOD Čaga Parking at the lower trailhead jezero_ob_poti");
    EXPECT_EQ(route->GetWaypoints(), std::vector{added});
}

TEST_F(WaypointTest, RecreatingKeepsStyleElevationAndRoutes) {
    CKestWaypoint* old = Add("TOP", 0, 7);
    // Not a whole number of feet: copied by way of 4050 feet it would come back as 123444.
    old->m_nElevation = 123456;
    old->m_pSymbolStyle = styles.GetDefaultSymbolStyle();
    CKestGpsRoute* route = doc.AddGpsRoute("R");
    route->AddWaypoint(old);
    // `old` has left the document from here on; the list and the route hold the new one in its
    // stead.
    CKestWaypoint* fresh = doc.RecreateWaypoint(old);
    EXPECT_EQ(Names(), "TOP");
    EXPECT_EQ(fresh->m_nElevation, 123456);
    EXPECT_EQ(fresh->m_pSymbolStyle, styles.GetDefaultSymbolStyle());
    EXPECT_EQ(route->GetWaypoints(), std::vector{fresh});
}

TEST_F(WaypointTest, LocationFormsGiveThePointBackInEveryFormat) {
    // The last latitude is 33 degrees and 59.9994 minutes, where rounding may have to carry into
    // the degrees.
    for (const CGeoPoint point : {Place(123, 456), CGeoPoint::FromDegrees(172.3, 52.9),
                                  CGeoPoint::FromDegrees(-70.4, -33.99999)}) {
        // The preference itself is the counter, since FromPoint takes its format from there.
        // Format 0 is allowed a larger error than the others.
        for (prefs.CoordDisplay = 0; prefs.CoordDisplay < 4; ++prefs.CoordDisplay) {
            const LocationForm form = LocationForm::FromPoint(point);
            EXPECT_EQ(form.utm, prefs.CoordDisplay == 3);
            EXPECT_LE(form.longitude.degrees, 180);
            EXPECT_LT(GetDistanceFeet(form.ToPoint(), point), prefs.CoordDisplay == 0 ? 70 : 5);
        }
    }
}

TEST_F(WaypointTest, TimeFormsShowTheUsersClockAndGiveTheTimeBack) {
    // Declared before the variable it follows up: locals are destroyed in reverse, so TZ gets its
    // old value back first and tzset then reads that one.
    const ScopeGuard restoreZone([] { tzset(); });
    // Seven hours behind UTC without summer time, so 07:30 UTC is 00:30 on the user's clock.
    const ScopedEnvironment zone("TZ", "MST7");
    tzset();
    constexpr int64_t kHalfPastMidnight = 1'181'892'600;  // 2007-06-15 07:30 UTC
    // Format, hours added, expected hour and its kind. Midnight and noon both show as 12, and 13
    // hours later is 1 PM or 13. Format 0 shows UTC, hence 7.
    const std::tuple<int, int, int, HourKind> cases[] = {{1, 0, 12, HourKind::Am},
                                                         {1, 12, 12, HourKind::Pm},
                                                         {1, 13, 1, HourKind::Pm},
                                                         {2, 13, 13, HourKind::TwentyFour},
                                                         {0, 0, 7, HourKind::TwentyFour}};
    for (const auto& [format, hoursLater, hour, kind] : cases) {
        prefs.TimeFormat = format;
        const int64_t time = kHalfPastMidnight + int64_t{3600} * hoursLater;
        const TimeForm form = TimeForm::FromTime(time);
        EXPECT_EQ(std::tie(form.day, form.hour, form.minute, form.hourKind),
                  std::tuple(15, hour, 30, kind));
        EXPECT_EQ(form.ToTime(), time);
    }
    // Zero means no time and must come back as zero, not as a date in 1970.
    EXPECT_EQ(TimeForm::FromTime(0).ToTime(), 0);
}

TEST_F(WaypointTest, EditingChangesWhatWasEnteredAndNothingElse) {
    prefs.CoordDisplay = 0;
    prefs.ElevationFormat = 1;
    Add("TAKEN", 5000);
    CKestWaypoint* waypoint = Add("HUT", 37, 0, 1000);
    dialogs.editWaypoint = [](WaypointForm& form) {
        // 1000 feet are 304.8 meters, shown as 305. Since nobody changed the field, the stored
        // 30480 must not become 30500; the position is kept exactly for the same reason.
        EXPECT_EQ(form.elevation, 305);
        form.message = "locked";
        return true;
    };
    EXPECT_TRUE(waypoint->Edit(false));
    EXPECT_EQ(waypoint->m_strComment, "locked");
    EXPECT_EQ(waypoint->GetPosition(), Place(37));
    EXPECT_EQ(waypoint->m_nElevation, 30480);
    EXPECT_TRUE(doc.IsModified());

    // Captured by reference below, so the same function serves the refused name and then the
    // accepted one.
    QString name = "taken";
    dialogs.resolveClash = [](WaypointClashForm&) { return false; };
    dialogs.editWaypoint = [&](WaypointForm& form) {
        form.name = name;
        form.location.latitude = {10, 30, 0, false};
        form.elevation = WaypointForm::kElevationNotAvailable;
        return true;
    };
    // Giving up on the name clash drops the whole edit, including the new latitude and elevation.
    EXPECT_FALSE(waypoint->Edit(false));
    EXPECT_EQ(waypoint->GetPosition(), Place(37));
    name = "CABIN";
    EXPECT_TRUE(waypoint->Edit(false));
    EXPECT_EQ(doc.FindWaypoint("cabin"), waypoint);
    // 10 degrees and 30 minutes make 10.5; the false stands for north.
    EXPECT_EQ(waypoint->GetPosition().GetLatitude(), 10.5);
    EXPECT_EQ(waypoint->m_nElevation, CKestWaypoint::kNoElevationCm);

    // The latitude just entered lies outside the region, which is reported without refusing the
    // edit.
    prompts.Expect("not within the current region's boundary");
    EXPECT_TRUE(waypoint->Edit(true));
}

TEST_F(WaypointTest, IsHitOnItsIconOnlyAndNeverGrows) {
    FakeMapView view(Place());
    CKestWaypoint* waypoint = doc.AddWaypoint("A", view.At(100, 100), 0);
    // The screen rectangle is worked out by the view's update, so until then nothing can be hit.
    EXPECT_FALSE(waypoint->HitTest(view.At(95, 95))) << "not on screen yet";
    view.UpdateObjectScreenRects(true);
    EXPECT_TRUE(waypoint->HitTest(view.At(95, 95)));
    EXPECT_FALSE(waypoint->HitTest(view.At(105, 100)));
    waypoint->CalcDisplayBounds(10, 10, 2);
    EXPECT_EQ(waypoint->m_rcBounds.left - waypoint->m_rcDisplay.left, 50);
    waypoint->CalcDisplayBounds(10, 10, 0.5);
    // The smaller scale gives 30 after 50, so the bounds are worked out afresh and do not add up
    // from call to call.
    EXPECT_EQ(waypoint->m_rcBounds.left - waypoint->m_rcDisplay.left, 30);
    // The largest sizes must not overflow and turn the rectangle inside out, which would leave the
    // waypoint outside its own bounds.
    waypoint->CalcDisplayBounds(INT_MAX, INT_MAX, 1);
    EXPECT_TRUE(waypoint->m_rcDisplay.ContainsPoint(waypoint->GetPosition()));
}

}  // namespace
}  // namespace kest::test
