// Ten times the children of one owner must not take much more than ten times as long. The smaller
// run takes some 200 ms, so that noise does not decide the ratio.

#include "harness/benchmark.h"
#include "support/objectdb/test_database.h"

namespace {

using namespace kest;
using namespace kest::orbisdb;

// kPoint follows on as 1002 and kNextPoint as 102.
enum : int32_t { kSegment = 1001, kPoint, kSegmentPoints = 101, kNextPoint };

// Fields count from 1, so index 1 covers Segment and index 2 covers Next. The last number of each
// relation matches one of these indexes.
test::LayoutFile TrackLayout() {
    return {u"Tracks",
            {{kSegment, u"Segment", {{u"Name", kPropTypeString}}},
             {kPoint,
              u"Point",
              {{u"Number"}, {u"Segment"}, {u"Next"}},
              {{1, u"IX_Segment", {2}}, {2, u"IX_Next", {3}}}}},
            {{kSegmentPoints, kSegment, kPoint, 1}, {kNextPoint, kPoint, kPoint, 2}}};
}

void WriteAndReadBack(hlvCOdbContext& context, int32_t count) {
    hlvCOdbRecordPtr segment;
    hlvCOdbRecordPtr previous;
    bench::Require(context.CreateObject(kSegment, &segment) == kOk, "creating the segment");
    for (int32_t i = 0; i < count; ++i) {
        hlvCOdbRecordPtr point;
        // The chain stops at the first failure. Every point is bound to the segment and, except
        // for the first, has the point before it bound to itself, so both relations grow with
        // `count`.
        const bool bound = context.CreateObject(kPoint, &point) == kOk &&
                           point->SetField(1, Variant(i)) &&
                           segment->BindRecord(point, kSegmentPoints) == kOk &&
                           (!previous || point->BindRecord(previous, kNextPoint) == kOk);
        bench::Require(bound, "binding a point");
        previous = point;
    }
    // The points get no Write() call of their own; the sum below checks that they can be read
    // back.
    bench::Require(segment->Write() == kOk, "writing the segment");

    hlvCOdbRowsetPtr points;
    bench::Require(segment->EnumBoundRecords(kSegmentPoints, nullptr, &points) == kOk,
                   "opening the points");
    int64_t sum = 0;
    points->ForEachRecord([&](hlvCOdbRecord& point) {
        sum += point.GetLongField(1);
        return kOk;
    });
    // The numbers run from 0 to count - 1. For 120,000 points they add up to 7,199,940,000, which
    // needs 64 bits.
    bench::Require(sum == int64_t{count} * (count - 1) / 2, "reading every point back");
}

double MedianSeconds(int32_t count) {
    return bench::Median([count] {
        // A new database for each sample keeps earlier records from slowing later ones, and
        // opening it stays outside the timed part.
        test::TestDatabase database;
        bench::Require(database.Open(TrackLayout()) == kOk, "opening the database");
        return bench::Seconds([&] { WriteAndReadBack(*database.Context(), count); });
    });
}

}  // namespace

int main() {
    // The larger run stands as ours and the smaller as the reference. Linear growth gives a ratio
    // near 10 and quadratic growth one near 100, so 15 leaves room for noise.
    return bench::Report("record-growth", MedianSeconds(120000), MedianSeconds(12000), 15) ? 0 : 1;
}
