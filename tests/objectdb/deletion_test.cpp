/*
 * Builds small trees of routes and points, deletes parts of them and reads the tables back to see
 * which records went, which stayed and with what keys. The reference flags in m_layout decide the
 * outcome, so a test that needs other flags sets them and reopens before it stores records. The
 * helpers then write the tree, Delete or SuppressDummyObjects runs on it, and NamesOf(All(...))
 * lists the survivors.
 */
#include "objectdb/trips_fixture.h"
#include "support/settable_clock.h"

namespace kest::orbisdb {
namespace {

class Deletion : public TripsTest {
protected:
    // Editing m_layout alone changes nothing in the open database; the Reopen applies this edit
    // together with earlier ones still waiting in m_layout.
    void UseFlags(int32_t referenceId, uint32_t flags) {
        m_layout.Reference(referenceId).flags = flags;
        Reopen();
    }

    hlvCOdbRecordPtr RouteWithTwoPoints() {
        hlvCOdbRecordPtr route = Stored(kRoute, u"r");
        StoredPoint(route, u"a");
        StoredPoint(route, u"b");
        return route;
    }

    // The key lies in point, which is the child side of kNextPoint, so point is the record to
    // write. Deleting next therefore reaches point, not the other way round.
    void Chain(hlvCOdbRecord* point, hlvCOdbRecord* next) {
        EXPECT_EQ(next->BindRecord(point, kNextPoint), kOk);
        EXPECT_EQ(point->Write(), kOk);
    }
};

TEST_F(Deletion, ChildrenBlockItWithoutCascade) {
    UseFlags(kRoutePoints, 4);
    const auto route = RouteWithTwoPoints();
    EXPECT_EQ(route->Delete(), kErrIntegrityViolation);
    EXPECT_FALSE(route->IsDeleted());
    EXPECT_EQ(NamesOf(All(kRoute)), Names{"r"});
    // Under the same flags a route without points can go: it is the existing children that block.
    EXPECT_EQ(Stored(kRoute, u"childless")->Delete(), kOk);
}

TEST_F(Deletion, CascadeTakesOnlyItsOwnChildrenAndLeavesRootEntries) {
    const auto route = RouteWithTwoPoints();
    StoredPoint(Stored(kRoute, u"other"), u"c");
    EXPECT_EQ(route->Delete(), kOk);
    EXPECT_TRUE(route->IsDeleted());
    EXPECT_EQ(NamesOf(All(kPoint)), Names{"c"});
    // Two routes and three points were stored, and the entries of the three deleted records are
    // still among the five.
    EXPECT_EQ(All(kRootTable).size(), 5u);
}

TEST_F(Deletion, ChildrenMayStayWithEmptyKeys) {
    UseFlags(kRoutePoints, 14);
    EXPECT_EQ(RouteWithTwoPoints()->Delete(), kOk);
    const RecordList points = All(kPoint);
    EXPECT_EQ(NamesOf(points), (Names{"a", "b"}));
    for (const hlvCOdbRecord* point : points) EXPECT_EQ(FieldOf(point, u"Route"), "empty");
}

TEST_F(Deletion, ASinkCancelsAllOrSparesOne) {
    // The sink captures this by reference, so changing it later alters the answer without a second
    // registration.
    Status answer = kNotifyCancel;
    OnNotification(kBeforeDelete,
                   [&](hlvCOdbRecord& record) { return NameOf(&record) == "b" ? answer : kOk; });
    const auto route = RouteWithTwoPoints();
    EXPECT_EQ(route->Delete(), kErrCancelled);
    EXPECT_EQ(NamesOf(All(kPoint)), (Names{"a", "b"}));
    answer = kNotifySkip;
    EXPECT_EQ(route->Delete(), kOk);
    EXPECT_EQ(NamesOf(All(kPoint)), Names{"b"});
}

TEST_F(Deletion, ChildrenThatARollbackRestoredAreFoundAgain) {
    const auto route = RouteWithTwoPoints();
    ASSERT_EQ(m_db->BeginTrans(), kOk);
    EXPECT_EQ(route->Delete(), kOk);
    ASSERT_EQ(m_db->Abort(), kOk);
    // The deletion is repeated on a freshly read route, and it must find the points in the tables
    // again, not rely on what the first run removed.
    EXPECT_EQ(Reread(route)->Delete(), kOk);
    EXPECT_EQ(NamesOf(All(kPoint)), Names{});
}

TEST_F(Deletion, ACascadeMayRunInACircle) {
    UseFlags(kNextPoint, 6);
    const RecordList ring{Stored(kPoint, u"a"), Stored(kPoint, u"b"), Stored(kPoint, u"c")};
    // The remainder closes the ring: a leads to b, b to c and c to a. Deleting a takes c, then b,
    // and comes back to a, where the cascade has to stop.
    for (size_t i = 0; i < ring.size(); ++i) Chain(ring[i], ring[(i + 1) % ring.size()]);
    EXPECT_EQ(ring[0]->Delete(), kOk);
    EXPECT_EQ(NamesOf(All(kPoint)), Names{});
}

TEST_F(Deletion, ACascadeThroughAListIgnoresTheListsOwnLinks) {
    m_layout.Reference(kFirstPoint).flags = 4;
    m_layout.lists.push_back({1, kRoutePoints, kFirstPoint});
    UseFlags(kNextPoint, 4);
    const auto route = Stored(kRoute, u"r");
    const auto last = StoredPoint(route, u"last");
    const auto first = StoredPoint(route, u"first");
    Chain(first, last);
    first->BindRecord(route, kFirstPoint);
    ASSERT_EQ(route->Write(), kOk);

    // The route's First key holds first, and the Next key of first holds last, so neither point
    // can go alone. Deleting the route takes both, although these links still exist.
    EXPECT_EQ(first->Delete(), kErrIntegrityViolation);
    EXPECT_EQ(last->Delete(), kErrIntegrityViolation);
    EXPECT_EQ(route->Delete(), kOk);
    EXPECT_EQ(NamesOf(All(kPoint)), Names{});
}

TEST_F(Deletion, ANewRecordOnlyLeavesItsTree) {
    const auto route = New(kRoute, u"r");
    const auto dropped = New(kPoint, u"dropped");
    const auto kept = New(kPoint, u"kept");
    route->BindRecord(dropped, kRoutePoints);
    route->BindRecord(kept, kRoutePoints);
    dropped->BindRecord(kept, kNextPoint);
    // Nothing has been written yet, so this only undoes bindings: the route keeps its other point,
    // and kept loses the Next link to dropped.
    EXPECT_EQ(dropped->Delete(), kOk);
    EXPECT_EQ(Bound(route, kRoutePoints), kept);
    EXPECT_EQ(Bound(kept, kNextPoint), nullptr);

    EXPECT_EQ(route->Write(), kOk);
    EXPECT_EQ(NamesOf(All(kPoint)), Names{"kept"});
    EXPECT_EQ(dropped->Write(), kErrRecordDeleted);
}

TEST_F(Deletion, DummiesAreTheRecordsThatNothingIsBoundTo) {
    const hlvSuppressExcl withoutPoints{hlvSuppressExcl::kAlways, kPoint};
    // With flags 0 a binding in either direction keeps a record, so only "empty" and "loose" go.
    // Ignoring owners leaves the records that others point to: "headed" goes because it merely
    // points to "head", while "head" and "after" stay. Excluding the points as well leaves no
    // route with anything that counts.
    const struct {
        int32_t table;
        int32_t flags;
        const hlvSuppressExcl* exclusion;
        Names kept;
    } cases[] = {
        {kRoute, 0, nullptr, {"r", "headed", "r"}},
        {kRoute, kSuppressIgnoreOwners, nullptr, {"r", "r"}},
        {kRoute, kSuppressIgnoreOwners | kSuppressScanKeys, nullptr, {"r", "r"}},
        {kRoute, kSuppressIgnoreOwners | kSuppressScanKeys, &withoutPoints, {}},
        {kPoint, 0, nullptr, {"a", "b", "head", "a", "b", "after", "before"}},
        {kPoint, kSuppressIgnoreOwners, nullptr, {"head", "after"}},
    };
    RouteWithTwoPoints();
    Stored(kRoute, u"empty");
    Stored(kRoute, u"headed", {{u"First", Variant(Stored(kPoint, u"head")->GetOID())}});
    RouteWithTwoPoints();
    Stored(kPoint, u"loose");
    const auto after = Stored(kPoint, u"after");
    Chain(Stored(kPoint, u"before"), after);

    for (const auto& [table, flags, exclusion, kept] : cases) {
        // Without End(true) the transaction is rolled back at the end of each pass, so every case
        // starts from the same records.
        const hlvCOdbLocalTrans undone(m_db.Context(), true);
        EXPECT_EQ(m_db->SuppressDummyObjects(table, flags, exclusion, 1), kOk);
        EXPECT_EQ(NamesOf(All(table)), kept) << "table " << table << ", flags " << flags;
    }
}

TEST_F(Deletion, RootEntriesOfDeletedObjectsGoUnlessAlreadySynchronised) {
    test::SettableClock clock;
    const auto synchronised = Stored(kRoute, u"old");
    // The last synchronisation is set to exactly the stamp of the old route's entry. The clock
    // then moves on a second, so that "live" and "brief" are later than it.
    Variant lastSync = *RootOf(synchronised)->GetField(kRootTimeStamp);
    ASSERT_TRUE(lastSync.ChangeType(stdvtString));
    ASSERT_EQ(m_db->SetSystemVariable(u"@@LastSync", lastSync.GetString()), kOk);
    clock.Advance(std::chrono::seconds(1));
    const auto live = Stored(kRoute, u"live");
    EXPECT_EQ(Stored(kRoute, u"brief")->Delete(), kOk);
    EXPECT_EQ(synchronised->Delete(), kOk);

    EXPECT_EQ(m_db->SuppressDummyObjects(kRootTable, 0, nullptr, 0), kOk);
    // Only the entry of "brief" goes; "old" is deleted too, but its entry dates from the last
    // synchronisation.
    EXPECT_EQ(All(kRootTable).size(), 2u);
    EXPECT_TRUE(RootOf(synchronised) && RootOf(live));
}

}  // namespace
}  // namespace kest::orbisdb
