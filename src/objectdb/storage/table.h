#pragma once

#include "objectdb/base/forward.h"
#include "platform/base/ce_types.h"

namespace kest::orbisdb {

enum hlvExtractorFormat : int32_t { kExtractCountOnly = 0, kExtractPackedRows = 1 };

/// Reads some columns of a whole table, many rows a call, in Storebridge's row format.
class hlvCOdbExtractor : public hlvCOdbObject {
public:
    /// kOk when more may follow, kNoMoreRows when these `rows` are the last, kErrBufferTooSmall
    /// when not even one fits.
    virtual Status Fetch(uint8_t* buffer, int32_t size, int32_t* rows) = 0;
    virtual Status Close() = 0;
};

/// One open table of a database.
class hlvCOdbTable : public hlvCOdbObject {
public:
    hlvCOdbTable(hlvCOdbDatabase* database, hlvCDbTableLayout* layout);
    ~hlvCOdbTable() override;

    /// All records for a null restriction.
    virtual Status OpenRowset(hlvCOdbRestriction* restriction, hlvCOdbRowset** rowset) = 0;
    /// Stores a new record or the changed fields of a stored one, and keeps its Root entry and its
    /// words up to date. Rolls nothing back.
    virtual Status WriteRecord(hlvCOdbRecord* record) = 0;
    /// Removes the record and its words. Its Root entry stays, to tell the next synchronisation.
    virtual Status DeleteRecord(hlvCOdbRecord* record) = 0;
    /// Writes the layout's name, type and indexes into the storage.
    virtual Status UpdateDatabaseInfo(bool withoutSortOrders) = 0;
    virtual Status CreateExtractor(hlvExtractorFormat format, const int32_t* propIds, int32_t count,
                                   hlvCOdbExtractor** extractor) = 0;
    /// The cached cursor in the table's own order; 0 when that is in use or cannot be opened.
    virtual CeHandle GetHandle() = 0;

    int32_t GetTableID() const;
    hlvCDbTableLayout* GetTableLayout() const { return m_layout; }
    hlvCOdbDatabase* GetDatabase() const { return m_database; }

private:
    hlvCOdbDatabasePtr m_database;
    /// Lives as long as the database, which holds the whole layout.
    hlvCDbTableLayout* m_layout;
};

}  // namespace kest::orbisdb
