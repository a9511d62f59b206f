/*
 * Checks which records a query over one table yields and in what order. The Query tests store
 * three points, open rowsets on them through All or OpenStatus, and narrow or order the scan with
 * a pivot built by Seek, a filter, the caller's keys, a sort predicate or a collection. Expected
 * names are listed in scan order, so the order in which SetUp stores the points matters. The
 * FilterChain and GeoFilters tests need no database: they call Filter with a null record, which
 * their overrides ignore.
 */
#include "objectdb/trips_fixture.h"

namespace kest::orbisdb {
namespace {

/// Answers from a function.
class FunctionQuery : public hlvCOdbQuery {
public:
    explicit FunctionQuery(std::function<Status(hlvCOdbRecord*)> answer)
        : m_answer(std::move(answer)) {}
    Status Filter(hlvCOdbRecord* record) override { return m_answer(record); }

private:
    std::function<Status(hlvCOdbRecord*)> m_answer;
};

hlvCOdbObjectPtr<hlvCOdbQuery> Seek(int32_t indexId, hlvSeekType seekType,
                                    const std::vector<Variant>& keys) {
    const hlvCDbVariantListPtr points = hlvCDbVariantList::Create();
    points->Values() = keys;
    auto query = MakeObject<hlvCOdbQuery>();
    query->SetQueryPivot(MakeObject<hlvCOdbQueryPivot>(indexId, seekType, points));
    return query;
}

class Query : public TripsTest {
protected:
    // In storage order x runs 2, 3, 1, so a scan along the x index cannot be mistaken for a table
    // scan. b has no Lon, and abc has neither Lat nor Lon.
    void SetUp() override {
        TripsTest::SetUp();
        Stored(kPoint, u"ab",
               {{u"x", Variant(2)}, {u"Lat", Variant(45.0)}, {u"Lon", Variant(7.0)}});
        Stored(kPoint, u"b", {{u"x", Variant(3)}, {u"Lat", Variant(45.0)}});
        Stored(kPoint, u"abc", {{u"x", Variant(1)}});
    }

