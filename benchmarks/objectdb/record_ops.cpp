// One Orbisdb record written and found again, against bare SQLite with the same columns and index.

#include "harness/bare_sqlite.h"
#include "support/objectdb/test_database.h"

namespace {

using namespace kest;
using namespace kest::orbisdb;

// NumberAt() yields each number once only while this shares no factor with the prime 7919. A
// multiple of 7919 would repeat some numbers and leave out others, and Seek() would then fail on
// the missing ones. With 20,000, index 3 gives 23,757 % 20,000 = 3757.
constexpr int32_t kRecords = 20'000;
constexpr double kLimit = 2;
constexpr char16_t kName[] = u"A waypoint's name";

enum : int32_t { kPlace = 1001, kByNumber = 1 };
// These follow the order of the fields in PlaceLayout(), counted from 1, so a change there must be
// made here too.
enum : uint16_t { kNumber = 1, kHeight, kNameField };

/// Every number below kRecords once, in a scattered order.
int32_t NumberAt(int32_t i) { return static_cast<int32_t>(int64_t{i} * 7919 % kRecords); }

test::LayoutFile PlaceLayout() {
    return {u"Places",
            {{kPlace,
              u"Place",
              {{u"Number"}, {u"Height", kPropTypeDouble}, {u"Name", kPropTypeString}},
              {{kByNumber, u"IX_Number", {kNumber}}},
              kTableWithoutRoot}}};
}

// WriteSeconds() and SeekSeconds() need a default constructor, Write() and Seek(). Opening the
// database in the constructor keeps it out of the timings.
class Ours {
public:
    Ours() { bench::Require(m_database.Open(PlaceLayout()) == kOk, "opening the database"); }

    void Write() {
        hlvCOdbContext& context = *m_database.Context();
        // One transaction spans all records, as in BareSqlite::Write(), so both sides pay for a
        // single commit.
        bench::Require(context.BeginTrans() == kOk, "beginning");
        for (int32_t i = 0; i < kRecords; ++i) {
            hlvCOdbRecordPtr place;
            const bool written = context.CreateObject(kPlace, &place) == kOk &&
                                 place->SetField(kNumber, Variant(NumberAt(i))) &&
                                 place->SetField(kHeight, Variant(double(i))) &&
                                 place->SetField(kNameField, Variant(kName)) &&
                                 place->Write() == kOk;
            bench::Require(written, "writing a record");
        }
        bench::Require(context.Commit() == kOk, "committing");
    }

    void Seek() {
        const hlvCDbVariantListPtr key = hlvCDbVariantList::Create();
        // This value only makes the slot that the loop overwrites. The query works on this same
        // list, so it is built once and finds another number each time, much as a prepared
        // statement is bound anew.
        key->Add(Variant(0));
        const auto query = MakeObject<hlvCOdbQuery>();
        query->SetQueryPivot(MakeObject<hlvCOdbQueryPivot>(kByNumber, kKeysEqual, key));
        for (int32_t number = 0; number < kRecords; ++number) {
            key->Values()[0] = Variant(number);
            hlvCOdbRowsetPtr rowset;
            hlvCOdbRecordPtr place;
            const bool found = m_database->OpenRowset(kPlace, query, &rowset) == kOk &&
                               rowset->GetFirstRecord(&place) == kOk &&
                               place->GetLongField(kNumber) == number;
            bench::Require(found, "finding a record by its number");
            // Reads the name as the reference does, so that both sides fetch more than the key.
            bench::Keep(place->GetField(kNameField));
        }
    }

private:
    test::TestDatabase m_database;
};

/// The reference: bare SQLite with the same columns and index.
class Bare {
public:
    void Write() { m_store.Write(kRecords, NumberAt, kName); }
    void Seek() { m_store.Seek(kRecords); }

private:
    bench::BareSqlite m_store;
};

}  // namespace

int main() {
    const bench::Medians writes = bench::WriteSeconds<Ours, Bare>();
    const bench::Medians seeks = bench::SeekSeconds<Ours, Bare>();
    const bool writesOk = bench::Report("record-write", writes.ours, writes.reference, kLimit);
    // Report() stands before writesOk so that the seek row is printed even when the writes missed
    // their limit.
    return bench::Report("record-seek", seeks.ours, seeks.reference, kLimit) && writesOk ? 0 : 1;
}
