/*
 * Builds two convenience lookups on the virtual OpenTable: the table is taken with kTrustSchema,
 * so an existing one is not compared with the layout, and a single record is the first one of a
 * rowset that is dropped on return.
 */
#include "objectdb/storage/database.h"

#include "objectdb/layout/db_layout.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

hlvCOdbDatabase::hlvCOdbDatabase(hlvCOdbContext* context, hlvCDbLayout* layout)
    : m_context(context), m_layout(layout) {}

hlvCOdbDatabase::~hlvCOdbDatabase() = default;

Status hlvCOdbDatabase::OpenRowset(int32_t tableId, hlvCOdbRestriction* restriction,
                                   hlvCOdbRowset** rowset) {
    hlvCOdbTablePtr table;
    ORBISDB_RETURN_IF_FAILED(OpenTable(tableId, kTrustSchema, &table));
    return table->OpenRowset(restriction, rowset);
}

Status hlvCOdbDatabase::FindRecord(int32_t tableId, hlvCOdbRestriction* restriction,
                                   hlvCOdbRecord** record) {
    hlvCOdbRowsetPtr rowset;
    ORBISDB_RETURN_IF_FAILED(OpenRowset(tableId, restriction, &rowset));
    return rowset->GetFirstRecord(record);
}

}  // namespace kest::orbisdb
