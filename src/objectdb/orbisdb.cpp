/*
 * Implements the library's plain entry points on top of contexts and queries. The collection test
 * fetches a query kept for the same question, fills it with the collection's current records and
 * asks it about one record.
 */
#include "objectdb/orbisdb.h"

#include <map>
#include <string>
#include <tuple>

namespace kest::orbisdb {
namespace {

/// One query for each question that has been asked, so that its chains of references are looked
/// for only once in the life of the process.
hlvCOdbObjectPtr<hlvCOdbInQuery> CollectionQuery(const hlvCOdbRecord& record,
                                                 int32_t collectionType, bool avoidSharedTables) {
    using Key = std::tuple<std::u16string, int32_t, int32_t, bool>;
    static hlvCSpinLock lock;
    static std::map<Key, hlvCOdbObjectPtr<hlvCOdbInQuery>> queries;

    // A kept query holds on to its reference chains, so whatever decides them has to be in the
    // key: the layout's version text, both types and the option. Entries stay until the process
    // ends.
    const Key key(record.Layout()->GetLayout()->GetVersionText().view(), record.GetObjectType(),
                  collectionType, avoidSharedTables);
    const hlvCAutoLock guard(&lock);
    auto& query = queries[key];
    // The lookup adds a null entry for a new key, which is filled here.
    if (!query) query = hlvCOdbInQuery::Create(avoidSharedTables);
    return query;
}

}  // namespace

Status RUZOpen(const hlvCOdbInit* init, hlvCOdbContext** context) {
    if (!init || !context) return kErrInvalidArgument;
    const auto opened = MakeObject<hlvCOdbContext>();
    const Status status = opened->Open(*init);
    if (status == kOk) opened.CopyTo(context);
    return status;
}

Status RUZIsObjectInCollection(hlvCOdbRecord* record, int32_t collectionType,
                               bool avoidSharedTables) {
    if (!record) return kErrInvalidArgument;
    hlvCOdbContext* context = record->Context();
    if (!context) return kErrInternal;

    const auto query = CollectionQuery(*record, collectionType, avoidSharedTables);
    hlvCOdbRowsetPtr collection;
    ORBISDB_RETURN_IF_FAILED(context->OpenRowset(collectionType, nullptr, &collection));
    // The collection goes in before InitializeFilter, which takes the collection's type from it
    // for the path search. On a reused query that has its chains, only the ids are replaced.
    ORBISDB_RETURN_IF_FAILED(query->SetRowset(collection));
    collection.Release();
    ORBISDB_RETURN_IF_FAILED(query->InitializeFilter(context, record->GetObjectType()));
    const Status verdict = query->Filter(record);
    // Reject and end of scan both become kFalse, while failures reach the caller unchanged.
    return verdict == kOk || Failed(verdict) ? verdict : kFalse;
}

bool RUZErrorMessageFromStatus(Status status, hlvstring_t& message) {
    const char* text = StatusMessage(status);
    message = text ? text : "";
    return text != nullptr;
}

void RUZWriteDebugString(const char*, ...) {}

}  // namespace kest::orbisdb
