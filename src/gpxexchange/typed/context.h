#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "gpxexchange/typed/collection.h"
#include "gpxexchange/typed/event_handler.h"
#include "gpxexchange/typed/extractor.h"
#include "gpxexchange/typed/query.h"

namespace kest::tracklane {

/// Where a database is and how to open it; see hlvCOdbInit.
struct OpenParameters {
    hlvstring_t volumePath;
    hlvstring_t layoutPath;
    int32_t bufferPoolKb = 0;
    int32_t contextFlags = 0;
    hlvstring_t password;
    bool remote = false;
    hlvstring_t connectArgument;
    hlvstring_t linkName;
};

/// A handle on an open database, or an empty one, whose operations answer kErrInternal or false.
/// Copies share the database. It closes when the last handle, object and collection have gone.
class hlvCRuzContext {
public:
    // Bits of SuppressDummies.
    static constexpr int32_t kDummyGeoPoints = 0x1;
    static constexpr int32_t kDummyRoots = 0x2;

    explicit hlvCRuzContext(hlvCOdbContext* context = nullptr) : m_context(context) {}

    /// Throws unless the database is open afterwards. Both paths may lie below `baseFolder`.
    void Open(const OpenParameters& parameters, const hlvstring_t& baseFolder = {});
    void Attach(hlvCOdbContext* context) { m_context = context; }
    /// Empties this handle.
    void Release();
    /// Closes the database for every holder; see hlvCOdbContext::Close.
    Status Close() const;
    Status Clone(hlvCRuzContext& clone) const;

    /// Borrowed.
    hlvCOdbContext* Get() const { return m_context; }
    bool IsOpened() const { return m_context && m_context->IsOpened(); }
    bool IsRemote() const { return m_context && m_context->IsRemote(); }
    bool IsInTransaction() const { return m_context && m_context->IsInTransaction(); }

    Status BeginTrans() const { return Forward(&hlvCOdbContext::BeginTrans); }
    Status Commit() const { return Forward(&hlvCOdbContext::Commit); }
    Status Abort() const { return Forward(&hlvCOdbContext::Abort); }
    Status Flush() const { return Forward(&hlvCOdbContext::Flush); }

    void AddHandler(const hlvBCRuzEventHandler& handler) const {
        RegisterNotificationSink(handler.GetSink());
    }
    void RemoveHandler(const hlvBCRuzEventHandler& handler) const {
        RevokeNotificationSink(handler.GetSink());
    }
    void RegisterNotificationSink(hlvCOdbNotificationSink* sink) const;
    void RevokeNotificationSink(hlvCOdbNotificationSink* sink) const;

    /// A new object, which is not stored until it is written.
    template <class T>
    T Create() const {
        hlvCOdbRecordPtr record;
        Check(Forward(&hlvCOdbContext::CreateObject, T::kTypeId, &record));
        return T(record.Get());
    }

    /// The stored object with that id.
    template <class T>
    T Load(int32_t oid) const {
        hlvCOdbRecordPtr record;
        Check(Forward(&hlvCOdbContext::GetObjectListEntry, oid, T::kTypeId, &record));
        Require(!record || record->GetObjectType() == T::kTypeId, kErrInvalidArgument);
        return T(record.Get());
    }

    template <class T>
    hlvCRuzCollectionRW<T> OpenCollection(const hlvBCRuzQuery* query = nullptr) const {
        return hlvCRuzCollectionRW<T>(
            hlvBCRuzCollectionRW::OverTable(m_context, T::kTypeId, query));
    }

    /// The objects that a seek of the named index finds. Keys may be empty values.
    template <class T>
    hlvCRuzCollectionRW<T> FindByIndex(const char16_t* indexName, hlvSeekType seekType,
                                       std::initializer_list<Variant> keys) const {
        const hlvCRuzQuery query = IndexQuery(indexName, seekType, keys);
        return OpenCollection<T>(&query);
    }

    /// The roots of the objects of those types that have a searchable text beginning with `text`.
    hlvCRuzCollectionRO<hlvCRuzRoot> Search(const hlvstring_t& text,
                                            const hlvCRuzObjectTypes& types) const;
    Status CreateTableExtractor(int32_t table, const hlvCRuzColumnList& columns,
                                hlvCRuzExtractor& extractor) const;

    /// Deletes the records of a table that nothing refers to.
    Status SuppressDummyObjects(int32_t table, int32_t flags, const hlvSuppressExcl* exclusions,
                                int32_t count) const {
        return Forward(&hlvCOdbContext::SuppressDummyObjects, table, flags, exclusions, count);
    }
    Status SuppressDummies(int32_t kinds) const;

    Status GetDBID(hlvDBID* id, int32_t kind) const {
        return std::min(Forward(&hlvCOdbContext::GetDBID, id, kind), kOk);
    }

    // The sync log and the system variables. What is not there gives false or nothing.

    Status AddSyncLogEntry(int32_t localOid, int32_t remoteOid) const {
        return Forward(&hlvCOdbContext::AddSyncLogEntry, localOid, remoteOid);
    }
    bool DeleteSyncLogEntry(int32_t localOid) const {
        return Check(Forward(&hlvCOdbContext::DeleteSyncLogEntry, localOid)) == kOk;
    }
    std::optional<int32_t> GetLocalOID(int32_t remoteOid) const {
        return LookUpOid(&hlvCOdbContext::GetLocalOID, remoteOid);
    }
    std::optional<int32_t> GetRemoteOID(int32_t localOid) const {
        return LookUpOid(&hlvCOdbContext::GetRemoteOID, localOid);
    }
    std::optional<hlvstring_t> GetSystemVariable(const char16_t* name) const;
    Status SetSystemVariable(const char16_t* name, const char16_t* value) const {
        return Forward(&hlvCOdbContext::SetSystemVariable, name, value);
    }

private:
    template <class Operation, class... Arguments>
    Status Forward(Operation operation, Arguments... arguments) const {
        return m_context ? (m_context.Get()->*operation)(arguments...) : kErrInternal;
    }

    static hlvCRuzQuery IndexQuery(const char16_t* indexName, hlvSeekType seekType,
                                   std::initializer_list<Variant> keys);
    std::optional<int32_t> LookUpOid(Status (hlvCOdbContext::*lookUp)(int32_t, int32_t*),
                                     int32_t oid) const;

    hlvCOdbContextPtr m_context;
};

}  // namespace kest::tracklane
