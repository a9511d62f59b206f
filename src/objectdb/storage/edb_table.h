#pragma once

#include <cstdint>
#include <optional>

#include "objectdb/storage/edb_database.h"

namespace kest::orbisdb {

/// A table in a Storebridge volume.
class hlvCEdbTable : public hlvCOdbTable {
public:
    hlvCEdbTable(hlvCEdbDatabase* database, hlvCDbTableLayout* layout, CEOID objectId = 0)
        : hlvCOdbTable(database, layout), m_objectId(objectId) {}

    /// Finds or creates the storage database, brings it up to date unless `flags` has
    /// kTrustSchema, and registers the table with its database.
    Status Bind(int32_t flags);

    Status OpenRowset(hlvCOdbRestriction* restriction, hlvCOdbRowset** rowset) override;
    Status WriteRecord(hlvCOdbRecord* record) override;
    Status DeleteRecord(hlvCOdbRecord* record) override;
    Status UpdateDatabaseInfo(bool withoutSortOrders) override;
    Status CreateExtractor(hlvExtractorFormat format, const int32_t* propIds, int32_t count,
                           hlvCOdbExtractor** extractor) override;
    CeHandle GetHandle() override;

    hlvCEdbDatabase& Storage() const { return *static_cast<hlvCEdbDatabase*>(GetDatabase()); }
    CEOID GetObjectId() const { return m_objectId; }
    void SetObjectId(CEOID objectId) { m_objectId = objectId; }

    /// A cursor in the order of the index `sortId` (0: the table's own): the cached one if no
    /// rowset has claimed it, otherwise a new one.
    Status GetCursor(int32_t sortId, hlvCOdbHandle** cursor);
    /// Always a new one, which is not cached.
    Status OpenCursor(int32_t sortId, hlvCOdbHandle** cursor);
    Status GetProviderCaps(const hlvCOdbHandle& cursor, uint32_t* caps);

private:
    Status Create();
    Status Verify();
    Status StoreValues(hlvCOdbRecord& record, bool withRootField);

    CEOID m_objectId;
    std::optional<uint32_t> m_providerCaps;
};

}  // namespace kest::orbisdb
