/*
 * Checks how records bound to each other are written, kept together and discarded, and how the
 * root table and the word search follow them. BindRecord ties a child to its owner in memory, a
 * write of one record takes in the records tied to it, and the child then stores the owner's key.
 * Notification sinks can change, cancel or redirect a write on its way. Most checks read the
 * outcome back from the database, since the record in hand could hold values that were not stored.
 */
#include "objectdb/records/forest_manager.h"
#include "objectdb/trips_fixture.h"
#include "platform/base/scope_guard.h"
#include "support/settable_clock.h"
#include "support/small_stack.h"

namespace kest::orbisdb {
namespace {

using Writing = TripsTest;

TEST_F(Writing, WritingAChildWritesItsWholeTreeAtOneTime) {
    test::SettableClock clock;
    // The clock moves on before each record is written, so time stamps taken record by record
    // would differ. Both must equal the start, shifted to local time, which shows that one time is
    // taken for the whole tree before the first notification.
    OnNotification(kBeforeWrite, [&](hlvCOdbRecord&) {
        clock.Advance(std::chrono::seconds(1));
        return kNotifyContinue;
    });
    const int64_t start = UnixTimeNow();
    const auto route = New(kRoute, u"Lake loop");
    const auto point = New(kPoint, u"p");
    ASSERT_EQ(route->BindRecord(point, kRoutePoints), kOk);
    EXPECT_EQ(Bound(point, kRoutePoints), route);
    EXPECT_EQ(Bound(route, kRoutePoints), point);
    ASSERT_EQ(point->Write(), kOk);
    EXPECT_FALSE(route->HasDependencies() || point->HasDependencies());

    Reopen();
    // The point was the record written, yet its Route field holds a key that exists only once the
    // route has been inserted.
    EXPECT_EQ(LongOf(Reread(point), u"Route"), route->GetOID());
    for (const hlvCOdbRecord* written : {route.Get(), point.Get()}) {
        const auto entry = RootOf(Reread(written));
        EXPECT_EQ(entry->GetLongField(kRootType), written->GetObjectType());
        EXPECT_EQ(entry->GetField(kRootTimeStamp)->GetFileTime(),
                  FileTimeFromUnix(start + LocalUtcOffset(start)));
    }
    EXPECT_EQ(Search(u"Lak"), Names{"Lake loop"});
}

TEST_F(Writing, RecordsThatReferToEachOtherGetAllTheirKeys) {
    const auto waypoint = New(kWaypoint, u"w");
    const auto route = New(kRoute, u"r");
    const auto first = New(kPoint, u"first");
    const auto second = New(kPoint, u"second");
    // The owner is the record on the left, the child that stores the key is the argument. Route
    // holds the key of first, and first holds the key of route, so no order of inserting them has
    // both keys ready; at least one must be filled in after its row exists.
    for (Status status :
         {route->BindRecord(first, kRoutePoints), route->BindRecord(second, kRoutePoints),
          first->BindRecord(route, kFirstPoint), second->BindRecord(first, kNextPoint),
          Bound(waypoint, RootReferenceId(kWaypoint))->BindRecord(second, kPointTarget)}) {
        ASSERT_EQ(status, kOk);
    }
    ASSERT_EQ(route->Write(), kOk);

    const auto head = Bound(Reread(route), kFirstPoint);
    ASSERT_EQ(NameOf(head), "first");
    EXPECT_EQ(NameOf(Bound(head, kRoutePoints)), "r");
    EXPECT_EQ(NameOf(Bound(head, kNextPoint)), "second");
    EXPECT_EQ(NameOf(Bound(second, kNextPoint, kBoundChildren)), "first");
    EXPECT_EQ(NameOf(Bound(Bound(Reread(second), kPointTarget), RootReferenceId(kWaypoint))), "w");
    // One root entry for each of the waypoint, the route and the two points: filling in late keys
    // must not add entries.
    EXPECT_EQ(All(kRootTable).size(), 4u);
}

TEST_F(Writing, ListsTooLongForRecursionAreWrittenWalkedAndFreed) {
    // A write, a walk or a release that recursed once a point would overflow this stack, even in
    // the plain build, long before the end of the list.
    constexpr size_t kStackBytes = size_t{128} * 1024;
    // Shared among 4000 points, 128 KiB leaves about 32 bytes for each, too little for a nested
    // call per point.
    constexpr int kLength = 4000;
    test::RunOnSmallStack(kStackBytes, [&] {
        // The records are locals of this lambda so that their release also runs on the small
        // stack.
        const auto route = New(kRoute, u"r");
        const auto head = New(kPoint, u"head");
        hlvCOdbRecordPtr point = head;
        for (int i = 1; i < kLength; ++i) {
            const auto next = New(kPoint, u"p");
            route->BindRecord(next, kRoutePoints);
            // The later point is the owner here, so the earlier one stores its key and the list
            // runs from head onwards.
            next->BindRecord(point, kNextPoint);
            point = next;
        }
        ASSERT_EQ(route->Write(), kOk);

        // Each point remembers the next, so the first comes to hold them all.
        int length = 0;
        for (point = head; point; point = Bound(point, kNextPoint)) ++length;
        EXPECT_EQ(length, kLength);
    });
}

TEST_F(Writing, ASinkChangesCancelsOrThrowsThroughAWrite) {
    Status answer = kNotifyCancel;
    // The sink acts on points only. A failing answer makes it throw instead of being returned, and
    // x records whether the point was new (1) or already had an OID (2).
    OnNotification(kBeforeWrite, [&](hlvCOdbRecord& record) {
        if (record.GetObjectType() != kPoint) return kOk;
        if (Failed(answer)) throw std::runtime_error("from the sink");
        record.SetFieldByName(u"x", Variant(record.GetOID() == 0 ? 1 : 2));
        return answer;
    });
    const auto writeTree = [&] {
        const auto route = New(kRoute, u"r");
        route->BindRecord(New(kPoint, u"p"), kRoutePoints);
        // Runs on a return and on a throw alike, so the ties of a failed attempt do not live on
        // into the next one.
        const ScopeGuard discard([&] { route->Discard(); });
        return route->Write();
    };

    EXPECT_EQ(writeTree(), kErrCancelled);
    answer = kErrInternal;
    EXPECT_THROW(writeTree(), std::runtime_error);
    // The exception passes through Write to the caller, but the transaction must be closed and the
    // route must not be left behind without its point.
    EXPECT_FALSE(m_db->IsInTransaction());
    EXPECT_EQ(All(kRoute).size(), 0u);

    answer = kOk;
    EXPECT_EQ(writeTree(), kOk);
    const auto point = All(kPoint).at(0);
    point->SetFieldByName(u"Name", Variant(u"renamed"));
    EXPECT_EQ(point->Write(), kOk);
    // The insert stored 1 and this update 2, so values set by the sink during a write reach the
    // row both times.
    EXPECT_EQ(LongOf(Reread(point), u"x"), 2);
}

TEST_F(Writing, TheLastUsageOfAForestDiscardsIt) {
    hlvCOdbRecordForestMgrPtr forests;
    m_db->GetRecordForestMgr(&forests);
    const auto route = New(kRoute, u"r");
    const auto other = New(kRoute, u"o");
    const auto point = New(kPoint, u"p");
    route->IncrementUsage();
    other->IncrementUsage();
    route->BindRecord(point, kRoutePoints);
    other->BindRecord(New(kPoint, u"q"), kRoutePoints);
    EXPECT_EQ(forests->GetForestCount(), 2u);
    // A point has one owner for a relation, so the new tie replaces the one to route.
    other->BindRecord(point, kRoutePoints);
    EXPECT_EQ(Bound(route, kRoutePoints), nullptr);

    // This was the only usage of other, yet its tie to the point survives: the two trees now count
    // as one forest, which the usage held on route keeps alive. Giving that up as well clears the
    // ties of both.
    other->DecrementUsage();
    EXPECT_EQ(Bound(point, kRoutePoints), other);
    route->DecrementUsage();
    EXPECT_FALSE(point->HasDependencies() || other->HasDependencies());
    EXPECT_EQ(forests->GetForestCount(), 0u);
}

// A caller that lets go of a record once too often used to discard the whole tree, so that the
// children were later written without their owner's key.
TEST_F(Writing, AReleaseBelowNoUsageKeepsTheTreeAndItsOwnerKeys) {
    const auto route = New(kRoute, u"r");
    const auto point = New(kPoint, u"p");
    route->BindRecord(point, kRoutePoints);
    // No usage was ever taken, so the count goes from 0 to -1. Only a drop from one to zero may
    // discard the forest.
    EXPECT_EQ(route->DecrementUsage(), -1);
    EXPECT_EQ(point->DecrementUsage(), -1);
    ASSERT_EQ(Bound(point, kRoutePoints), route);

    ASSERT_EQ(point->Write(), kOk);
    EXPECT_EQ(NameOf(Bound(Reread(point), kRoutePoints)), "r");
}

TEST_F(Writing, RecordLimitStopsOnlyNewRecords) {
    m_layout.Table(kRoute).recordLimit = 2;
    // Reopened after the layout change, so that the database is opened with the limit of 2 in
    // force. The third route is refused, while an update at the limit adds no row and passes.
    Reopen();
    Stored(kRoute, u"a");
    const auto last = Stored(kRoute, u"b");
    EXPECT_EQ(New(kRoute, u"c")->Write(), kErrRecordLimit);
    last->SetFieldByName(u"Code", Variant(1));
    EXPECT_EQ(last->Write(), kOk);
}

TEST_F(Writing, WordsFollowTheirField) {
    const auto route = Stored(kRoute, u"Lake loop");
    Stored(kWaypoint, u"Lake");
    Stored(kRoute, u"Alp");
    EXPECT_EQ(Search(nullptr), (Names{"Alp", "Lake", "Lake loop"}));
    // Without the type filter, "La" would find the waypoint "Lake" too.
    const hlvCOdbObjectTypesPtr routes = hlvCOdbObjectTypes::Create();
    routes->AddType(kRoute);
    EXPECT_EQ(Search(u"La", routes), Names{"Lake loop"});

    const auto rename = [&](const Variant& name) {
        route->SetFieldByName(u"Name", name);
        EXPECT_EQ(route->Write(), kOk);
        return Search(u"", routes);
    };
    EXPECT_EQ(rename(Variant(u"Ridge")), (Names{"Alp", "Ridge"}));
    // An empty value takes the word out of the search although the route itself stays stored; the
    // next name puts it back.
    EXPECT_EQ(rename(Variant()), Names{"Alp"});
    EXPECT_EQ(rename(Variant(u"Again")), (Names{"Again", "Alp"}));
    EXPECT_EQ(route->Delete(), kOk);
    EXPECT_EQ(Search(u"", routes), Names{"Alp"});
}

TEST_F(Writing, AnObjectThatLostItsRootEntryGetsANewOne) {
    const auto route = Stored(kRoute, u"r");
    ASSERT_EQ(RootOf(route)->Delete(), kOk);
    // Only Code changes, so the word for the name has to be restored from the stored record and
    // not from the list of changed fields.
    route->SetFieldByName(u"Code", Variant(1));
    EXPECT_EQ(route->Write(), kOk);
    EXPECT_EQ(LongOf(RootOf(Reread(route)), u"Type"), kRoute);
    EXPECT_EQ(Search(u"r"), Names{"r"});
}

// Stores a rival waypoint with Code 1 and lets each test decide what the sink answers when another
// record claims that key. The sink looks up m_answer at the moment of the conflict, so a test can
// replace it after SetUp; a conflict before it is set would call an empty std::function and throw.
class KeyConflict : public TripsTest {
protected:
    void SetUp() override {
        TripsTest::SetUp();
        m_rivalOid = Stored(kWaypoint, u"old", {{u"Code", Variant(1)}})->GetOID();
        OnNotification(kKeyConflict, [this](hlvCOdbRecord& record) { return m_answer(record); });
    }

