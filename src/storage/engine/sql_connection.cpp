#include "storage/engine/sql_connection.h"

#include <sqlite3.h>

#include <utility>

#include "storage/common/failure.h"

namespace kest::localstore {
namespace {

/// SQLite's file system for files that one process alone uses.
constexpr const char* kOneProcess = "unix-excl";

uint32_t ErrorFromResult(int result) {
    switch (result & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kErrorSharingViolation;
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return kErrorNotEnoughMemory;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return kErrorAccessDenied;
    case SQLITE_FULL:
        return kErrorDiskFull;
    case SQLITE_IOERR:
        return kErrorIoDevice;
    default:
        // Our statements are fixed, so whatever else goes wrong lies in the file.
        return kErrorFileCorrupt;
    }
}

void Check(int result) {
    if (result != SQLITE_OK) storage::Fail(ErrorFromResult(result));
}

}  // namespace

SqlQuery::SqlQuery(SqlQuery&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_boundCount(other.m_boundCount) {}

SqlQuery::~SqlQuery() { sqlite3_reset(m_statement); }

void SqlQuery::Bind(int64_t value) {
    Check(sqlite3_bind_int64(m_statement, ++m_boundCount, value));
}

void SqlQuery::Bind(std::span<const uint8_t> value) {
    // A null pointer would bind NULL instead of an empty blob.
    const void* bytes = value.empty() ? static_cast<const void*>("") : value.data();
    Check(sqlite3_bind_blob64(m_statement, ++m_boundCount, bytes, value.size(), SQLITE_STATIC));
}

bool SqlQuery::Step() {
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) Check(result);
    return result == SQLITE_ROW;
}

int64_t SqlQuery::Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

std::span<const uint8_t> SqlQuery::Blob(int column) const {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(m_statement, column));
    return {bytes, static_cast<size_t>(sqlite3_column_bytes(m_statement, column))};
}

SqlConnection::SqlConnection(const std::filesystem::path& file) {
    // The volume's file lock keeps every other process out, so its connections may share locks
    // inside this one: a read then no longer takes and drops a lock of the operating system.
    const int result = sqlite3_open_v2(file.c_str(), &m_database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, kOneProcess);
    if (result != SQLITE_OK) {
        sqlite3_close(m_database);
        Check(result);
    }
    // A volume has neither, so any that a file brings along are not ours to run.
    sqlite3_db_config(m_database, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_database, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

SqlConnection::~SqlConnection() {
    for (const auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
    sqlite3_close(m_database);
}

void SqlConnection::RunScript(const char* sql) {
    Check(sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr));
}

void SqlConnection::SetDurable(bool durable) {
    if (durable == m_durable) return;
    RunScript(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    m_durable = durable;
}

bool SqlConnection::InTransaction() const { return sqlite3_get_autocommit(m_database) == 0; }

void SqlConnection::Rollback() noexcept {
    if (InTransaction()) sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
}

sqlite3_stmt* SqlConnection::Prepare(const char* sql) {
    sqlite3_stmt*& statement = m_statements[sql];
    if (!statement)
        Check(sqlite3_prepare_v3(m_database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement,
                                 nullptr));
    return statement;
}

}  // namespace kest::localstore
