// The life of a context: opening, cloning and closing, transactions and notifications.

#include "objectdb/context/context.h"

#include <algorithm>

#include "objectdb/base/convert_helper.h"
#include "objectdb/context/layout_cache.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/records/forest_manager.h"
#include "objectdb/storage/edb_database.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {
namespace {

constexpr char16_t kLayoutVersionVariable[] = u"@@LayoutVersion";

}  // namespace

hlvCOdbContext::hlvCOdbContext() : m_forestMgr(MakeObject<hlvCOdbRecordForestMgr>()) {}

hlvCOdbContext::~hlvCOdbContext() = default;

Status hlvCOdbContext::Open(const hlvCOdbInit& init) {
    m_lCursorCacheLimit = init.m_lCursorCacheLimit;
    m_lFlags = init.m_lFlags;
    if (init.m_bRemote) ORBISDB_RETURN_IF_FAILED(Connect(init));
    ORBISDB_RETURN_IF_FAILED(AcquireLayout(init.PathOf(init.m_strLayout), m_cachedLayout));

    m_database = MakeObject<hlvCEdbDatabase>(this, m_cachedLayout.get());
    ORBISDB_RETURN_IF_FAILED(m_database->Mount(init, m_connection.get()));
    ORBISDB_RETURN_IF_FAILED(OpenAllTables());
    m_bOpened = true;
    return kOk;
}

Status hlvCOdbContext::Connect(const hlvCOdbInit& init) {
    hlvCConvertHelper texts;
    const auto narrow = [&](const hlvstring_t& text) { return text ? texts.ToAnsi(text) : ""; };
    storebridge::hlvCUdaContext* connection = nullptr;
    if (!storebridge::UdaConnect(narrow(init.m_strConnectArg), narrow(init.m_strLinkName),
                                 &connection)) {
        return kErrConnectionFailed;
    }
    m_connection.reset(connection, storebridge::UdaDisconnect);
    m_bRemote = true;
    return kOk;
}

// The tables are compared with the layout only when the database last saw another one.
Status hlvCOdbContext::OpenAllTables() {
    hlvstring_t storedVersion;
    ORBISDB_RETURN_IF_FAILED(m_database->OpenTable(kSysVarsTable, 0, nullptr));
    ORBISDB_RETURN_IF_FAILED(GetSystemVariable(kLayoutVersionVariable, storedVersion));
    const hlvstring_t version = m_cachedLayout->GetVersionText();
    const bool isCurrent = storedVersion == version;

    for (const hlvCDbTableLayout* table : m_cachedLayout->EnumTables()) {
        ORBISDB_RETURN_IF_FAILED(
            m_database->OpenTable(table->GetID(), isCurrent ? kTrustSchema : 0, nullptr));
    }
    return isCurrent ? kOk : SetSystemVariable(kLayoutVersionVariable, version);
}

void hlvCOdbContext::FinalRelease() { ReleaseStorage(); }

Status hlvCOdbContext::ReleaseStorage() {
    const Status closed = m_database ? m_database->Close() : kOk;
    m_database.Release();
    m_cachedLayout.reset();
    m_connection.reset();
    return closed;
}

Status hlvCOdbContext::Close() {
    const Status closed = ReleaseStorage();
    m_bOpened = false;
    return closed;
}

Status hlvCOdbContext::Clone(hlvCOdbContext** clone) {
    if (!m_database) return kErrInternal;
    const auto other = MakeObject<hlvCOdbContext>();
    ORBISDB_RETURN_IF_FAILED(m_database->Clone(other, &other->m_database));
    other->m_bOpened = m_bOpened;
    other->m_connection = m_connection;
    other->m_cachedLayout = m_cachedLayout;
    other.CopyTo(clone);
    return kOk;
}

Status hlvCOdbContext::Flush() {
    ForgetSyncLogPairs();
    return m_database ? m_database->Flush() : kOk;
}

Status hlvCOdbContext::BeginTrans() { return m_database ? m_database->BeginTrans() : kErrInternal; }

Status hlvCOdbContext::Commit() { return m_database ? m_database->Commit() : kErrInternal; }

Status hlvCOdbContext::Abort() { return m_database ? m_database->Abort() : kErrInternal; }

bool hlvCOdbContext::IsInTransaction() const { return m_database && m_database->IsInTransaction(); }

void hlvCOdbContext::RegisterNotificationSink(hlvCOdbNotificationSink* sink) {
    if (sink && std::count(m_sinks.begin(), m_sinks.end(), sink) == 0) m_sinks.emplace_back(sink);
}

void hlvCOdbContext::RevokeNotificationSink(hlvCOdbNotificationSink* sink) {
    std::erase(m_sinks, sink);
}

Status hlvCOdbContext::SendNotification(hlvCOdbEventArgs* args) {
    const auto sinks = m_sinks;  // A sink may register or revoke sinks.
    for (hlvCOdbNotificationSink* sink : sinks) {
        if (const Status answer = sink->OnNotification(args); answer != kOk) return answer;
    }
    return kOk;
}

bool hlvCOdbContext::GetErrorInfo(hlvCOdbErrorInfo** info) const {
    m_errorInfo.CopyTo(info);
    return m_errorInfo != nullptr;
}

}  // namespace kest::orbisdb
