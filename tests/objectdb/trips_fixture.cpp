/*
 * Builds the Trips layout and the helpers through which the database tests create, read and
 * describe records. New makes a record in memory, Stored and StoredPoint also write it, and All,
 * Reread and Bound fetch records back for NameOf, FieldOf and LongOf to turn into plain values.
 * Most helpers report a failure through EXPECT and carry on, so a test may go on with a null
 * pointer or a short list. The fixture counts live records in TearDown, so tests must keep records
 * in local variables, not in members.
 */
#include "objectdb/trips_fixture.h"

namespace kest::orbisdb {
namespace {

class FunctionSink : public hlvCOdbNotificationSink {
public:
    FunctionSink(hlvNotificationCode code, std::function<Status(hlvCOdbRecord&)> answer)
        : m_code(code), m_answer(std::move(answer)) {}

    Status OnNotification(hlvCOdbEventArgs* args) override {
        // Other kinds of notification are answered with kOk, so the sink does not interfere with
        // them.
        return args->m_code == m_code ? m_answer(*args->m_pRecord) : kOk;
    }

private:
    hlvNotificationCode m_code;
    std::function<Status(hlvCOdbRecord&)> m_answer;
};

}  // namespace

test::LayoutFile TripsLayout() {
    // Fields are numbered from 1 by their place in the list, and indexes name them by that number:
    // IX_Place on {6, 7} covers Lat and Lon. A reference lists its id, owner table, child table,
    // the child's index and flags, then its name as seen from the owner and from the child. Moving
    // a field therefore means changing the indexes and the ordinals used in the tests.
    return {u"Trips",
            {{kRoute,
              u"Route",
              {{u"Name", kPropTypeString, kFieldLetterhop | kFieldIgnoreCase},
               {u"Code"},
               {u"First"},
               {u"Colour", kPropTypeLong, 0, Variant(7)}},
              {{kByFirst, u"IX_First", {3}}}},
             {kPoint,
              u"Point",
              {{u"Name", kPropTypeString},
               {u"x"},
               {u"Route"},
               {u"Next"},
               {u"Target"},
               {u"Lat", kPropTypeDouble},
               {u"Lon", kPropTypeDouble}},
              {{kByName, u"IX_Name", {1}},
               {kByX, u"IX_x", {2}},
               {kByRoute, u"IX_Route", {3}},
               {kByNext, u"IX_Next", {4}},
               {kByTarget, u"IX_Target", {5}},
               {kByPlace, u"IX_Place", {6, 7}}}},
             {kWaypoint,
              u"Waypoint",
              {{u"Name", kPropTypeString, kFieldLetterhop},
               {u"Code"},
               {u"Uid", kPropTypeBin16},
               {u"Photo", kPropTypeStream},
               {u"TimeStamp", kPropTypeFileTime}},
              {{kByCode, u"IX_Code", {2}, kIndexUnique}}}},
            {{kRoutePoints, kRoute, kPoint, kByRoute, kRefCheckChildren | kRefCascade, u"Points",
              u"Route"},
             {kFirstPoint, kPoint, kRoute, kByFirst, 0, u"Heads", u"First"},
             {kNextPoint, kPoint, kPoint, kByNext, 0, u"Previous", u"Next"},
             {kPointTarget, kRootTable, kPoint, kByTarget, 0, u"Uses", u"Target", 0, {kWaypoint}}}};
}

hlvCOdbRecordPtr TripsTest::New(int32_t type, const char16_t* name, FieldValues fields) {
    hlvCOdbRecordPtr record;
    // Throws rather than expects, since the lines below would use a null record. A null name
    // leaves the Name field untouched.
    if (Failed(m_db->CreateObject(type, &record)))
        throw std::runtime_error("cannot create a record");
    if (name) record->SetFieldByName(u"Name", Variant(name));
    for (const auto& [field, value] : fields) EXPECT_TRUE(record->SetFieldByName(field, value));
    return record;
}

hlvCOdbRecordPtr TripsTest::Stored(int32_t type, const char16_t* name, FieldValues fields) {
    hlvCOdbRecordPtr record = New(type, name, fields);
    EXPECT_EQ(record->Write(), kOk);
    return record;
}

hlvCOdbRecordPtr TripsTest::StoredPoint(hlvCOdbRecord* route, const char16_t* name,
                                        FieldValues fields) {
    hlvCOdbRecordPtr point = New(kPoint, name, fields);
    // Binding comes before the write, so that the Route key is stored with the point in one go.
    // The route must already be stored, because its OID is the key.
    EXPECT_EQ(route->BindRecord(point, kRoutePoints), kOk);
    EXPECT_EQ(point->Write(), kOk);
    return point;
}

hlvCOdbRecordPtr TripsTest::Reread(const hlvCOdbRecord* record) {
    hlvCOdbRecordPtr stored;
    const Status status =
        m_db->GetObjectListEntry(record->GetOID(), record->GetObjectType(), &stored);
    // A missing record is an acceptable answer only with kErrNotAnObject; null with another error
    // fails the test.
    EXPECT_EQ(status, stored ? kOk : kErrNotAnObject);
    return stored;
}

RecordList TripsTest::All(int32_t type, hlvCOdbQuery* query) {
    hlvCOdbRowsetPtr rowset;
    EXPECT_EQ(m_db->OpenRowset(type, query, &rowset), kOk);
    return RecordsOf(rowset);
}

Names TripsTest::Search(const char16_t* prefix, hlvCOdbObjectTypes* types) {
    hlvCOdbRowsetPtr entries;
    EXPECT_EQ(m_db->OpenLetterhopRowset(prefix, types, &entries), kOk);
    Names names;
    for (hlvCOdbRecord* entry : RecordsOf(entries)) {
        // The search yields Root entries, not the objects themselves. The type in each entry
        // selects the reference from Root to that object's table, and Bound follows it to the
        // object that has the name.
        names.push_back(NameOf(Bound(entry, RootReferenceId(entry->GetLongField(kRootType)))));
    }
    return names;
}

void TripsTest::OnNotification(hlvNotificationCode code,
                               std::function<Status(hlvCOdbRecord&)> answer) {
    m_db->RegisterNotificationSink(MakeObject<FunctionSink>(code, std::move(answer)));
}

RecordList RecordsOf(hlvCOdbRowset* rowset) {
    RecordList records;
    const auto keep = [&](hlvCOdbRecord& record) {
        records.emplace_back(&record);
        return kOk;
    };
    // A null rowset fails the test and gives an empty list. An error in mid-scan also fails it,
    // but the rows before it are returned.
    EXPECT_EQ(rowset ? rowset->ForEachRecord(keep) : kErrInvalidArgument, kOk);
    return records;
}

std::string NameOf(const hlvCOdbRecord* record) {
    // An empty name gives an empty string and a null record "(none)". The record's table must have
    // a Name field.
    return record ? Utf16ToUtf8(ViewOrEmpty(record->GetFieldByName(u"Name")->GetString()))
                  : "(none)";
}

Names NamesOf(const RecordList& records) {
    Names names;
    for (const hlvCOdbRecord* record : records) names.push_back(NameOf(record));
    return names;
}

std::string FieldOf(const hlvCOdbRecord* record, const char16_t* name) {
    return record && record->GetFieldByName(name) ? Describe(*record->GetFieldByName(name))
                                                  : "(none)";
}

int32_t LongOf(const hlvCOdbRecord* record, const char16_t* name) {
    return record ? record->GetLongField(record->GetFieldOrdinal(name)) : -1;
}

// With sides left at 0 the search works from either end: a route finds its first point, and a
// point finds its route. kBoundOwner limits it to the owner.
hlvCOdbRecordPtr Bound(hlvCOdbRecord* record, int32_t referenceId, uint32_t sides) {
    hlvCOdbRecordPtr bound;
    const Status status = record->GetFirstBoundRecord(referenceId, &bound, sides);
    EXPECT_EQ(status, bound ? kOk : kNoMoreRows);
    return bound;
}

hlvCOdbRecordPtr RootOf(hlvCOdbRecord* record) {
    hlvCOdbRecordPtr entry;
    EXPECT_EQ(record->GetGCE(&entry), kOk);
    return entry;
}

}  // namespace kest::orbisdb
