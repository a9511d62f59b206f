#pragma once

#include <sqlite3.h>

#include <functional>
#include <string_view>
#include <vector>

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

/// The median times of ours and of the reference, whose samples take turns, so that a change in
/// the load of the machine falls on both.
struct Medians {
    double ours = 0;
    double reference = 0;
};

/// Each sample is Write() of a fresh store.
template <class Ours, class Reference>
Medians WriteSeconds() {
    std::vector<double> ours, reference;
    for (int run = 0; run < kDefaultRuns; ++run) {
        Ours oursStore;
        ours.push_back(Seconds([&] { oursStore.Write(); }));
        Reference referenceStore;
        reference.push_back(Seconds([&] { referenceStore.Write(); }));
    }
    return {MedianOf(ours), MedianOf(reference)};
}

/// Each sample is Seek() on a store that has been written once.
template <class Ours, class Reference>
Medians SeekSeconds() {
    Ours oursStore;
    Reference referenceStore;
    oursStore.Write();
    referenceStore.Write();
    std::vector<double> ours, reference;
    for (int run = 0; run < kDefaultRuns; ++run) {
        ours.push_back(Seconds([&] { oursStore.Seek(); }));
        reference.push_back(Seconds([&] { referenceStore.Seek(); }));
    }
    return {MedianOf(ours), MedianOf(reference)};
}

}  // namespace kest::bench
