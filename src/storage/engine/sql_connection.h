#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kest::localstore {

/// One execution of a cached statement. Bound bytes must outlive it; the bytes of a column are
/// valid until the next step. Failures are thrown as storage::Failure.
class SqlQuery {
public:
    explicit SqlQuery(sqlite3_stmt* statement) : m_statement(statement) {}
    SqlQuery(SqlQuery&& other) noexcept;
    ~SqlQuery();

    void Bind(int64_t value);
    void Bind(std::span<const uint8_t> value);

    /// Moves to the next row; false when there is none.
    bool Step();
    int64_t Integer(int column) const;
    std::span<const uint8_t> Blob(int column) const;

private:
    sqlite3_stmt* m_statement;
    int m_boundCount = 0;
};

/// A connection to an existing file that no other process opens. SQL text is always a literal,
/// whose address keys the cache of prepared statements; everything else is bound.
class SqlConnection {
public:
    explicit SqlConnection(const std::filesystem::path& file);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    template <typename... Values>
    SqlQuery Query(const char* sql, const Values&... values) {
        SqlQuery query(Prepare(sql));
        (query.Bind(values), ...);
        return query;
    }

    template <typename... Values>
    void Run(const char* sql, const Values&... values) {
        Query(sql, values...).Step();
    }

    /// Runs statements without caching them, as pragmas need: many act when they are prepared.
    void RunScript(const char* sql);

    /// Whether a commit waits for the disk. Either way it survives the death of the process.
    void SetDurable(bool durable);

    bool InTransaction() const;
    void Rollback() noexcept;

private:
    sqlite3_stmt* Prepare(const char* sql);

    sqlite3* m_database = nullptr;
    bool m_durable = true;
    std::unordered_map<const char*, sqlite3_stmt*> m_statements;
};

}  // namespace kest::localstore
