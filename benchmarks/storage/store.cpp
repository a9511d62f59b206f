// The local engine behind Storebridge against bare SQLite with the same index and settings.

#include "harness/bare_sqlite.h"
#include "support/storage/test_volume.h"
#include "support/temp_folder.h"

namespace {

using namespace kest;
using namespace kest::storebridge;
using namespace kest::test;

// Puts the same records through two engines, one class each, and times writing and then seeking.
// The two classes share the Write and Seek signatures and draw keys from KeyAt, so both do equal
// work. Write has to come before Seek, which expects every key below kRecords to be present. The
// exit code is 0 only if both reports pass.
constexpr int kRecords = 100'000;
constexpr double kLimit = 5;
constexpr char16_t kText[] = u"A waypoint's name";
constexpr CEPROPID kKey = MakePropId(1, kPropTypeLong);

/// Every number below kRecords once, in a scattered order.
int KeyAt(int i) { return static_cast<int>(int64_t{i} * 7919 % kRecords); }

class Ours {
public:
    Ours() {
        m_volume.Create({u"T",
                         {kKey, MakePropId(2, kPropTypeDouble), MakePropId(3, kPropTypeString)},
                         {SortBy({kKey})}});
        m_cursor = m_volume.Open(u"T", SortBy({kKey}));
    }

    void Write() {
        // One transaction spans all the inserts, and its commit is part of Write.
        UdaBeginTransaction(m_volume.Session(), 1);
        for (int i = 0; i < kRecords; ++i)
            m_cursor.Add({LongValue(1, KeyAt(i)), DoubleValue(2, i), TextValue(3, kText)});
        bench::Require(UdaEndTransaction(m_volume.Session(), kCommit), "commit");
    }

    void Seek() {
        // More slots than the record's three values need, which leaves space for its text in the
        // same buffer.
        CEPROPVAL values[16];
        for (int key = 0; key < kRecords; ++key) {
            auto* buffer = reinterpret_cast<uint8_t*>(values);
            uint16_t count = 0;
            // Set anew on each pass, as are count and buffer, because the read gets their
            // addresses.
            uint32_t size = sizeof values;
            m_cursor.Find(kSeekValueFirstEqual, {LongValue(1, key)});
            const CEOID read =
                UdaReadRecord(m_cursor.handle, 0, &count, nullptr, &buffer, &size, nullptr);
            // Comparing the key also catches a seek that landed on another record.
            bench::Require(read && values[0].value.i32 == key, "read by key");
        }
    }

private:
    // Declared before the volume, whose path is inside it, and therefore destroyed after it.
    TempFolder m_folder;
    TestVolume m_volume{m_folder / "ours.sdf"};
    TestCursor m_cursor;
};

/// The reference: bare SQLite with the same columns and index.
class Bare {
public:
    void Write() { m_store.Write(kRecords, KeyAt, kText); }
    void Seek() { m_store.Seek(kRecords); }

private:
    bench::BareSqlite m_store;
};

}  // namespace

int main() {
    const bench::Medians writes = bench::WriteSeconds<Ours, Bare>();
    const bench::Medians seeks = bench::SeekSeconds<Ours, Bare>();
    // Kept in a variable so that a failed write report doesn't keep the seek report from running.
    const bool writesOk = bench::Report("store-write", writes.ours, writes.reference, kLimit);
    return bench::Report("store-seek", seeks.ours, seeks.reference, kLimit) && writesOk ? 0 : 1;
}
