/*
 * Runs the trips database against a simulated handheld, with the volume and its layout on the
 * device side of the link. Connect puts the current m_layout on the device and opens the database
 * remotely, so it serves for the first opening and for every later change of layout. The tests
 * then check results, count round trips, or break the link and look at the status that comes back.
 */
#include "objectdb/storage/edb_database.h"
#include "objectdb/trips_fixture.h"
#include "support/handheld/simulated_handheld.h"
#include "support/settable_clock.h"

namespace kest::orbisdb {
namespace {

class OnHandheld : public TripsTest {
protected:
    void SetUp() override { ASSERT_EQ(Connect(), kOk); }
    // The database closes while m_handheld still exists, since members are destroyed only after
    // TearDown.
    void TearDown() override {
        m_db.Close();
        TripsTest::TearDown();
    }

    // The layout has to be on the device before Open, which reads it from there. The status is
    // returned, not asserted, because some tests expect the opening to fail.
    Status Connect() {
        m_db.Close();
        test::WriteFile(m_handheld.LayoutFile(), test::WriteLayout(m_layout));
        hlvCOdbInit init;
        init.m_bRemote = true;
        init.m_strLinkName = u"USBMUD";
        init.m_strFolder = u"\\Internal\\Database\\";
        init.m_strVolume = u"navigation.ruz";
        init.m_strLayout = u"REMOTE:\\Internal\\Database\\layout.bin";
        return m_db.Open(init);
    }

    // The count is a running total, so a test takes the difference between two readings.
    int Requests() { return std::stoi(m_handheld.Command("requests")); }

    test::SettableClock m_clock;
    test::SimulatedHandheld m_handheld;
};

TEST_F(OnHandheld, WritesSeeksAndDeletesThroughTheLink) {
    EXPECT_TRUE(m_db->IsRemote());
    {
        // The block releases the route before Connect closes the database it belongs to.
        const auto route = New(kRoute, u"Lake loop");
        for (int32_t x : {3, 1, 2}) {
            route->BindRecord(New(kPoint, nullptr, {{u"Name", Variant(x)}, {u"x", Variant(x)}}),
                              kRoutePoints);
        }
        ASSERT_EQ(route->Write(), kOk);
        EXPECT_THAT(FieldOf(Stored(kWaypoint, u"w", {{u"Code", Variant(1)}}), u"Uid"),
                    testing::StartsWith("bin16"));
        EXPECT_EQ(New(kWaypoint, u"twin", {{u"Code", Variant(1)}})->Write(), kErrDuplicateKey);
    }

    m_layout.name = u"Verified again";
    ASSERT_EQ(Connect(), kOk);
    EXPECT_EQ(Search(u"Lake"), Names{"Lake loop"});
    const auto query = MakeObject<hlvCOQLQuery>();
    query->SetQueryText(u"x <= 2 && Route.Colour == 7");
    // An upper bound on x is walked downwards from 2, which is why "2" comes before "1".
    EXPECT_EQ(NamesOf(All(kPoint, query)), (Names{"2", "1"}));
    EXPECT_EQ(All(kRoute).at(0)->Delete(), kOk);
    EXPECT_EQ(NamesOf(All(kPoint)), Names{});
}

// Asking for a record's size before reading it was a round trip of its own for every record.
TEST_F(OnHandheld, AUsualRecordIsReadInOneCallAndALargeOneInTwo) {
    // 2000 UTF-16 units take 4000 bytes, too much for the first call to bring back.
    const std::u16string longName(2000, u'x');
    Stored(kRoute, u"short");
    Stored(kRoute, longName.c_str());
    hlvCOdbRowsetPtr routes;
    ASSERT_EQ(m_db->OpenRowset(kRoute, nullptr, &routes), kOk);
    hlvCOdbRecordPtr route;
    // The first read also asks what the table's storage can do.
    ASSERT_EQ(routes->GetFirstRecord(&route), kOk);

    // The move runs as the argument, before the counter is read, so its own requests are not
    // counted.
    const auto callsToRead = [&](Status moved) {
        EXPECT_EQ(moved, kOk);
        const int before = Requests();
        EXPECT_EQ(routes->GetRecord(&route), kOk);
        return Requests() - before;
    };
    EXPECT_EQ(callsToRead(routes->MoveFirst()), 1);
    EXPECT_EQ(NameOf(route), "short");
    EXPECT_EQ(callsToRead(routes->MoveNext()), 2);
    EXPECT_EQ(NameOf(route), std::string(longName.size(), 'x'));
}

TEST_F(OnHandheld, TheLinkStaysForAClone) {
    Stored(kRoute, u"r");
    hlvCOdbContextPtr clone;
    ASSERT_EQ(m_db->Clone(&clone), kOk);
    m_db.Close();

    // The clone does not call itself remote, yet it still reads the rows through the link after
    // the database that opened it has closed.
    EXPECT_FALSE(clone->IsRemote());
    hlvCOdbRowsetPtr routes;
    EXPECT_EQ(clone->OpenRowset(kRoute, nullptr, &routes), kOk);
    EXPECT_EQ(NamesOf(RecordsOf(routes)), Names{"r"});
}

// The link has no call to delete or rename a database, so a converted copy could never take the
// table's place: copying every record over the link would end in that failure and leave the copy
// on the device. The table is refused before anything is written.
TEST_F(OnHandheld, ATableTheLinkCannotReplaceIsRefusedBeforeAnyCopy) {
    Stored(kRoute, u"r");
    m_layout.name = u"Wider";
    // The added field makes the stored table differ from the layout, so opening would need a
    // conversion.
    m_layout.Table(kRoute).fields.push_back({u"Width"});
    EXPECT_EQ(Connect(), kErrConversionFailed);

    // With the first layout back, the table opens as it was, and its record proves that the
    // refusal changed nothing.
    m_layout = TripsLayout();
    ASSERT_EQ(Connect(), kOk);
    EXPECT_EQ(NamesOf(All(kRoute)), Names{"r"});
    auto* storage = static_cast<hlvCEdbDatabase*>(m_db->Database());
    EXPECT_EQ(storage->FindDatabase(u"Route__TEMP", nullptr), kFalse);
}

TEST_F(OnHandheld, APulledCableIsAFailureAndNotTheEndOfTheRows) {
    // Two rows are stored so that the move has one left to reach; taking the lost link for the end
    // would make the table look one row long.
    for (const char16_t* name : {u"a", u"b"}) Stored(kRoute, name);
    {
        hlvCOdbRowsetPtr routes;
        ASSERT_EQ(m_db->OpenRowset(kRoute, nullptr, &routes), kOk);
        ASSERT_EQ(routes->MoveFirst(), kOk);
        m_handheld.HangUp();
        m_clock.RunDuringWaits();
        EXPECT_TRUE(Failed(routes->MoveNext()));
        EXPECT_TRUE(Failed(New(kRoute, u"c")->Write()));
    }
    EXPECT_EQ(Connect(), kErrConnectionFailed);
}

}  // namespace
}  // namespace kest::orbisdb