    // Sets the answer and returns an unwritten record with the rival's key. Some tests call it for
    // the answer alone and drop the record.
    hlvCOdbRecordPtr Duplicate(Status answer) {
        m_answer = [answer](hlvCOdbRecord&) { return answer; };
        return New(kWaypoint, u"new", {{u"Code", Variant(1)}});
    }

    int32_t m_rivalOid = 0;
    std::function<Status(hlvCOdbRecord&)> m_answer;
};

TEST_F(KeyConflict, EachAnswerHasItsOutcome) {
    // kOk with the key unchanged is still a duplicate, and a failure such as -5 is passed on as it
    // is. A skip succeeds without storing or taking an id. The overwrite must stay last, because
    // it replaces the name "old" that the other cases expect to find.
    const struct {
        Status answer;
        Status result;
        bool takesId;
        const char* storedName;
    } cases[] = {
        {kOk, kErrDuplicateKey, false, "old"},
        {kNotifyCancel, kErrCancelled, false, "old"},
        {-5, -5, false, "old"},
        {kNotifySkip, kOk, false, "old"},
        {kNotifyUseExisting, kOk, true, "old"},
        {kNotifyOverwrite, kOk, true, "new"},
    };
    for (const auto& [answer, result, takesId, storedName] : cases) {
        SCOPED_TRACE(answer);
        const auto record = Duplicate(answer);
        EXPECT_EQ(record->Write(), result);
        EXPECT_EQ(record->GetOID(), takesId ? m_rivalOid : 0);
        EXPECT_EQ(record->IsModified(), Failed(result));
        EXPECT_EQ(record->GetGCEOID() == All(kWaypoint).at(0)->GetGCEOID(), takesId);

        // A settled record is never written again.
        record->SetFieldByName(u"Name", Variant(u"later"));
        EXPECT_EQ(record->Write(), result);
        EXPECT_EQ(NamesOf(All(kWaypoint)), Names{storedName});
        EXPECT_EQ(Search(nullptr), Names{storedName});
    }
}

TEST_F(KeyConflict, AnOverwriteThatLeavesTheNameAloneLeavesItsWord) {
    Duplicate(kNotifyOverwrite);
    // The name was never set on this record, so the overwrite has nothing to put in its place and
    // must not clear the stored name.
    ASSERT_EQ(New(kWaypoint, nullptr, {{u"Code", Variant(1)}})->Write(), kOk);
    EXPECT_EQ(NamesOf(All(kWaypoint)), Names{"old"});
    EXPECT_EQ(Search(u"old"), Names{"old"});
}

TEST_F(KeyConflict, TheSinkMayChangeTheKeyUntilItIsFree) {
    Stored(kWaypoint, u"next", {{u"Code", Variant(2)}});
    const auto record = Duplicate(kOk);
    // Assigned after Duplicate, which sets m_answer itself. Codes 1 and 2 are taken, so the sink
    // is asked twice, moving the key from 1 to 2 and then to 3.
    m_answer = [](hlvCOdbRecord& refused) {
        refused.SetFieldByName(u"Code", Variant(LongOf(&refused, u"Code") + 1));
        return kOk;
    };
    EXPECT_EQ(record->Write(), kOk);
    EXPECT_EQ(LongOf(Reread(record), u"Code"), 3);
    EXPECT_EQ(Search(u"new"), Names{"new"});
}

TEST_F(KeyConflict, ARefusedUpdateKeepsItsChanges) {
    Duplicate(kNotifyCancel);
    const auto record = Stored(kWaypoint, u"before", {{u"Code", Variant(2)}});
    record->SetFieldByName(u"Name", Variant(u"after"));
    record->SetFieldByName(u"Code", Variant(1));
    EXPECT_EQ(record->Write(), kErrCancelled);
    // Only the key is corrected. The new name was set before the refused write and must still
    // count as a change to be stored.
    record->SetFieldByName(u"Code", Variant(3));
    EXPECT_EQ(record->Write(), kOk);
    EXPECT_EQ(NameOf(Reread(record)), "after");
}

TEST_F(KeyConflict, PointsToAMergedWaypointReachTheRival) {
    const auto waypoint = Duplicate(kNotifyUseExisting);
    const auto point = New(kPoint, u"p");
    ASSERT_EQ(Bound(waypoint, RootReferenceId(kWaypoint))->BindRecord(point, kPointTarget), kOk);
    // Writing the point also writes the waypoint, which takes on the rival's id during that write.
    // The point's key must be read after this, or it would refer to a root entry that was never
    // stored.
    ASSERT_EQ(point->Write(), kOk);
    EXPECT_EQ(NameOf(Bound(Bound(Reread(point), kPointTarget), RootReferenceId(kWaypoint))), "old");
}

}  // namespace
}  // namespace kest::orbisdb
