/*
 * Exercises the typed objects over a local database, from null objects, fields and references to
 * collections, queries, extractors, streams, the sync log and event handlers. The TypedObjects
 * fixture connects and sends one trip before its tests, and the letters and latitudes they expect
 * come from that trip. Thrown turns an exception into its status, so that failures by exception
 * and by return value are compared in the same way. The search test builds on LocalDatabase
 * itself, because it has to change the layout before it connects.
 */
#include "exchange_fixture.h"
#include "gpxexchange/exchange_base.h"
#include "support/objectdb/memory_stream.h"

namespace kest::tracklane {
namespace {

// An exception of another type passes through and fails the test.
Status Thrown(const std::function<void()>& action) {
    try {
        action();
        return kOk;
    } catch (const hlvCOdbException& failure) {
        return failure.GetStatus();
    }
}

class TypedObjects : public LocalDatabase {
protected:
    void SetUp() override {
        ASSERT_EQ(Connect(), kResultOk);
        ASSERT_EQ(Send(Trip()), kResultDone);
    }

    // Joins the names in the order in which the collection yields them, so a result shows both the
    // selection and the sorting.
    std::string WayPointNames(const hlvBCRuzQuery& query) const {
        std::string names;
        for (const auto& wayPoint : m_database.OpenCollection<hlvCRuzWayPoint>(&query))
            names += Utf16ToUtf8(wayPoint.get_Name().Get().view());
        return names;
    }

