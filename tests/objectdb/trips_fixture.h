#pragma once

#include <gmock/gmock.h>

#include "objectdb/printers.h"
#include "support/objectdb/test_database.h"

namespace kest::orbisdb {

// The layout "Trips": a route has points, and a point may stand for a waypoint.

enum TripsTable : int32_t { kRoute = 1001, kPoint, kWaypoint };
enum TripsIndex : int32_t {
    kByCode = 1,
    kByFirst,
    kByName,
    kByX,
    kByRoute,
    kByNext,
    kByTarget,
    kByPlace
};
enum TripsReference : int32_t {
    kRoutePoints = 101,  ///< "Route" from a point, "Points" from a route.
    kFirstPoint,         ///< The route is the child: it names its first point.
    kNextPoint,          ///< A point is the child of the next one.
    kPointTarget,        ///< A point names the Root entry of a waypoint.
};

test::LayoutFile TripsLayout();

using Names = std::vector<std::string>;
using FieldValues = std::initializer_list<std::pair<const char16_t*, Variant>>;

/// Opens TripsLayout and checks at the end that no record is left in memory.
class TripsTest : public testing::Test {
protected:
    void SetUp() override { Reopen(); }
    void TearDown() override { EXPECT_EQ(hlvCOdbRecord::s_cRecords, m_recordsBefore); }

    /// With m_layout as the test has changed it.
    void Reopen() { ASSERT_EQ(m_db.Open(m_layout), kOk); }

    hlvCOdbRecordPtr New(int32_t type, const char16_t* name, FieldValues fields = {});
    hlvCOdbRecordPtr Stored(int32_t type, const char16_t* name, FieldValues fields = {});
    hlvCOdbRecordPtr StoredPoint(hlvCOdbRecord* route, const char16_t* name,
                                 FieldValues fields = {});
    /// The record as the storage has it now; null when it is gone.
    hlvCOdbRecordPtr Reread(const hlvCOdbRecord* record);
    RecordList All(int32_t type, hlvCOdbQuery* query = nullptr);
    /// The names of the objects that the type-ahead search finds.
    Names Search(const char16_t* prefix, hlvCOdbObjectTypes* types = nullptr);

    /// Registers a sink that answers notifications of one kind.
    void OnNotification(hlvNotificationCode code, std::function<Status(hlvCOdbRecord&)> answer);

    test::LayoutFile m_layout = TripsLayout();
    test::TestDatabase m_db;

private:
    int32_t m_recordsBefore = hlvCOdbRecord::s_cRecords;
};

RecordList RecordsOf(hlvCOdbRowset* rowset);
std::string NameOf(const hlvCOdbRecord* record);
Names NamesOf(const RecordList& records);
/// See Describe.
std::string FieldOf(const hlvCOdbRecord* record, const char16_t* name);
int32_t LongOf(const hlvCOdbRecord* record, const char16_t* name);
/// Null when there is none.
hlvCOdbRecordPtr Bound(hlvCOdbRecord* record, int32_t referenceId, uint32_t sides = 0);
hlvCOdbRecordPtr RootOf(hlvCOdbRecord* record);

}  // namespace kest::orbisdb
