#include "objectdb/context/local_transaction.h"

#include "objectdb/context/context.h"

namespace kest::orbisdb {

hlvCOdbLocalTrans::hlvCOdbLocalTrans(hlvCOdbDatabase* database, bool startNow)
    : m_database(database) {
    if (startNow) Start();
}

hlvCOdbLocalTrans::hlvCOdbLocalTrans(hlvCOdbContext* context, bool startNow)
    : hlvCOdbLocalTrans(context ? context->Database() : nullptr, startNow) {}

hlvCOdbLocalTrans::~hlvCOdbLocalTrans() { End(false); }

Status hlvCOdbLocalTrans::Start() {
    if (!m_database) return kErrInvalidArgument;
    if (m_started || m_database->IsInTransaction()) return kOk;
    const Status status = m_database->BeginTrans();
    m_started = status == kOk;
    return status;
}

Status hlvCOdbLocalTrans::End(bool commit) {
    if (!m_database) return kErrInvalidArgument;
    if (!m_started) return kOk;
    const Status status = commit ? m_database->Commit() : m_database->Abort();
    m_started = status != kOk;
    return status;
}

}  // namespace kest::orbisdb
