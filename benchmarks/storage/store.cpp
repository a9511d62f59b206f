// The local engine behind Storebridge against bare SQLite with the same index and settings.

#include <sqlite3.h>

#include "harness/benchmark.h"
#include "support/storage/test_volume.h"
#include "support/temp_folder.h"

namespace {

using namespace kest;
using namespace kest::storebridge;
using namespace kest::test;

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
        UdaBeginTransaction(m_volume.Session(), 1);
        for (int i = 0; i < kRecords; ++i)
            m_cursor.Add({LongValue(1, KeyAt(i)), DoubleValue(2, i), TextValue(3, kText)});
        bench::Require(UdaEndTransaction(m_volume.Session(), kCommit), "commit");
    }

    void Seek() {
        CEPROPVAL values[16];
        for (int key = 0; key < kRecords; ++key) {
            auto* buffer = reinterpret_cast<uint8_t*>(values);
            uint16_t count = 0;
            uint32_t size = sizeof values;
            m_cursor.Find(kSeekValueFirstEqual, {LongValue(1, key)});
            const CEOID read =
                UdaReadRecord(m_cursor.handle, 0, &count, nullptr, &buffer, &size, nullptr);
            bench::Require(read && values[0].value.i32 == key, "read by key");
        }
    }

private:
    TempFolder m_folder;
    TestVolume m_volume{m_folder / "ours.sdf"};
    TestCursor m_cursor;
};

class Bare {
public:
    Bare() {
        sqlite3_open((m_folder / "bare.db").c_str(), &m_database);
        Run("PRAGMA journal_mode = WAL; PRAGMA cache_size = -16384;"
            "CREATE TABLE t(key INTEGER, number REAL, name TEXT); CREATE INDEX by_key ON t(key)");
        sqlite3_prepare_v2(m_database, "INSERT INTO t VALUES(?, ?, ?)", -1, &m_insert, nullptr);
        sqlite3_prepare_v2(m_database, "SELECT * FROM t WHERE key = ?", -1, &m_select, nullptr);
    }
    ~Bare() {
        sqlite3_finalize(m_insert);
        sqlite3_finalize(m_select);
        sqlite3_close(m_database);
    }

    void Write() {
        Run("BEGIN");
        for (int i = 0; i < kRecords; ++i) {
            sqlite3_bind_int(m_insert, 1, KeyAt(i));
            sqlite3_bind_double(m_insert, 2, i);
            sqlite3_bind_blob(m_insert, 3, kText, sizeof kText, SQLITE_STATIC);
            sqlite3_step(m_insert);
            sqlite3_reset(m_insert);
        }
        Run("COMMIT");
    }

    void Seek() {
        for (int key = 0; key < kRecords; ++key) {
            sqlite3_bind_int(m_select, 1, key);
            bench::Require(sqlite3_step(m_select) == SQLITE_ROW, "select by key");
            bench::Keep(sqlite3_column_double(m_select, 1));
            bench::Keep(sqlite3_column_blob(m_select, 2));
            sqlite3_reset(m_select);
        }
    }

private:
    void Run(const char* sql) {
        bench::Require(sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    }

    TempFolder m_folder;
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_select = nullptr;
};

template <class Store>
double WriteSeconds() {
    return bench::Median([] {
        Store store;
        return bench::Seconds([&] { store.Write(); });
    });
}

template <class Store>
double SeekSeconds() {
    Store store;
    store.Write();
    return bench::MedianSeconds([&] { store.Seek(); });
}

}  // namespace

int main() {
    const bool writes =
        bench::Report("store-write", WriteSeconds<Ours>(), WriteSeconds<Bare>(), kLimit);
    const bool seeks =
        bench::Report("store-seek", SeekSeconds<Ours>(), SeekSeconds<Bare>(), kLimit);
    return writes && seeks ? 0 : 1;
}
