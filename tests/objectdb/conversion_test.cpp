/*
 * Checks what happens to stored rows when a database is opened with a changed layout. The fixture
 * stores a route and two points that refer to each other, then gives the layout a new name. A test
 * alters tables, fields or indexes in that layout and reopens, which starts the conversion, and
 * then compares values, object ids and links.
 */
#include "objectdb/storage/edb_database.h"
#include "objectdb/trips_fixture.h"

namespace kest::orbisdb {
namespace {

class Conversion : public TripsTest {
protected:
    void SetUp() override {
        TripsTest::SetUp();
        const auto route = Stored(kRoute, u"r", {{u"Code", Variant(12)}, {u"Colour", Variant()}});
        // The last point comes first because the first one needs its id for Next. The route refers
        // to a point in turn, so it is written once more after both exist.
        const auto last = StoredPoint(route, u"last");
        const auto first = StoredPoint(route, u"first", {{u"Next", Variant(last->GetOID())}});
        first->BindRecord(route, kFirstPoint);
        ASSERT_EQ(route->Write(), kOk);
        m_routeOid = route->GetOID();
        m_layout.name = u"Trips 2";
    }

    void ExpectLinksIntact() {
        const auto route = All(kRoute).at(0);
        const auto first = Bound(route, kFirstPoint);
        ASSERT_EQ(NameOf(first), "first");
        EXPECT_EQ(NameOf(Bound(first, kRoutePoints)), "r");
        EXPECT_EQ(NameOf(Bound(first, kNextPoint)), "last");
        EXPECT_EQ(Search(u"r"), Names{"r"});

        auto* storage = static_cast<hlvCEdbDatabase*>(m_db->Database());
        // The conversion must leave none of its temporary tables behind.
        EXPECT_EQ(storage->FindDatabase(u"Route__TEMP", nullptr), kFalse);
        EXPECT_EQ(storage->FindDatabase(u"Point__TEMP", nullptr), kFalse);
    }

    int32_t m_routeOid = 0;
};

TEST_F(Conversion, NewAndChangedFieldsKeepValuesAndLinks) {
    m_layout.Table(kRoute).fields[1].type = kPropTypeString;
    for (int32_t table : {kRoute, kPoint}) {
        // Existing rows receive the default, 2, in the new field.
        m_layout.Table(table).fields.push_back({u"Width", kPropTypeDouble, 0, Variant(2)});
    }
    Reopen();
    // The second time the stored layout matches already, and the converted data must come through
    // unchanged.
    Reopen();

    const auto route = All(kRoute).at(0);
    // The rows were copied and have new ids, so the links below hold only if the references were
    // carried over to them.
    EXPECT_NE(route->GetOID(), m_routeOid);
    EXPECT_EQ(FieldOf(route, u"Code"), "text 12");
    EXPECT_EQ(FieldOf(route, u"Colour"), "empty");
    EXPECT_EQ(FieldOf(route, u"Width"), "double 2");
    ExpectLinksIntact();
}

TEST_F(Conversion, ANewIndexNeedsNoCopy) {
    m_layout.Table(kRoute).indexes.push_back({kByCode, u"IX_Code", {2}, kIndexUnique});
    Reopen();
    EXPECT_EQ(All(kRoute).at(0)->GetOID(), m_routeOid);
    // The new unique index covers the row that was there before, whose code is 12.
    EXPECT_EQ(New(kRoute, u"twin", {{u"Code", Variant(12)}})->Write(), kErrDuplicateKey);
}

TEST_F(Conversion, AFailureInALaterTableUndoesTheEarlierOnes) {
    // This change would succeed by itself; the change to the points fails afterwards and must take
    // it back.
    m_layout.Table(kRoute).fields.push_back({u"Width"});
    m_layout.Table(kPoint).fields[0].type = kPropTypeLong;
    EXPECT_EQ(m_db.Open(m_layout), kErrConversionFailed);

    m_layout = TripsLayout();
    Reopen();
    // The old id shows that the route's original row is in place and not a converted copy.
    EXPECT_EQ(All(kRoute).at(0)->GetOID(), m_routeOid);
    ExpectLinksIntact();
}

TEST_F(Conversion, ALayoutOfTheSameNameIsTrusted) {
    m_layout = TripsLayout();
    // The same change fails in the test above. Here the name is unchanged, so the layout is
    // accepted without a conversion.
    m_layout.Table(kPoint).fields[0].type = kPropTypeLong;
    EXPECT_EQ(m_db.Open(m_layout), kOk);
}

}  // namespace
}  // namespace kest::orbisdb
