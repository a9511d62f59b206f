/*
 * Runs transactions on a SQLite connection of its own and shares the volume's single writer slot
 * with other sessions. Begin only sets a flag; the first Write takes the slot and starts the SQL
 * transaction, and CommitWrites or UndoWrites gives it back. After a failure, m_transactionError
 * refuses further writes and commits until Rollback.
 */
#include "storage/engine/session.h"

#include "storage/engine/volume.h"

namespace kest::localstore {

using storage::Require;

Session::Session(Volume& volume) : m_volume(volume), m_sql(volume.GetPath()) {
    // A negative value counts KiB, so this is 16 MiB per session.
    m_sql.RunScript("PRAGMA cache_size = -16384");
}

Session::~Session() {
    if (!m_inTransaction) return;
    // A destructor must not throw. SQLite rolls back what is still open when the connection
    // closes, so a rollback that fails here loses nothing more.
    try {
        Rollback();
    } catch (...) {
    }
}

void Session::Begin() {
    Require(!m_inTransaction, kErrorBusy);
    m_inTransaction = true;
}

void Session::Commit() {
    Require(m_inTransaction, kErrorInvalidFunction);
    Require(m_transactionError == kErrorSuccess, m_transactionError);
    // A transaction that never wrote holds no slot and has nothing to commit.
    if (m_volume.Writer() == this) CommitWrites();
    m_inTransaction = false;
}

void Session::Rollback() {
    Require(m_inTransaction, kErrorInvalidFunction);
    m_inTransaction = false;
    m_transactionError = kErrorSuccess;
    if (m_volume.Writer() == this) UndoWrites();
}

void Session::TakeWriteLock() {
    Require(m_transactionError == kErrorSuccess, m_transactionError);
    if (m_volume.Writer() == this) return;
    // A second writer is refused at once and does not wait.
    Require(!m_volume.Writer(), kErrorSharingViolation);
    m_sql.SetDurable(m_inTransaction);
    m_sql.Run("BEGIN IMMEDIATE");
    // Set only after BEGIN succeeds, so a failure leaves the slot free.
    m_volume.SetWriter(this);
}

void Session::CommitWrites() {
    OrUndo([&] {
        // Stored inside the transaction, so the counter and the rows commit together.
        m_volume.StoreIdCounter(m_sql);
        m_sql.Run("COMMIT");
    });
    m_volume.SetWriter(nullptr);
}

void Session::UndoWrites() {
    m_sql.Rollback();
    m_volume.SetWriter(nullptr);
    m_volume.OnRolledBack(*this);
}

}  // namespace kest::localstore