    Status OpenStatus(hlvCOdbQuery* query) {
        hlvCOdbRowsetPtr rowset;
        return m_db->OpenRowset(kPoint, query, &rowset);
    }
};

// The key 2 lies between the x values 1 and 3. kKeysUpTo runs downwards from it, ab (2) and then
// abc (1), while kKeysFrom runs upwards, ab and then b (3).
TEST_F(Query, EachSeekTypeRunsFromItsKey) {
    const std::pair<hlvSeekType, Names> cases[] = {
        {kKeysEqual, {"ab"}}, {kKeysBelow, {"abc"}},    {kKeysUpTo, {"ab", "abc"}},
        {kKeysAbove, {"b"}},  {kKeysFrom, {"ab", "b"}}, {kWholeTable, {"ab", "b", "abc"}},
    };
    for (const auto& [seekType, expected] : cases) {
        EXPECT_EQ(NamesOf(All(kPoint, Seek(kByX, seekType, {Variant(2)}))), expected) << seekType;
    }
    EXPECT_EQ(NamesOf(All(kPoint, Seek(kByName, kTextPrefix, {Variant(u"ab")}))),
              (Names{"ab", "abc"}));
}

TEST_F(Query, PivotKeysAreConvertedToTheirFields) {
    EXPECT_EQ(NamesOf(All(kPoint, Seek(kByPlace, kKeysEqual, {Variant(45), Variant(u"7")}))),
              Names{"ab"});
    // An empty key matches an empty field: b has Lat 45 and no Lon.
    EXPECT_EQ(NamesOf(All(kPoint, Seek(kByPlace, kKeysEqual, {Variant(45), Variant()}))),
              Names{"b"});
    EXPECT_EQ(NamesOf(All(kPoint, Seek(kByName, kKeysEqual, {Variant(45)}))), Names{});
    // Keys are checked when the rowset is opened: one that cannot become its field's type, too few
    // for the index, and an unknown index each have their own error.
    EXPECT_EQ(OpenStatus(Seek(kByX, kKeysEqual, {Variant(u"two")})), kErrInvalidArgument);
    EXPECT_EQ(OpenStatus(Seek(kByPlace, kKeysEqual, {Variant(45)})), kErrIndexKeyCount);
    EXPECT_EQ(OpenStatus(Seek(99, kKeysEqual, {Variant(45)})), kErrIndexNotFound);

    const auto byName = Seek(0, kKeysEqual, {Variant(3)});
    hlvCOdbQueryPivotPtr pivot;
    byName->GetQueryPivot(&pivot);
    // Changes the pivot inside the query that already holds it, so the name replaces the index id
    // 0. Case does not matter: ix_X finds IX_x.
    pivot->SetIndexByName(u"ix_X");
    EXPECT_EQ(NamesOf(All(kPoint, byName)), Names{"b"});
}

TEST_F(Query, PrimaryKeysComeFromTheCaller) {
    // Hands out the keys from the back of the list and shrinks it, so one pass uses the enumerator
    // up. The names then come in the caller's order, not the table's.
    struct Backwards : IOdbEnumVariant {
        bool Next(Variant* value) override {
            if (records.empty()) return false;
            *value = Variant(records.back()->GetOID());
            records.pop_back();
            return true;
        }
        RecordList records;
    } oids;
    oids.records = All(kPoint);
    const auto query = MakeObject<hlvCOdbPrimaryKeysQuery>();
    EXPECT_EQ(OpenStatus(query), kErrCatastrophic);
    query->SetPKeyEnumerator(&oids);
    EXPECT_EQ(NamesOf(All(kPoint, query)), (Names{"abc", "b", "ab"}));
}

TEST_F(Query, AFilterSkipsEndsOrFailsTheScan) {
    Status onSecond = kFilterReject;
    const auto query = MakeObject<FunctionQuery>(
        [&](hlvCOdbRecord* r) { return NameOf(r) == "b" ? onSecond : kOk; });
    EXPECT_EQ(NamesOf(All(kPoint, query)), (Names{"ab", "abc"}));
    onSecond = kFilterEndScan;
    EXPECT_EQ(NamesOf(All(kPoint, query)), Names{"ab"});

    onSecond = kErrComparisonFailed;
    hlvCOdbRowsetPtr rowset;
    // The failing answer belongs to the second row, so opening and the first move still succeed.
    ASSERT_EQ(m_db->OpenRowset(kPoint, query, &rowset), kOk);
    EXPECT_EQ(rowset->MoveFirst(), kOk);
    EXPECT_EQ(rowset->MoveNext(), kErrComparisonFailed);
}

TEST_F(Query, TwoRowsetsOnOneTableKeepTheirOwnPlaces) {
    hlvCOdbRowsetPtr outer;
    ASSERT_EQ(m_db->OpenRowset(kPoint, nullptr, &outer), kOk);
    size_t pairs = 0;
    // Three outer rows with three inner ones each make 9. The limit of 100 ends the loop should
    // the inner scans keep setting the outer one back.
    outer->ForEachRecord([&](hlvCOdbRecord&) {
        pairs += All(kPoint).size();
        return pairs < 100 ? kOk : kErrCancelled;
    });
    EXPECT_EQ(pairs, 9u);
}

// Field 2 is x, so descending order is 3, 2, 1. By Lat, abc comes first because it has none, and
// ab and b, both at 45, stay in storage order.
TEST_F(Query, SortsInMemoryWithEmptyValuesFirst) {
    const auto query = MakeObject<hlvCOdbQuery>();
    query->SetSortPredicate(uint16_t{2}, kDescending);
    EXPECT_EQ(NamesOf(All(kPoint, query)), (Names{"b", "ab", "abc"}));
    query->SetSortPredicate(u"Lat", kAscending);
    EXPECT_EQ(NamesOf(All(kPoint, query)), (Names{"abc", "ab", "b"}));
    query->SetSortPredicate(u"Missing", kAscending);
    EXPECT_EQ(OpenStatus(query), kErrComparisonFailed);
}

TEST_F(Query, BoundRecordsMayBeReadThroughTheQuerysIndex) {
    const auto route = Stored(kRoute, u"r");
    for (int32_t x : {9, 1, 5})
        StoredPoint(route, x == 9 ? u"nine" : u"small", {{u"x", Variant(x)}});
    hlvCOdbRowsetPtr points;
    // The route and the pivot must both hold. ab and b have x values in range but no route, the
    // point with 1 lies below the key, and 5 comes before 9 because the index sets the order.
    ASSERT_EQ(route->EnumBoundRecords(kRoutePoints, Seek(kByX, kKeysFrom, {Variant(2)}), &points),
              kOk);
    EXPECT_EQ(NamesOf(RecordsOf(points)), (Names{"small", "nine"}));
}

TEST_F(Query, CollectionMembershipFollowsReferencesThroughRoot) {
    const auto used = Stored(kWaypoint, u"used", {{u"Code", Variant(1)}});
    const auto unused = Stored(kWaypoint, u"unused", {{u"Code", Variant(2)}});
    EXPECT_EQ(RUZIsObjectInCollection(used, kRoute, true), kFalse);

    const auto route = Stored(kRoute, u"r");
    // Target holds the id of the waypoint's Root entry, not the waypoint's own OID. The search
    // therefore runs from the route to its point, to that entry, to the waypoint; excluding points
    // below cuts this path.
    StoredPoint(route, u"via", {{u"Target", Variant(used->GetGCEOID())}});
    EXPECT_EQ(RUZIsObjectInCollection(used, kRoute, true), kOk);
    EXPECT_EQ(RUZIsObjectInCollection(unused, kRoute, true), kFalse);
    EXPECT_EQ(RUZIsObjectInCollection(nullptr, kRoute, true), kErrInvalidArgument);

    const auto query = MakeObject<hlvCOdbInQuery>();
    EXPECT_EQ(query->SetRowset(route.Get()), kOk);
    EXPECT_EQ(query->AddRecordToRowset(used), kErrInvalidArgument);
    EXPECT_EQ(NamesOf(All(kWaypoint, query)), Names{"used"});
    query->SetRowset(RootOf(unused).Get());
    EXPECT_EQ(NamesOf(All(kWaypoint, query)), Names{"unused"});
    query->SetRowset(route.Get());
    query->ExcludeType(kPoint);
    EXPECT_EQ(NamesOf(All(kWaypoint, query)), Names{});
}

// With kAllMustAccept the first answer other than kOk is final, so the kErrInternal behind the
// reject is not reached. With kOneMustAccept a reject outranks an end of scan, since that filter
// may still accept a later row; the scan ends only when all the filters end it.
TEST(FilterChain, CombinesAnswersAndStopsAtAFailure) {
    const std::tuple<hlvSFT, std::vector<Status>, Status> cases[] = {
        {kAllMustAccept, {}, kOk},
        {kAllMustAccept, {kOk, kFilterReject, kErrInternal}, kFilterReject},
        {kOneMustAccept, {}, kOk},
        {kOneMustAccept, {kFilterReject, kOk, kErrInternal}, kOk},
        {kOneMustAccept, {kFilterEndScan, kFilterReject, kFilterEndScan}, kFilterReject},
        {kOneMustAccept, {kFilterEndScan, kFilterEndScan}, kFilterEndScan},
        {kOneMustAccept, {kErrInternal, kFilterReject}, kErrInternal},
    };
    for (const auto& [mode, answers, expected] : cases) {
        const auto chain = MakeObject<hlvCOdbFilterChain>(mode);
        for (Status answer : answers) {
            // The answer is captured by value because the filters run after this loop has ended.
            chain->AppendFilter(
                MakeObject<FunctionQuery>([answer](hlvCOdbRecord*) { return answer; }));
        }
        EXPECT_EQ(chain->Filter(nullptr), expected) << testing::PrintToString(answers);
    }
}

template <typename GeoFilter>
class AtPoint : public GeoFilter {
public:
    Status At(double first, double second) {
        m_point = {first, second};
        return this->Filter(nullptr);
    }

private:
    Status GetRecordPoint(hlvCOdbRecord*, double* first, double* second) override {
        std::tie(*first, *second) = m_point;
        return kOk;
    }

