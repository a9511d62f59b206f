/*
 * Holds on to the table's database, which in turn keeps the borrowed layout alive, and takes the
 * id from that layout.
 */
#include "objectdb/storage/table.h"

#include "objectdb/layout/table_layout.h"
#include "objectdb/storage/database.h"

namespace kest::orbisdb {

hlvCOdbTable::hlvCOdbTable(hlvCOdbDatabase* database, hlvCDbTableLayout* layout)
    : m_database(database), m_layout(layout) {}

hlvCOdbTable::~hlvCOdbTable() = default;

int32_t hlvCOdbTable::GetTableID() const { return m_layout->GetID(); }

}  // namespace kest::orbisdb
