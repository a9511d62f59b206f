#include <cerrno>

#include "objectdb/storage/edb_database.h"
#include "objectdb/trips_fixture.h"
#include "storage/filevault/vault_error.h"
#include "support/failing_write.h"

namespace kest::orbisdb {
namespace {

/// Adds the table Trail, which Filevault keeps: the recorded positions of a route.
class Provider : public TripsTest {
protected:
    enum : int32_t {
        kTrail = 1020,
        kTrailOfRoute = 120,
        kTrailByRoute = 1,
        kBoxOfRoute,
        kTimeOfRoute
    };

    void SetUp() override {
        m_layout.tables.push_back(
            {kTrail,
             u"Trail",
             {{u"Route"}, {u"Lat", kPropTypeDouble}, {u"Lon", kPropTypeDouble}},
             {{kTrailByRoute, u"IX_Route", {1}},
              {kBoxOfRoute, u"Box", {1}, kIndexProviderFunction | 1},
              {kTimeOfRoute, u"Time", {1}, kIndexProviderFunction | 3}},
             kTableWithoutRoot,
             0,
             u"Filevault.dll",
             u"bbox(2,3)"});
        m_layout.references.push_back(
            {kTrailOfRoute, kRoute, kTrail, kTrailByRoute, kRefCheckChildren | kRefCascade});
        Reopen();

        m_route = New(kRoute, u"r");
        for (double latitude : {45.0, 47.0, 46.0}) {
            m_route->BindRecord(
                New(kTrail, nullptr, {{u"Lat", Variant(latitude)}, {u"Lon", Variant(7.0)}}),
                kTrailOfRoute);
        }
        ASSERT_EQ(m_route->Write(), kOk);
    }

    void TearDown() override {
        m_route.Release();
        TripsTest::TearDown();
    }

    RecordList Through(int32_t indexId) {
        const hlvCDbVariantListPtr key = hlvCDbVariantList::Create();
        key->Add(Variant(m_route->GetOID()));
        const auto query = MakeObject<hlvCOdbQuery>();
        query->SetQueryPivot(MakeObject<hlvCOdbQueryPivot>(indexId, kKeysEqual, key));
        return All(kTrail, query);
    }

    hlvCOdbRecordPtr m_route;
};

TEST_F(Provider, KeepsTheRecordsAndGivesItsFiguresInTheirOwnShape) {
    m_layout.name = u"Verified again";
    Reopen();
    EXPECT_THAT(m_db.Folder().Names(), testing::Contains("volume.db.Trail.dat"));
    EXPECT_EQ(Through(kTrailByRoute).size(), 3u);
    EXPECT_EQ(NameOf(Bound(Through(kTrailByRoute).at(0), kTrailOfRoute)), "r");

    const auto box = Through(kBoxOfRoute).at(0);
    ASSERT_EQ(box->GetFieldCount(), 5);
    EXPECT_EQ(Describe(*box->GetField(2)), "double 45");
    EXPECT_EQ(Describe(*box->GetField(4)), "double 47");
    EXPECT_EQ(Through(kTimeOfRoute).at(0)->GetField(2)->GetVarType(), stdvtFileTime);
}

TEST_F(Provider, RemovesChildrenOnlyWhenTheReferenceCascades) {
    m_layout.Reference(kTrailOfRoute).flags = kRefCheckChildren;
    Reopen();
    EXPECT_EQ(Reread(m_route)->Delete(), kErrIntegrityViolation);
    EXPECT_EQ(Through(kTrailByRoute).size(), 3u);

    m_layout.Reference(kTrailOfRoute).flags |= kRefCascade;
    Reopen();
    EXPECT_EQ(Reread(m_route)->Delete(), kOk);
    EXPECT_EQ(Through(kTrailByRoute).size(), 0u);
}

// A plug-in cannot rename a database, and a copy under a temporary name is not one of its tables:
// converting would move the table out of the plug-in, away from its column functions. The table
// is refused before anything is copied, and keeps its records.
TEST_F(Provider, ATableThePlugInCannotReplaceIsRefusedAndKeepsItsRecords) {
    m_layout.name = u"With heights";
    m_layout.Table(kTrail).fields.push_back({u"Height"});
    EXPECT_EQ(m_db.Open(m_layout), kErrConversionFailed);

    m_layout.Table(kTrail).fields.pop_back();
    Reopen();
    EXPECT_EQ(Through(kTrailByRoute).size(), 3u);
    auto* storage = static_cast<hlvCEdbDatabase*>(m_db->Database());
    EXPECT_EQ(storage->FindDatabase(u"Trail__TEMP", nullptr), kFalse);
}

// Mends a close that said all went well when the disk had refused the last of a trail: the
// plug-in writes and syncs its files when the volume is unmounted, which the close does.
TEST_F(Provider, EveryWriteOrSyncThatFailsAtTheCloseIsReported) {
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing from write or sync " + std::to_string(n));
        Reopen();
        const std::u16string name = u"more " + std::u16string(n, u'+');
        const hlvCOdbRecordPtr route = New(kRoute, name.c_str());
        route->BindRecord(New(kTrail, nullptr, {{u"Lat", Variant(48.0)}}), kTrailOfRoute);
        ASSERT_EQ(route->Write(), kOk);

        const test::FailingWrite failing(n, EIO);
        const Status closed = m_db->Close();
        if (!failing.HasFailed()) {
            EXPECT_EQ(closed, kOk);
            break;
        }
        EXPECT_EQ(closed, static_cast<Status>(filevault::kVaultFileError));
        ASSERT_LT(n, 50) << "the close never gets through";
    }
    Reopen();
    EXPECT_EQ(Through(kTrailByRoute).size(), 3u) << "the trail written before is whole";
}

}  // namespace
}  // namespace kest::orbisdb
