/*
 * Exercises a database context from opening to closing: variables, passwords, clones,
 * transactions, schema questions, the sync log, column extraction and the read buffer. The fixture
 * supplies a context for the trips layout, and the tests change it directly or through helpers
 * such as Stored. Reopen separates what reached the storage from what was merely held in memory.
 * Closing a context disarms the records and rowsets it gave out, so later checks need a fresh one.
 */
#include "objectdb/storage/storage_error.h"
#include "objectdb/trips_fixture.h"
#include "platform/base/last_error.h"

namespace kest::orbisdb {
namespace {

using Context = TripsTest;

// Opens a context and drops it again on return, so that the same parameters can be tried
// repeatedly. A context must be handed out exactly when the status is kOk.
Status OpenStatus(const hlvCOdbInit& init) {
    hlvCOdbContextPtr context;
    const Status status = RUZOpen(&init, &context);
    EXPECT_EQ(status == kOk, context != nullptr);
    return status;
}

TEST_F(Context, RemembersItsLayoutAndOtherVariables) {
    hlvstring_t value;
    EXPECT_EQ(m_db->GetSystemVariable(u"@@LayoutVersion", value), kOk);
    EXPECT_EQ(value, u"Trips (engine_version: 1.7)");
    // An unknown variable is no failure but kFalse, and it clears the text left from the call
    // before.
    EXPECT_EQ(m_db->GetSystemVariable(u"Mine", value), kFalse);
    EXPECT_EQ(value, u"");

    EXPECT_EQ(m_db->SetSystemVariable(u"Mine", u"one"), kOk);
    EXPECT_EQ(m_db->SetSystemVariable(u"Mine", u"two"), kOk);
    Reopen();
    EXPECT_EQ(m_db->GetSystemVariable(u"Mine", value), kOk);
    EXPECT_EQ(value, u"two");
    // The layout version and Mine: the second assignment replaced the first instead of adding a
    // row.
    EXPECT_EQ(All(kSysVarsTable).size(), 2u);
}

TEST_F(Context, SaysWhyItDoesNotOpen) {
    m_db.Close();
    hlvCOdbInit init = m_db.Prepare(m_layout);
    init.m_strPassword = std::u16string(41, u'x').c_str();
    EXPECT_EQ(OpenStatus(init), kErrInvalidArgument);
    // A volume made with a password opens only with it.
    const hlvstring_t volume = init.m_strVolume;
    init.m_strVolume = u"locked.vol";
    init.m_strPassword = u"sesame";
    EXPECT_EQ(OpenStatus(init), kOk);
    init.m_strPassword = u"";
    EXPECT_NE(OpenStatus(init), kOk);
    // The failed attempt must not have harmed the volume.
    init.m_strPassword = u"sesame";
    EXPECT_EQ(OpenStatus(init), kOk);
    // Back to the fixture's volume for the layout checks that follow.
    init.m_strVolume = volume;

    Bytes file = test::WriteLayout(m_layout);
    // One byte short makes the layout invalid. A file written without contents is treated like a
    // missing one.
    file.pop_back();
    m_db.Folder().Write("layout.bin", file);
    EXPECT_EQ(OpenStatus(init), kErrLayoutInvalid);
    m_db.Folder().Write("layout.bin");
    EXPECT_EQ(OpenStatus(init), kErrLayoutNotFound);
    init.m_strLayout = u"missing.bin";
    EXPECT_EQ(OpenStatus(init), kErrLayoutNotFound);

    // An index over 17 columns is refused.
    m_layout.tables.push_back(
        {1010, u"Wide", {{u"a"}}, {{1, u"IX", std::vector<uint16_t>(17, 1)}}});
    EXPECT_EQ(m_db.Open(m_layout), kErrInvalidArgument);
}

TEST_F(Context, CreateAnewStartsEmpty) {
    Stored(kRoute, u"old");
    m_db.Close();
    hlvCOdbInit init = m_db.Prepare(m_layout);
    // The flag discards the stored route. The reopening below goes without it, so the empty table
    // is what was really saved.
    init.m_lFlags = kOpenCreateAnew | kOpenFewCursors;
    EXPECT_EQ(OpenStatus(init), kOk);
    Reopen();
    EXPECT_EQ(NamesOf(All(kRoute)), Names{});
}

TEST(OpenParameters, JoinPathsInTheMannerOfTheStore) {
    hlvCOdbInit init;
    EXPECT_EQ(init.PathOf(u"a.db"), u"a.db");
    // The trailing separator and blanks are trimmed before the name is joined, with a slash for a
    // local store and a backslash for a remote one.
    init.m_strFolder = u"data\\ \t";
    EXPECT_EQ(init.PathOf(u"a.db"), u"data/a.db");
    init.m_bRemote = true;
    EXPECT_EQ(init.PathOf(u"a.db"), u"data\\a.db");
    // A name that already carries the remote prefix is used as it stands, without the folder.
    EXPECT_EQ(init.PathOf(u"REMOTE:\\b"), u"REMOTE:\\b");
}

TEST(StorageErrors, OnlyASeekMayEndWithoutFailing) {
    // A small code such as 25 is negated, while some codes have a status of their own. 0x80004005
    // is the same 32 bits read as a signed number, and a value that is already a negative status
    // passes unchanged.
    const std::pair<uint32_t, Status> cases[] = {{25, -25},
                                                 {0, -0x10027},
                                                 {183, -0x1002F},
                                                 {69000, -0x10034},
                                                 {0x80004005, -0x7FFFBFFB},
                                                 {static_cast<uint32_t>(-200008), -200008}};
    for (const auto& [error, status] : cases) {
        SetLastError(error);
        EXPECT_EQ(StatusFromLastError(), status);
        // After a seek, error 25 means that the rows have run out; the other codes remain
        // failures.
        EXPECT_EQ(StatusFromFailedSeek(), error == 25 ? kNoMoreRows : status);
        // What a caller tells the user.
        EXPECT_EQ(LastErrorFromStatus(status), error == 0 ? kErrorGenFailure : error);
    }
    EXPECT_EQ(LastErrorFromStatus(kErrInternal), kErrorGenFailure);
}

TEST_F(Context, ClonesAndTwinsOutliveTheFirstContext) {
    Stored(kRoute, u"shared");
    hlvCOdbContextPtr clone;
    hlvCOdbContextPtr twin;
    ASSERT_EQ(m_db->Clone(&clone), kOk);
    const hlvCOdbInit init = m_db.Prepare(m_layout);
    // Spoils the layout file while contexts are open. The twin opens all the same because the
    // layout already in memory is shared.
    m_db.Folder().Write("layout.bin", "the cached layout is used");
    ASSERT_EQ(RUZOpen(&init, &twin), kOk);
    m_db.Close();

    for (hlvCOdbContext* context : {clone.Get(), twin.Get()}) {
        hlvCOdbRowsetPtr routes;
        EXPECT_EQ(context->OpenRowset(kRoute, nullptr, &routes), kOk);
        EXPECT_EQ(NamesOf(RecordsOf(routes)), Names{"shared"});
        // The clone is closed before the twin is used, so the last context has to work on its own.
        context->Close();
    }
    // With the last context gone the layout is read from the file again, and the spoilt text is
    // noticed.
    EXPECT_EQ(OpenStatus(init), kErrLayoutInvalid);
}

TEST_F(Context, ClosingRollsBackAndDisarmsWhatItHandedOut) {
    hlvCOdbRecordPtr route = Stored(kRoute, u"kept");
    hlvCOdbRowsetPtr rowset;
    hlvCOdbContextPtr clone;
    ASSERT_EQ(m_db->OpenRowset(kRoute, nullptr, &rowset), kOk);
    ASSERT_EQ(m_db->BeginTrans(), kOk);
    // Written inside the open transaction, so closing the context undoes it.
    Stored(kRoute, u"lost");
    m_db->Close();

    EXPECT_FALSE(m_db->IsOpened());
    EXPECT_EQ(m_db->Flush(), kOk);
    // Gives the record a change to write; setting a field needs no open context.
    route->SetFieldByName(u"Code", Variant(1));
    // The calls in the list all run, in this order, before the first status is checked.
    for (Status status : {route->Write(), route->Delete(), rowset->MoveFirst(), m_db->BeginTrans(),
                          m_db->Clone(&clone), m_db->ClearSyncLog()}) {
        EXPECT_EQ(status, kErrInternal);
    }
    Reopen();
    EXPECT_EQ(NamesOf(All(kRoute)), Names{"kept"});
}

TEST_F(Context, OnlyTheOutermostLocalTransactionDecides) {
    EXPECT_EQ(m_db->Commit(), kErrInternal);
    for (bool commit : {false, true}) {
        // In the first pass outer is never ended, so its destructor rolls back the row even though
        // inner reported a successful commit. In the second pass outer commits.
        hlvCOdbLocalTrans outer(m_db.Context(), true);
        // An explicit transaction may not start inside a local one, while local ones may nest.
        EXPECT_EQ(m_db->BeginTrans(), kErrNestedTransaction);
        hlvCOdbLocalTrans inner(m_db.Context(), true);
        Stored(kRoute, commit ? u"kept" : u"lost");
        EXPECT_EQ(inner.End(true), kOk);
        EXPECT_TRUE(m_db->IsInTransaction());
        EXPECT_EQ(commit ? outer.End(true) : kOk, kOk);
    }
    EXPECT_EQ(NamesOf(All(kRoute)), Names{"kept"});
}

TEST_F(Context, AnswersQuestionsAboutTheSchema) {
    hlvCOdbRecordPtr record;
    EXPECT_EQ(m_db->CreateObject(kRootTable, &record), kErrSystemObject);
    // No table has the number 1999, which gives a different error from a system table.
    EXPECT_EQ(m_db->CreateObject(1999, &record), kErrInternal);

    uint16_t ordinal = 0;
    stdvt kind = stdvtEmpty;
    EXPECT_TRUE(m_db->GetFieldOrdinal(kPoint, u"LAT", ordinal) &&
                m_db->GetFieldVarType(kPoint, ordinal, kind));
    EXPECT_EQ(kind, stdvtDouble);

    hlvCOdbObjectPtr<hlvCDbTableInfo> other;
    // The relation can be followed from either end and yields the table at the other one.
    ASSERT_TRUE(m_db->GetReferencedTableInfo(kRoute, kRoutePoints, &other));
    EXPECT_EQ(other->GetTableID(), kPoint);
    ASSERT_TRUE(m_db->GetReferencedTableInfo(kPoint, kRoutePoints, &other));
    EXPECT_EQ(other->GetTableID(), kRoute);

    hlvDBID id;
    EXPECT_EQ(m_db->GetDBID(&id, 0), kOk);
    EXPECT_FALSE(id.IsNull());
}

TEST_F(Context, SyncLogAnswersFromMemoryAndFromStorageAlike) {
    // Folds both results into one number. They cannot be confused here, because the ids are
    // positive and the failures negative.
    const auto remoteOf = [&](int32_t local) {
        int32_t remote = 0;
        const Status status = m_db->GetRemoteOID(local, &remote);
        return status == kOk ? remote : status;
    };
    for (int32_t local : {5, 6, 7}) ASSERT_EQ(m_db->AddSyncLogEntry(local, local + 900), kOk);
    EXPECT_EQ(m_db->DeleteSyncLogEntry(6), kOk);
    EXPECT_EQ(m_db->DeleteSyncLogEntry(6), kFalse);
    // The first pass asks before the entries are flushed and the second one after, and the answers
    // must agree.
    for (int pass = 0; pass < 2; ++pass) {
        int32_t local = 0;
        EXPECT_EQ(remoteOf(5), 905);
        EXPECT_EQ(remoteOf(6), kErrNotAnObject);
        // 906 belonged to the deleted entry 6, so the way back is gone as well.
        EXPECT_EQ(m_db->GetLocalOID(906, &local), kErrNotAnObject);
        EXPECT_EQ(m_db->Flush(), kOk);
    }

    // Rebinding replaces a remote id by its local one, 907 by 7. There is no entry for 33, so that
    // value stays.
    const auto point = New(kPoint, u"p", {{u"Route", Variant(907)}, {u"Next", Variant(33)}});
    EXPECT_EQ(point->RebindFK(), kOk);
    EXPECT_EQ(LongOf(point, u"Route"), 7);
    EXPECT_EQ(LongOf(point, u"Next"), 33);

    {
        // Never ended, so leaving the block rolls back, and the entry must vanish from the log's
        // memory too.
        const hlvCOdbLocalTrans abandoned(m_db->Database(), true);
        ASSERT_EQ(m_db->AddSyncLogEntry(9, 909), kOk);
    }
    EXPECT_EQ(remoteOf(9), kErrNotAnObject);

    // Entry 5 has been flushed and entry 8 has just been added; clearing must remove both.
    ASSERT_EQ(m_db->AddSyncLogEntry(8, 908), kOk);
    EXPECT_EQ(m_db->ClearSyncLog(), kOk);
    EXPECT_EQ(remoteOf(5), kErrNotAnObject);
    EXPECT_EQ(remoteOf(8), kErrNotAnObject);
}

TEST_F(Context, ExtractsColumns) {
    for (int32_t x : {11, 12, 13}) Stored(kPoint, u"p", {{u"x", Variant(x)}});
    const int32_t column = 2;
    hlvCOdbObjectPtr<hlvCOdbExtractor> extractor;
    ASSERT_EQ(m_db->CreateTableExtractor(kPoint, kExtractPackedRows, &column, 1, &extractor), kOk);

    int32_t values[4] = {};
    int32_t rows = 0;
    // Two bytes cannot hold one 32-bit value. The failed call uses up no rows, as the next one
    // still starts with 11.
    EXPECT_EQ(extractor->Fetch(reinterpret_cast<uint8_t*>(values), 2, &rows), kErrBufferTooSmall);
    // There is room for four values and three arrive. The end is reported together with the rows,
    // and the fourth value stays untouched.
    EXPECT_EQ(extractor->Fetch(reinterpret_cast<uint8_t*>(values), sizeof values, &rows),
              kNoMoreRows);
    EXPECT_EQ(rows, 3);
    EXPECT_THAT(values, testing::ElementsAre(11, 12, 13, 0));
    EXPECT_EQ(extractor->Close(), kOk);
}

TEST_F(Context, ReadBufferServesRecordsThatFit) {
    Stored(kRoute, u"a");
    Stored(kRoute, u"b");
    // 300 UTF-16 characters take 600 bytes, more than the read buffer of 400 set below, while the
    // routes fit.
    const auto large = Stored(kPoint, std::u16string(300, u'x').c_str());
    m_db->EnableRdBuffer(400);
    EXPECT_EQ(NamesOf(All(kRoute)), (Names{"a", "b"}));
    hlvCOdbRecordPtr read;
    EXPECT_TRUE(Failed(m_db->GetObjectListEntry(large->GetOID(), kPoint, &read)));
    // Zero switches the buffer off, and the large record can be read again.
    m_db->EnableRdBuffer(0);
    EXPECT_TRUE(Reread(large));
}

}  // namespace
}  // namespace kest::orbisdb