    std::pair<double, double> m_point;
};

TEST(GeoFilters, Polygon) {
    AtPoint<hlvCOdbPolygonFilter> filter;
    const auto shape = [&](std::initializer_list<std::pair<double, double>> vertices) {
        filter.ErasePolygon();
        for (const auto& [x, y] : vertices) filter.AddPolyPoint(x, y);
    };
    // The slanted side is x + y = 10, so (1, 1) is inside and (6, 6) is outside. (11, 0) lies past
    // the largest first coordinate and ends the scan, which suits rows that come in ascending
    // order of that coordinate.
    shape({{0, 0}, {10, 0}, {0, 10}});
    EXPECT_EQ(filter.At(1, 1), kOk);
    EXPECT_EQ(filter.At(6, 6), kFilterReject);
    EXPECT_EQ(filter.At(11, 0), kFilterEndScan);
    // These corners run the other way round from the triangle's. Points on a side or corner count
    // as inside, and passing the bounds in the second coordinate alone only rejects.
    shape({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_EQ(filter.At(10, 5), kOk);
    EXPECT_EQ(filter.At(0, 0), kOk);
    EXPECT_EQ(filter.At(5, 11), kFilterReject);
    shape({{5, 1}, {10, 5}, {5, 10}, {2, 5}});
    EXPECT_EQ(filter.At(5, 5), kOk);
    EXPECT_EQ(filter.At(9, 9), kFilterReject);

    std::pair<double, double> pivot;
    // The pivot takes the smallest value of each coordinate separately, so it need not be a
    // corner.
    filter.GetPivotPoint(&pivot.first, &pivot.second);
    EXPECT_EQ(pivot, std::pair(2.0, 1.0));
}

TEST(GeoFilters, Nearby) {
    AtPoint<hlvCOdbNearbyFilter> filter;
    const auto within = [&](double radius, double latitude, double longitude) {
        filter.SetRadius(radius);
        return filter.At(latitude, longitude);
    };
    filter.SetCenterPoint(45, 7);
    EXPECT_EQ(within(0, 45, 7), kOk);
    EXPECT_EQ(within(78848, 45, 8), kOk);
    EXPECT_EQ(within(78847, 45, 8), kFilterReject);
    // This latitude is already north of the whole circle, so the scan ends; the point too far east
    // above was only rejected.
    EXPECT_EQ(within(0.5, 45.6, 7), kFilterEndScan);
    // GeodSolve -i -e 6378245 1/298.3 gives 14043910.5 m.
    EXPECT_EQ(within(14043912, -30, 120), kOk);
    EXPECT_EQ(within(14043909, -30, 120), kFilterReject);
    // Mends a radius to the far side of the world that was measured 100 km short: an exact
    // solution gives 20,004,274.995 m.
    filter.SetCenterPoint(0.5, 0);
    // This point is exactly opposite the centre, and the two radii lie 1 mm either side of the
    // distance.
    EXPECT_EQ(within(20'004'274.996, -0.5, 180), kOk);
    EXPECT_EQ(within(20'004'274.994, -0.5, 180), kFilterReject);
}

}  // namespace
}  // namespace kest::orbisdb
