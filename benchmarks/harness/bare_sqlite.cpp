/*
 * Keeps one insert and one select statement for the life of the object and runs them over a
 * database file in a temporary folder. Write() and Seek() follow the same cycle for each row:
 * bind, step, reset. The reset has to come before the next bind, since SQLite refuses to bind a
 * statement that is still in progress.
 */
#include "harness/bare_sqlite.h"

namespace kest::bench {

BareSqlite::BareSqlite() {
    Require(sqlite3_open((m_folder / "bare.db").c_str(), &m_database) == SQLITE_OK, "open");
    // The table must exist before the statements below are prepared, as preparing looks up its
    // columns. A negative cache size counts KiB, so -16384 is 16 MiB.
    Run("PRAGMA journal_mode = WAL; PRAGMA cache_size = -16384;"
        "CREATE TABLE t(key INTEGER, number REAL, name TEXT); CREATE INDEX by_key ON t(key)");
    Require(sqlite3_prepare_v2(m_database, "INSERT INTO t VALUES(?, ?, ?)", -1, &m_insert,
                               nullptr) == SQLITE_OK,
            "insert");
    Require(sqlite3_prepare_v2(m_database, "SELECT * FROM t WHERE key = ?", -1, &m_select,
                               nullptr) == SQLITE_OK,
            "select");
}

BareSqlite::~BareSqlite() {
    // Statements go first: sqlite3_close() refuses to close a connection that still has some. The
    // members are destroyed after this body, so the file is closed before m_folder goes.
    sqlite3_finalize(m_insert);
    sqlite3_finalize(m_select);
    sqlite3_close(m_database);
}

void BareSqlite::Write(int count, const std::function<int(int)>& keyAt, std::u16string_view name) {
    Run("BEGIN");
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int(m_insert, 1, keyAt(i));
        sqlite3_bind_double(m_insert, 2, i);
        // UTF-16 units take two bytes each. SQLITE_STATIC makes SQLite keep the pointer without a
        // copy, so `name` must outlive the steps.
        sqlite3_bind_blob(m_insert, 3, name.data(), static_cast<int>(name.size() * 2),
                          SQLITE_STATIC);
        Require(sqlite3_step(m_insert) == SQLITE_DONE, "insert");
        sqlite3_reset(m_insert);
    }
    Run("COMMIT");
}

void BareSqlite::Seek(int count) {
    for (int key = 0; key < count; ++key) {
        sqlite3_bind_int(m_select, 1, key);
        Require(sqlite3_step(m_select) == SQLITE_ROW, "select by key");
        Keep(sqlite3_column_double(m_select, 1));
        // The blob's pointer is valid only until the reset.
        Keep(sqlite3_column_blob(m_select, 2));
        sqlite3_reset(m_select);
    }
}

void BareSqlite::Run(const char* sql) {
    Require(sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
}

}  // namespace kest::bench
