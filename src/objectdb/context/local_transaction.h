#pragma once

#include "objectdb/base/forward.h"

namespace kest::orbisdb {

/// A transaction for the length of a scope. When one is open already it joins that, and then
/// starts and ends nothing. What it began and did not end is rolled back.
class hlvCOdbLocalTrans {
public:
    /// A failure of `startNow` shows only in a later Start.
    explicit hlvCOdbLocalTrans(hlvCOdbDatabase* database, bool startNow = false);
    explicit hlvCOdbLocalTrans(hlvCOdbContext* context, bool startNow = false);
    hlvCOdbLocalTrans(const hlvCOdbLocalTrans&) = delete;
    hlvCOdbLocalTrans& operator=(const hlvCOdbLocalTrans&) = delete;
    ~hlvCOdbLocalTrans();

    /// Both answer kErrInvalidArgument without a database.
    Status Start();
    Status End(bool commit);

private:
    hlvCOdbDatabasePtr m_database;
    bool m_started = false;
};

}  // namespace kest::orbisdb
