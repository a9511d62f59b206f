#pragma once

// Orbisdb: typed records with references and queries, on top of Storebridge. This header has the
// library's entry points and brings in everything that a client needs.
//
// Failures are statuses (base/status.h), never exceptions; one that a client's own sink or filter
// throws passes through and rolls back what the library had begun. Ownership is described at
// hlvCOdbObject. A context and everything it hands out is used by one thread at a time.

#include "objectdb/context/context.h"
#include "objectdb/context/local_transaction.h"
#include "objectdb/layout/table_info.h"
#include "objectdb/query/filter_chain.h"
#include "objectdb/query/geo_filters.h"
#include "objectdb/query/in_query.h"
#include "objectdb/query/oql_query.h"
#include "objectdb/records/record.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

extern "C" {

/// Opens a database, creating or converting its tables as the layout demands. `context` is written
/// only on success.
Status RUZOpen(const hlvCOdbInit* init, hlvCOdbContext** context);

/// kOk when a chain of references joins the stored `record` with any record of the table
/// `collectionType`, kFalse when none does. For `avoidSharedTables` see hlvCOdbInQuery.
/// One thread at a time.
Status RUZIsObjectInCollection(hlvCOdbRecord* record, int32_t collectionType,
                               bool avoidSharedTables);

/// False, with an empty message, for a status that has none.
bool RUZErrorMessageFromStatus(Status status, hlvstring_t& message);

/// Discards the text: the library keeps no log.
[[gnu::format(printf, 1, 2)]] void RUZWriteDebugString(const char* format, ...);

}  // extern "C"
}  // namespace kest::orbisdb
