#pragma once

#include <sqlite3.h>

#include <functional>
#include <string_view>

#include "harness/benchmark.h"
#include "support/temp_folder.h"

namespace kest::bench {

/// The reference for a store of records: bare SQLite in WAL mode with the cache that our volumes
/// use, a table of a key, a number and a name with an index on the key, and statements prepared
/// once. Every failure ends the program.
class BareSqlite {
public:
    BareSqlite();
    ~BareSqlite();
    BareSqlite(const BareSqlite&) = delete;
    BareSqlite& operator=(const BareSqlite&) = delete;

    /// In one transaction, `count` rows with the keys that `keyAt` gives, each with its number
    /// and `name`.
    void Write(int count, const std::function<int(int)>& keyAt, std::u16string_view name);
    /// Reads the row of every key below `count`, each of which must exist.
    void Seek(int count);

private:
    void Run(const char* sql);

    test::TempFolder m_folder;
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_select = nullptr;
};

/// The median time that a fresh `Store` takes for Write().
template <class Store>
double WriteSeconds() {
    return Median([] {
        Store store;
        return Seconds([&] { store.Write(); });
    });
}

/// The median time of Seek() on a store that has been written once.
template <class Store>
double SeekSeconds() {
    Store store;
    store.Write();
    return MedianSeconds([&] { store.Seek(); });
}

}  // namespace kest::bench
