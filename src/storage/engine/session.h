#pragma once

#include "platform/base/last_error.h"
#include "storage/common/failure.h"
#include "storage/engine/sql_connection.h"

namespace kest::localstore {

class Volume;

/// One user of a volume, with a connection of its own. A transaction takes the volume's one write
/// lock at its first write; a write outside a transaction commits by itself, without a sync.
class Session {
public:
    /// The volume outlives the session.
    explicit Session(Volume& volume);
    /// Rolls an open transaction back.
    ~Session();

    Volume& GetVolume() const { return m_volume; }
    SqlConnection& Sql() { return m_sql; }

    bool InTransaction() const { return m_inTransaction; }
    void Begin();
    /// After a failure the transaction is undone and waits for Rollback().
    void Commit();
    void Rollback();

    /// Runs statements that must take effect together. Their failure undoes the whole transaction,
    /// so whatever may be refused is checked beforehand.
    template <class Statements>
    void Write(Statements statements) {
        TakeWriteLock();
        OrUndo(statements);
        if (!m_inTransaction) CommitWrites();
    }

private:
    template <class Statements>
    void OrUndo(Statements statements) {
        if (storage::Succeeds(statements)) return;
        const uint32_t error = GetLastError();
        UndoWrites();
        if (m_inTransaction) m_transactionError = error;
        storage::Fail(error);
    }

    void TakeWriteLock();
    void CommitWrites();
    void UndoWrites();

    Volume& m_volume;
    SqlConnection m_sql;
    bool m_inTransaction = false;
    uint32_t m_transactionError = kErrorSuccess;
};

}  // namespace kest::localstore