    hlvCRuzContext m_database = Open();
};

TEST_F(TypedObjects, NullObjectsAndEmptyHandlesFailCleanly) {
    // A default-constructed object has no record behind it.
    const hlvCRuzGeoCache cache;
    EXPECT_EQ(cache.Write(), kErrNotAnObject);
    EXPECT_EQ(cache.get_Logs().MoveNext(), kErrNotAnObject);
    EXPECT_EQ(Thrown([&] { cache.get_Name().Get(); }), kErrNotAnObject);
    // Reading a field of a null object and assigning to it fail with different statuses.
    EXPECT_EQ(Thrown([&] { cache.get_Name() = u"x"; }), kErrNoSuchOrdinal);
    EXPECT_EQ(Thrown([&] { cache.get_Owner().Get(); }), kErrNotAnObject);
    EXPECT_EQ(Thrown([&] { hlvCRuzRoot().GetType(); }), kErrNotAnObject);
    EXPECT_EQ(cache.GetContext().BeginTrans(), kErrInternal);
    // There is no status to compare: this passes if closing an empty context does not throw.
    cache.GetContext().Close();
}

TEST_F(TypedObjects, FieldsKeepTheirKinds) {
    const auto cache = m_database.Create<hlvCRuzGeoCache>();
    cache.get_LongDescription() = u"abc";
    cache.get_Name() = hlvstring_t();
    // The three UTF-16 units of abc fill 6 bytes, and the blob has room for one unit more.
    EXPECT_EQ(cache.GetRecord()->GetField(11)->GetBlob().size(), 8u);
    // A default string is a value like others, so the assignment leaves the field not null.
    // Terrain, which was not assigned yet, is null and throws when it is read.
    EXPECT_FALSE(cache.get_Name().IsNull());
    EXPECT_EQ(Thrown([&] { cache.get_Terrain().Get(); }), kErrNullValue);
    cache.get_Terrain() = 2;
    // The template argument states the type the reader expects, and a column of another type is
    // refused rather than converted.
    EXPECT_EQ(Thrown([&] { hlvCRuzFieldRO<hlvstring_t>(cache.GetRecord(), 8).Get(); }),
              kErrCatastrophic);
    EXPECT_EQ(Thrown([] { hlvGpsFix_t(5).ToString(); }), kErrBadValue);

    const Guid uid = Guid::Create();
    const auto contact = m_database.Create<hlvCRuzContact>();
    contact.get_UID() = uid;
    contact.get_Column<15>() = u"Bob";
    Check(contact.Write());
    // The key has to be in the form in which the column stores a Guid, hence the codec.
    const auto found =
        hlvCRuzContact::FindByUID(m_database, kKeysEqual, ColumnCodec<Guid>::Store(uid))
            .NextObject();
    EXPECT_EQ(found.get_UID().Get(), uid);

    test::MemoryStream stream;
    ASSERT_TRUE(found.Serialize(stream));
    hlvCRuzContact copy;
    ASSERT_TRUE(copy.Deserialize(m_database, stream, nullptr));
    // The first call used up the stream, so this one finds nothing to read. It must also leave the
    // copy as it was, which the check of Bob proves.
    EXPECT_FALSE(copy.Deserialize(m_database, stream, nullptr));
    EXPECT_EQ(copy.get_Column<15>().Get(), u"Bob");
}

TEST_F(TypedObjects, AReferenceForgetsItsTargetWhenUnbound) {
    const auto point = m_database.OpenCollection<hlvCRuzViaPoint>().NextObject();
    RootReference target = point.get_Object();
    EXPECT_EQ(target.GetObjectAs<hlvCRuzWayPoint>().get_Name().Get(), u"A");
    // Asking for a type that the target does not have gives a null object and does not throw.
    EXPECT_TRUE(target.GetObjectAs<hlvCRuzGeoCache>().IsNull());
    EXPECT_FALSE(target.Get().IsDummy());
    EXPECT_EQ(target.Unbind(), kOk);
    EXPECT_TRUE(target.Get().IsNull());
}

TEST_F(TypedObjects, ARewoundCollectionStartsAgain) {
    auto wayPoints = m_database.OpenCollection<hlvCRuzWayPoint>();
    // A collection just opened stands before its first row, so it has no current object until Next
    // is called.
    EXPECT_EQ(Thrown([&] { wayPoints.GetCurrent(); }), kErrNotAnObject);
    while (wayPoints.Next()) {
    }
    // Rewind differs from a fresh opening: the first row is already current, so A is read with
    // GetCurrent and the following NextObject gives B.
    wayPoints.Rewind();
    EXPECT_EQ(wayPoints.GetCurrent().get_Name().Get(), u"A");
    EXPECT_EQ(wayPoints.NextObject().get_Name().Get(), u"B");
}

TEST_F(TypedObjects, QueriesSelectByStatementFilterAndMembership) {
    hlvCRuzQuery notNamed;
    notNamed.SetQueryText("Name != @P0");
    EXPECT_FALSE(notNamed[u"@P0"].HasValue());
    // An empty Variant is refused as a parameter value, so the parameter stays unset until a real
    // value comes.
    EXPECT_EQ(Thrown([&] { notNamed[u"@P0"] = Variant(); }), kErrNullValue);
    notNamed[u"@P0"] = u"B";
    // The second assignment replaces the first. With A excluded, B and C remain, and the
    // descending sort gives CB; had B stayed the value, the result would be CA.
    notNamed[u"@P0"] = u"A";
    notNamed.SetSortPredicate(u"Name", kDescending);
    EXPECT_EQ(WayPointNames(notNamed), "CB");

    // Membership comes from the rows of another collection: the routes lead to A and C, so B is
    // left out.
    hlvCRuzINQuery onRoute(true);
    auto routes = m_database.OpenCollection<hlvCRuzRoute>();
    ASSERT_EQ(onRoute.SetRowset(routes), kOk);
    EXPECT_EQ(WayPointNames(onRoute), "AC");

    hlvCRuzQuery both;
    // The first query accepts B and C, the second A and C; a record must pass both, which leaves
    // C.
    both.SetFilter(hlvCFilterChain(notNamed, onRoute, kAllMustAccept));
    EXPECT_EQ(WayPointNames(both), "C");
    // The chain rejects B, so if it still applied, the pivot on the name B would find nothing.
    both.ClearFilter();
    both.SetQueryPivot(
        hlvCRuzQueryPivot(kKeysEqual, u"IX_WayPointName", {Variant(u"B"), {}, Variant(1)}));
    EXPECT_EQ(WayPointNames(both), "B");
}

TEST_F(TypedObjects, AWrappedFilterJudgesTheScan) {
    // The comparison is strict, so a latitude of exactly 2 is rejected as well.
    struct NorthOfTwo : hlvCOdbRecordFilter {
        Status Filter(hlvCOdbRecord* record) override {
            return hlvCRuzGeoPoint(record).get_Latitude().Get() > 2 ? kOk : kFilterReject;
        }
    };
    struct Query : hlvBCRuzQuery {
        hlvCOdbObjectPtr<hlvCOdbQuery> GetQuery() const override {
            // The pointer made for the filter is a temporary that ends with this statement;
            // afterwards the filter is reached through the wrap.
            return MakeObject<hlvCRuzGeoQueryWrap>(MakeObject<NorthOfTwo>().Get());
        }
    } const query;
    std::vector<double> latitudes;
    for (const auto& position : m_database.OpenCollection<hlvCRuzGeoPoint>(&query))
        latitudes.push_back(position.get_Latitude().Get());
    EXPECT_THAT(latitudes, testing::UnorderedElementsAre(3, 4));
}

TEST_F(TypedObjects, AnExtractorPacksTheListedColumns) {
    hlvCRuzColumnList columns;
    columns.Add(2);
    hlvCRuzExtractor extractor;
    ASSERT_EQ(m_database.CreateTableExtractor(hlvCRuzTrackPoint::kTypeId, columns, extractor), kOk);

    // With a single column of doubles a packed row is 8 bytes, so the buffer can be read as an
    // array. It has room for four rows while the table has three: Fetch delivers them together
    // with kNoMoreRows, and the last element keeps its 0.
    double latitudes[4] = {};
    int32_t rows = 0;
    EXPECT_EQ(extractor.Fetch(reinterpret_cast<uint8_t*>(latitudes), sizeof latitudes, &rows),
              kNoMoreRows);
    EXPECT_EQ(rows, 3);
    EXPECT_THAT(latitudes, testing::ElementsAre(7, 5, 6, 0));
    extractor.Close();
}

TEST_F(TypedObjects, AStreamChangesALongTextOfTheCurrentRow) {
    ASSERT_EQ(Send(Gpx(Point("wpt", 9,
                             Name("G") + "<gs:cache id='1'><gs:long_description>abc"
                                         "</gs:long_description></gs:cache>"))),
              kResultDone);
    auto caches = m_database.OpenCollection<hlvCRuzGeoCache>();
    hlvCRuzStream stream;
    // The stream belongs to the current row, so opening one fails until Next has reached a row.
    EXPECT_EQ(caches.OpenStream(u"LongDescription", kStreamWrite, stream), kErrInternal);
    ASSERT_TRUE(caches.Next());
    ASSERT_EQ(caches.OpenStream(u"LongDescription", kStreamWrite, stream), kOk);

    uint32_t written = 0;
    // Skips one UTF-16 unit, the a, so that the X written next replaces the b and abc becomes aXc.
    // The other units stay, as the write covers 2 bytes.
    EXPECT_EQ(stream.Seek(kSeekFromStart, sizeof(char16_t), nullptr), kOk);
    EXPECT_EQ(stream.Write(u"X", sizeof(char16_t), &written), kOk);
    EXPECT_EQ(stream.SaveChanges(), kOk);
    EXPECT_THAT(Get(), testing::HasSubstr(">aXc<"));
}

TEST_F(TypedObjects, TheSyncLogPairsIdsUntilTheEntryIsDeleted) {
    constexpr int32_t kRemoteOid = 4711;
    const int32_t oid = m_database.OpenCollection<hlvCRuzWayPoint>().NextObject().GetOID();
    ASSERT_EQ(m_database.AddSyncLogEntry(oid, kRemoteOid), kOk);
    EXPECT_EQ(m_database.GetLocalOID(kRemoteOid), oid);
    EXPECT_EQ(m_database.GetRemoteOID(oid), kRemoteOid);

    EXPECT_TRUE(m_database.DeleteSyncLogEntry(oid));
    // The first call removed the pair, so there is nothing left to delete, and the lookup by
    // remote id ends in nullopt.
    EXPECT_FALSE(m_database.DeleteSyncLogEntry(oid));
    EXPECT_EQ(m_database.GetLocalOID(kRemoteOid), std::nullopt);
}

TEST_F(LocalDatabase, ASearchFindsNamesByTheirBeginningAndType) {
    test::LayoutFile layout = test::HandheldLayout();
    // Both tables get the flag, so that Rim is missing from the result because of its type and not
    // for want of the flag. Lake has the right type but the wrong beginning.
    layout.Table(hlvCRuzWayPoint::kTypeId).fields[3].flags |= kFieldLetterhop;
    layout.Table(hlvCRuzRoute::kTypeId).fields[1].flags |= kFieldLetterhop;
    UseLayout(layout);
    ASSERT_EQ(Connect(), kResultOk);
    ASSERT_EQ(Send(Gpx(Point("wpt", 1, Name("Ridge")) + Point("wpt", 2, Name("Lake")) + "<rte>" +
                       Name("Rim") + "</rte>")),
              kResultDone);

    hlvCRuzObjectTypes types;
    types.AddType(hlvCRuzWayPoint::kTypeId);
    auto found = Open().Search(u"Ri", types);
    EXPECT_EQ(found.NextObject().As<hlvCRuzWayPoint>().get_Name().Get(), u"Ridge");
    EXPECT_FALSE(found.Next());
}

TEST_F(TypedObjects, AHandlerThatIsGoneNoLongerAnswers) {
    struct Refuser : hlvBCRuzEventHandler {
        Status OnNotification(const hlvCRuzEventArgs&) override { return kNotifyCancel; }
    };
    {
        // The handler is not removed by a call: the end of its scope is what stops it from
        // answering, and the same write then succeeds.
        const Refuser refuser;
        m_database.AddHandler(refuser);
        EXPECT_EQ(CreateGeoPoint(m_database, 1, 2).Write(), kErrCancelled);
    }
    EXPECT_EQ(CreateGeoPoint(m_database, 1, 2).Write(), kOk);
    EXPECT_EQ(m_database.SuppressDummies(hlvCRuzContext::kDummyGeoPoints), kOk);
    // The cancelled point must not count; of the four rows, one is the point written just before.
    EXPECT_EQ(CountStored<hlvCRuzGeoPoint>(), 4);
}

}  // namespace
}  // namespace kest::tracklane
