/*
 * Checks how single records hold, convert, store and stream their fields, and how they are bound
 * to each other by keys. The tests build records with New or Stored, change them, and then mostly
 * look at a second copy from Reread, because the object in hand would show a change even if the
 * storage had not taken it. Tests that need other tables extend m_layout and call Reopen before
 * they create any record.
 */
#include "objectdb/trips_fixture.h"
#include "support/damage.h"
#include "support/objectdb/memory_stream.h"

namespace kest::orbisdb {
namespace {

using Record = TripsTest;
using test::MemoryStream;

TEST_F(Record, FieldsStartWithDefaultsAndKeepTheirType) {
    New(kRoute, u"the first of its type", {{u"Colour", Variant(1)}});
    // The default 7 must come from the layout and not from the record of the same type made just
    // before with 1. Field names are found without regard to case.
    const auto route = New(kRoute, nullptr);
    EXPECT_EQ(FieldOf(route, u"colour"), "long 7");
    EXPECT_EQ(FieldOf(route, u"Name"), "empty");

    EXPECT_TRUE(route->SetField(1, Variant(12)));
    EXPECT_EQ(FieldOf(route, u"Name"), "text 12");
    EXPECT_TRUE(route->SetField(1, Variant()));
    // Emptying a field leaves its property type as text, so the next value is still converted to
    // text.
    EXPECT_EQ(route->GetField(1)->propId, MakePropId(1, kPropTypeString));
    EXPECT_FALSE(route->SetField(4, Variant(u"red")));
    EXPECT_EQ(FieldOf(route, u"Colour"), "long 7");
    // Ordinals count from 1, so 0 is refused, and so is 6, which is past a route's last field.
    EXPECT_FALSE(route->SetField(0, Variant(1)) || route->SetField(6, Variant(1)));
}

TEST_F(Record, ValuesThatWereReadCanBeReplacedAndEmptied) {
    // The name is first emptied on a record that came from the storage and then replaced twice, so
    // one pass starts from an empty field and the next from a text set by the program.
    const auto route = Reread(Stored(kRoute, u"first", {{u"Code", Variant(3)}}));
    EXPECT_FALSE(route->IsModified());
    EXPECT_TRUE(route->SetField(1, Variant()));
    EXPECT_EQ(route->Write(), kOk);
    EXPECT_EQ(FieldOf(Reread(route), u"Name"), "empty");

    for (const char16_t* name : {u"second", u"third"}) {
        route->SetField(1, Variant(name));
        // Field 1 is bit 0 of the mask. The second pass sees 1 again, with no other bit left over,
        // and Code must keep its 3 through all the writes.
        EXPECT_EQ(route->GetFieldChangeMask(), 1);
        EXPECT_EQ(route->Write(), kOk);
    }
    EXPECT_EQ(NameOf(Reread(route)), "third");
    EXPECT_EQ(LongOf(Reread(route), u"Code"), 3);
}

TEST_F(Record, ChangesBeyondField64AreWrittenButNotInTheRootMask) {
    test::LayoutTable wide{1010, u"Wide"};
    for (int i = 1; i <= 70; ++i) wide.fields.push_back({Utf8ToUtf16("f" + std::to_string(i))});
    m_layout.tables.push_back(wide);
    // SetUp has already opened the database with the plain layout, so the new table exists only
    // after this.
    Reopen();

    const auto record = Stored(1010, nullptr);
    EXPECT_EQ(LongOf(RootOf(record), u"MskL"), 0);
    // Field 65 is the first beyond the mask, and takes no bit of it.
    for (uint16_t ordinal : {3, 40, 65, 70, 2}) {
        record->SetField(ordinal, Variant(ordinal));
        EXPECT_EQ(record->Write(), kOk);
    }
    EXPECT_EQ(LongOf(Reread(record), u"f70"), 70);
    EXPECT_EQ(LongOf(Reread(record), u"f65"), 65);
    // Field n takes bit n - 1, and the bits of separate writes add up: fields 2 and 3 give 0b110,
    // and field 40 is bit 39, which is bit 7 of MskH. If bit numbers wrapped round, field 65 would
    // set bit 0 here.
    EXPECT_EQ(LongOf(RootOf(record), u"MskL"), 0b110);
    EXPECT_EQ(LongOf(RootOf(record), u"MskH"), 1 << 7);
}

TEST_F(Record, SixteenByteFieldIsFilledByTheStorageAndNeverUpdated) {
    const auto waypoint = Stored(kWaypoint, u"w", {{u"Code", Variant(1)}});
    const std::string assigned = FieldOf(waypoint, u"Uid");
    EXPECT_THAT(assigned, testing::StartsWith("bin16 "));

    Variant own;
    own.SetBin16(Guid::FromWords(1, 2, 3, 4));
    // Setting the field and writing both go through, yet the stored value stays as assigned. A
    // value given before the first write, as for v below, is kept.
    waypoint->SetFieldByName(u"Uid", own);
    EXPECT_EQ(waypoint->Write(), kOk);
    EXPECT_EQ(FieldOf(Reread(waypoint), u"Uid"), assigned);
    EXPECT_EQ(FieldOf(Reread(Stored(kWaypoint, u"v", {{u"Uid", own}})), u"Uid"), Describe(own));
}

TEST_F(Record, ComesBackFromAStreamAsANewRecord) {
    const auto route = Stored(kRoute, u"r", {{u"Code", Variant(5)}});
    MemoryStream stream;
    ASSERT_TRUE(route->Serialize(stream));

    const hlvCOdbRecordPtr copy = hlvCOdbRecord::Create();
    int32_t oid = 0;
    // The stream carries the OID of its source, but this goes only to the out parameter. The copy
    // keeps OID 0, so Write adds a second route instead of changing the first.
    ASSERT_TRUE(copy->Deserialize(m_db.Context(), stream, &oid));
    EXPECT_EQ(oid, route->GetOID());
    EXPECT_EQ(copy->GetOID(), 0);
    EXPECT_EQ(copy->Write(), kOk);
    EXPECT_EQ(NamesOf(All(kRoute)), (Names{"r", "r"}));
    EXPECT_NE(copy->GetGCEOID(), route->GetGCEOID());

    // A damaged stream may be refused or accepted, but after an accepted one the name must still
    // be a text or empty, never another kind.
    test::ForEachDamage(stream.Data(), [&](const Bytes& damaged) {
        MemoryStream input(damaged);
        if (!copy->Deserialize(nullptr, input, nullptr)) return;
        EXPECT_THAT(copy->GetField(1)->GetVarType(), testing::AnyOf(stdvtString, stdvtEmpty));
    });
}

TEST_F(Record, StreamedValuesAreConvertedToTheLayoutOrRefused) {
    const auto read = [&](const std::string& fields) {
        // The first four bytes are 1001, kRoute, with the low byte first. The fields argument
        // starts with the number of values, and five are expected, one more than the layout
        // declares for a route.
        MemoryStream stream(*FromHex("E903000009000000" + fields));
        const auto route = New(kRoute, u"unchanged");
        route->Deserialize(nullptr, stream, nullptr);
        return NameOf(route);
    };
    const std::string empty = "00000000";
    const std::string number = "090000002A000000";
    const std::string time = "0D0000000100000002000000";
    EXPECT_EQ(read("05000000" + number + empty + empty + empty + empty), "42");
    // The number would fit the name, but the time cannot become a long for Code. The name stays as
    // it was, so a stream is taken whole or not at all. A wrong count, even a huge one, is refused
    // too.
    EXPECT_EQ(read("05000000" + number + time + empty + empty + empty), "unchanged");
    EXPECT_EQ(read("04000000" + number + empty + empty + empty), "unchanged");
    EXPECT_EQ(read("FFFFFF7F" + number), "unchanged");
}

TEST_F(Record, CopiesOfFieldsAndKeys) {
    const auto source =
        Stored(kPoint, u"source", {{u"Route", Variant(4)}, {u"Target", Variant(6)}});
    const auto target = Stored(kPoint, u"target");
    const int32_t ownEntry = target->GetGCEOID();
    EXPECT_EQ(target->FieldsFromRecord(source, false), kOk);
    EXPECT_EQ(NameOf(target), "source");
    EXPECT_EQ(target->GetGCEOID(), ownEntry);
    EXPECT_FALSE(target->IsModified());

    hlvCOdbRecordPtr clone;
    hlvCDbVariantListPtr keys;
    ASSERT_TRUE(source->Clone(&clone) && clone->GetFkOids(&keys));
    EXPECT_EQ(clone->GetOID(), 0);
    // The keys come in the order Route, Next, Target, and an unset key reads as 0. The list must
    // hold exactly these three when it is set again, so a fourth is refused.
    EXPECT_THAT(keys->Values(), testing::ElementsAre(testing::Property(&Variant::GetLong, 4),
                                                     testing::Property(&Variant::GetLong, 0),
                                                     testing::Property(&Variant::GetLong, 6)));
    keys->SetAt(1, Variant(5));
    EXPECT_TRUE(clone->SetFkOids(keys));
    EXPECT_EQ(LongOf(clone, u"Next"), 5);
    keys->Add(Variant(1));
    EXPECT_FALSE(clone->SetFkOids(keys));
}

TEST_F(Record, BlockFieldOpensAsAStream) {
    Variant photo;
    photo.SetBlob(3, "abc");
    const auto waypoint = Stored(kWaypoint, u"w", {{u"Photo", photo}});
    hlvCOdbRowsetPtr rowset;
    hlvCOdbObjectPtr<hlvCOdbDBStream> stream;
    ASSERT_EQ(m_db->OpenRowset(kWaypoint, nullptr, &rowset), kOk);
    ASSERT_EQ(rowset->MoveFirst(), kOk);
    // A stream belongs to the rowset's current row, hence MoveFirst before it. Photo is field 4.
    EXPECT_EQ(rowset->OpenStream(4, kStreamByPropertyId, &stream), kErrNotSupported);
    ASSERT_EQ(rowset->OpenStream(4, kStreamRead | kStreamWrite, &stream), kOk);

    char first = 0;
    int32_t position = 0;
    EXPECT_EQ(stream->Read(&first, 1, nullptr), kOk);
    EXPECT_EQ(first, 'a');
    EXPECT_EQ(stream->Seek(kSeekFromEnd, -1, &position), kOk);
    EXPECT_EQ(position, 2);
    // Written from position 2, the two bytes replace the c and lengthen the block, so abc becomes
    // abde.
    EXPECT_EQ(stream->Write("de", 2, nullptr), kOk);
    EXPECT_EQ(stream->SaveChanges(), kOk);
    EXPECT_EQ(FieldOf(Reread(waypoint), u"Photo"), "blob 61626465");
}

TEST_F(Record, ARecycledObjectStartsWithoutTheMarksOfTheRowBefore) {
    for (const char16_t* name : {u"a", u"b", u"c"}) Stored(kPoint, name);
    hlvCOdbRowsetPtr rowset;
    ASSERT_EQ(m_db->OpenRowset(kPoint, nullptr, &rowset), kOk);
    // The callback keeps no pointer to the record, so the rowset may use the same object for the
    // next row. The change and the deletion made here must not show on that row.
    const Status status = rowset->ForEachRecord([](hlvCOdbRecord& point) {
        EXPECT_FALSE(point.IsModified() || point.IsDeleted());
        point.SetField(2, Variant(1));
        return point.Delete();
    });
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(NamesOf(All(kPoint)), Names{});
}

TEST_F(Record, BindingUnderAStoredOwnerSetsTheKey) {
    const auto route = Stored(kRoute, u"r");
    const auto point = StoredPoint(route, u"p");
    // The point already has this route's key, so binding it again changes nothing. The reference
    // may be given by name in any case.
    EXPECT_EQ(route->BindRecord(point, hlvstring_t(u"points")), kOk);
    EXPECT_FALSE(point->IsModified());
    EXPECT_EQ(NameOf(Bound(route, kRoutePoints)), "p");
    EXPECT_EQ(Bound(route, kRoutePoints, kBoundOwner), nullptr);
    // Both calls must return the same object, so the owner is remembered after it was first looked
    // up.
    EXPECT_EQ(Bound(point, kRoutePoints), Bound(point, kRoutePoints));

    // The owner that was remembered must not outlast the key.
    point->SetFieldByName(u"Route", Variant(Stored(kRoute, u"other")->GetOID()));
    EXPECT_EQ(NameOf(Bound(point, kRoutePoints)), "other");

    const auto unwritten = New(kPoint, u"n");
    EXPECT_EQ(route->BindRecord(unwritten, kRoutePoints), kOk);
    for (hlvCOdbRecord* child : {point.Get(), unwritten.Get()}) {
        EXPECT_EQ(child->Unbind(kRoutePoints), kOk);
        EXPECT_EQ(FieldOf(child, u"Route"), "empty");
        EXPECT_EQ(Bound(child, kRoutePoints), nullptr);
    }
}

TEST_F(Record, RefusesReferencesThatDoNotFit) {
    const auto route = Stored(kRoute, u"r");
    hlvCOdbRowsetPtr rowset;
    EXPECT_EQ(route->BindRecord(nullptr, kRoutePoints), kErrInvalidArgument);
    EXPECT_EQ(route->BindRecord(RootOf(route), kRoutePoints), kErrSystemTableBind);
    EXPECT_EQ(route->BindRecord(New(kWaypoint, u"w"), kRoutePoints), kErrNoRelationship);
    // Only the child holds the key, so the owner's side cannot unbind. In the same way kNextPoint
    // joins points to points and means nothing to a route.
    EXPECT_EQ(route->Unbind(kRoutePoints), kErrForeignReference);
    EXPECT_EQ(route->EnumBoundRecords(kNextPoint, nullptr, &rowset), kErrForeignReference);
    EXPECT_EQ(route->EnumBoundRecords(999, nullptr, &rowset), kErrUnknownReference);
    EXPECT_EQ(New(kRoute, u"n")->EnumBoundRecords(kRoutePoints, nullptr, &rowset), kErrNotStored);
}

TEST_F(Record, KeysOfSeveralFieldsBindByValue) {
    m_layout.name = u"With places";
    m_layout.tables.push_back(
        {1010,
         u"Note",
         {{u"Name", kPropTypeString}, {u"Lat", kPropTypeDouble}, {u"Lon", kPropTypeDouble}},
         {{1, u"IX_Place", {2, 3}}}});
    m_layout.references.push_back({110, kPoint, 1010, 1, 0, u"Notes", u"Place", kByPlace});
    m_layout.references.push_back({111, kRoute, 1010, 1});
    Reopen();

    // Shares Lat 45 with the point below but not its Lon. It is stored first, so a search that
    // compared only the first key field would find it instead of p.
    Stored(kPoint, u"elsewhere", {{u"Lat", Variant(45.0)}, {u"Lon", Variant(6.0)}});
    const auto point = Stored(kPoint, u"p", {{u"Lat", Variant(45.0)}, {u"Lon", Variant(7.0)}});
    const auto note = New(1010, u"n", {{u"Lat", Variant(45.0)}, {u"Lon", Variant(8.0)}});
    // Binding copies the owner's Lat and Lon into the note, so its Lon turns from 8 to 7.
    EXPECT_EQ(point->BindRecord(note, 110), kOk);
    EXPECT_EQ(note->Write(), kOk);
    EXPECT_EQ(NameOf(Bound(note, 110)), "p");
    EXPECT_EQ(NameOf(Bound(point, 110)), "n");

    // Two records with empty places do not count as bound to each other.
    Stored(1010, u"unbound");
    EXPECT_EQ(Bound(Stored(kPoint, u"nowhere"), 110), nullptr);
    // Reference 111 names no index of the owner, and the owner's OID alone cannot fill a key of
    // two fields.
    EXPECT_EQ(Stored(kRoute, u"r")->BindRecord(note, 111), kErrMultiFieldKey);
}

}  // namespace
}  // namespace kest::orbisdb
