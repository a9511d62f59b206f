/*
 * Ties a table of the layout to the storage database of the same name, and reads and writes its
 * records through cursors. Bind comes first: it finds, creates or verifies the database and
 * registers the table. Later calls take a cursor from the cache of the database, or open another
 * when the cached one is in use. WriteRecord checks a record and hands it to StoreValues; for
 * tables with a root field it updates the root entry before that and the letterhop entries after
 * it.
 */
#include "objectdb/storage/edb_table.h"

#include <string>
#include <utility>
#include <vector>

#include "objectdb/context/context.h"
#include "objectdb/layout/table_layout.h"
#include "objectdb/records/memory_rowsets.h"
#include "objectdb/storage/edb_rowset.h"
#include "objectdb/storage/root_entry.h"
#include "objectdb/storage/storage_error.h"
#include "objectdb/storage/table_converter.h"
#include "objectdb/storage/table_schema.h"
#include "objectdb/storage/table_tracker.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {

using namespace storebridge;

namespace {

class hlvCEdbExtractor : public hlvCOdbExtractor {
public:
    explicit hlvCEdbExtractor(CeHandle handle) : m_handle(handle) {}
    ~hlvCEdbExtractor() override { hlvCEdbExtractor::Close(); }

    Status Fetch(uint8_t* buffer, int32_t size, int32_t* rows) override {
        switch (UdaExtractorFetch(m_handle, buffer, size, rows)) {
        case UDA_EXTRACT_RESULT::More:
            return kOk;
        case UDA_EXTRACT_RESULT::BufferTooSmall:
            return kErrBufferTooSmall;
        case UDA_EXTRACT_RESULT::End:
            return kNoMoreRows;
        case UDA_EXTRACT_RESULT::Failed:
            return kErrExtractorFailed;
        }
        // Reached only if the storage returns a value outside the four cases above.
        return kErrCatastrophic;
    }

    Status Close() override {
        if (m_handle == kInvalidCeHandle) return kOk;
        // The handle is given up before the close is tried, so a second Close, or the destructor
        // after it, does nothing.
        return Checked(UdaCloseExtractor(std::exchange(m_handle, kInvalidCeHandle)));
    }

private:
    CeHandle m_handle;
};

/// The storage gives a 16-byte field that a new record leaves unset a fresh value.
bool IsLeftToStorage(const hlvCOdbRecord& record, uint16_t ordinal) {
    const Variant& value = *record.GetField(ordinal);
    // A 16-byte value that the caller has set is not left out: a new record keeps the one it was
    // given.
    return value.Type() == kPropTypeBin16 && (value.IsEmpty() || !record.IsFieldChanged(ordinal));
}

/// A 16-byte field identifies its record and is never updated.
bool NeedsUpdate(const hlvCOdbRecord& record, uint16_t ordinal) {
    return record.IsFieldChanged(ordinal) && record.GetField(ordinal)->Type() != kPropTypeBin16;
}

/// A table of a Storebridge volume, as its conversion sees it.
class EdbTableToConvert final : public TableToConvert {
public:
    explicit EdbTableToConvert(hlvCEdbTable& table) : m_table(table) {}

    const hlvCDbTableLayout& Layout() const override { return *m_table.GetTableLayout(); }
    hlvCOdbDatabase& Database() const override { return m_table.Storage(); }
    const CEGUID* Volume() const override { return m_table.Storage().GetVolumeGuid(); }
    bool IsOnHandheld() const override { return m_table.Storage().IsOnHandheld(); }
    Status FindStorage(const std::u16string& name) override {
        return m_table.Storage().FindDatabase(name, nullptr);
    }
    CEOID Storage() const override { return m_table.GetObjectId(); }
    Status OpenCursor(hlvCOdbHandle** cursor) override { return m_table.OpenCursor(0, cursor); }
    Status Adopt(CEOID storage) override {
        // The id has to be set first, because UpdateDatabaseInfo writes to the database that
        // m_objectId names.
        m_table.SetObjectId(storage);
        ORBISDB_RETURN_IF_FAILED(m_table.UpdateDatabaseInfo(false));
        m_table.Storage().RegisterTable(&m_table);
        return kOk;
    }

private:
    hlvCEdbTable& m_table;
};

}  // namespace

Status hlvCEdbTable::Bind(int32_t flags) {
    const std::u16string name(GetTableLayout()->GetName().view());
    const Status found = Storage().FindDatabase(name, &m_objectId);
    ORBISDB_RETURN_IF_FAILED(found);
    // kFalse passes the check above because it is not a failure; it means that no database has
    // this name. A newly created one comes from the layout itself and needs no Verify.
    if (found == kFalse) {
        ORBISDB_RETURN_IF_FAILED(Create());
    } else if (!(flags & kTrustSchema)) {
        ORBISDB_RETURN_IF_FAILED(Verify());
    }
    Storage().RegisterTable(this);
    return kOk;
}

Status hlvCEdbTable::Create() {
    CEDBASEINFOEX info;
    ORBISDB_RETURN_IF_FAILED(BuildDatabaseInfo(*GetTableLayout(), true, info));
    const std::vector<CEPROPSPEC> specs = BuildPropertySpecs(*GetTableLayout());
    m_objectId = UdaCreateDatabase(Storage().GetVolumeGuid(), &info, specs.size(), specs.data());
    // An id of 0 means that nothing was created.
    return Checked(m_objectId != 0);
}

Status hlvCEdbTable::Verify() {
    StoredSchema stored;
    hlvCOdbHandlePtr cursor;
    ORBISDB_RETURN_IF_FAILED(OpenCursor(0, &cursor));
    ORBISDB_RETURN_IF_FAILED(stored.Read(cursor->Get()));
    // This cursor was opened past the cache, so nothing else keeps it. It is let go before the
    // database it stands on is converted or altered.
    cursor.Release();

    // Fields are compared first, since a difference there calls for a full conversion. If only the
    // indexes differ, writing the database info with the sort orders of the layout is enough.
    if (!stored.HasFieldsOf(*GetTableLayout())) {
        EdbTableToConvert table(*this);
        return ConvertTable(table, stored);
    }
    return stored.HasIndexesOf(*GetTableLayout()) ? kOk : UpdateDatabaseInfo(false);
}

Status hlvCEdbTable::UpdateDatabaseInfo(bool withoutSortOrders) {
    CEDBASEINFOEX info;
    ORBISDB_RETURN_IF_FAILED(BuildDatabaseInfo(*GetTableLayout(), !withoutSortOrders, info));
    return Checked(UdaSetDatabaseInfo(Storage().GetVolumeGuid(), m_objectId, &info));
}

Status hlvCEdbTable::OpenCursor(int32_t sortId, hlvCOdbHandle** cursor) {
    if (!Storage().IsMounted()) return kErrInternal;
    SORTORDERSPECEX order;
    // Sort id 0 means no particular order. Any other id must belong to an index of the layout, or
    // the call fails.
    if (sortId != 0) {
        const hlvCDbIndexLayout* index = GetTableLayout()->FindIndex(sortId);
        if (!index) return kErrInternal;
        ORBISDB_RETURN_IF_FAILED(BuildSortOrder(*index, order));
    }

    // An id of 0 makes the storage open the database by its name.
    CEOID byName = 0;
    const CeHandle handle =
        UdaOpenDatabase(Storage().GetSessionHandle(), Storage().GetVolumeGuid(), &byName,
                        GetTableLayout()->GetName(), sortId != 0 ? &order : nullptr, 0, nullptr);
    if (handle == kInvalidCeHandle) return StatusFromLastError();
    MakeObject<hlvCOdbHandle>(handle).CopyTo(cursor);
    return kOk;
}

Status hlvCEdbTable::GetCursor(int32_t sortId, hlvCOdbHandle** cursor) {
    hlvCEdbCursorCache& cache = Storage().GetCursorCache();
    hlvCOdbHandle* cached = cache.Find(GetTableID(), sortId);
    // The cache is asked for a table and a sort id together, so cursors in different orders do not
    // compete.
    if (cached && cached->IsFree()) {
        HandOut(cached, cursor);
        return kOk;
    }
    ORBISDB_RETURN_IF_FAILED(OpenCursor(sortId, cursor));
    // A busy cached cursor keeps its place, and the new one stays outside the cache. If two
    // rowsets scan a table in the same order, the first holds the cached cursor and the second one
    // of its own.
    if (!cached) cache.Add(GetTableID(), sortId, *cursor);
    return kOk;
}

CeHandle hlvCEdbTable::GetHandle() {
    hlvCOdbHandlePtr cursor;
    // The caller gets no status: 0 stands for a failure as well as for a cursor that is not the
    // cached one.
    if (Failed(GetCursor(0, &cursor))) return 0;
    // Any other cursor would be closed by the time the caller used it.
    return cursor == Storage().GetCursorCache().Find(GetTableID(), 0) ? cursor->Get() : 0;
}

Status hlvCEdbTable::GetProviderCaps(const hlvCOdbHandle& cursor, uint32_t* caps) {
    // The storage is asked once for each table object; later calls get the remembered answer,
    // whichever cursor they pass. A failed query is not remembered, so the next call asks again.
    if (!m_providerCaps) {
        if (!UdaGetProviderCaps(cursor.Get(), caps)) return StatusFromLastError();
        m_providerCaps = *caps;
    }
    *caps = *m_providerCaps;
    return kOk;
}

Status hlvCEdbTable::OpenRowset(hlvCOdbRestriction* restriction, hlvCOdbRowset** rowset) {
    const auto scan = MakeObject<hlvCEdbRowset>(this, restriction);
    ORBISDB_RETURN_IF_FAILED(scan->Open());
    // Without a sort predicate the caller reads straight from the cursor.
    if (!restriction || !restriction->GetSortPred()) {
        scan.CopyTo(rowset);
        return kOk;
    }

    // Sorting needs all the records at once, so the scan is loaded into memory and the caller gets
    // that rowset. The scan, and its claim on the cursor, end when this method returns.
    const auto sorted = MakeObject<hlvCOdbInMemRowset>();
    ORBISDB_RETURN_IF_FAILED(sorted->Load(scan));
    ORBISDB_RETURN_IF_FAILED(sorted->Sort(restriction->GetSortPred()));
    sorted.CopyTo(rowset);
    return kOk;
}

Status hlvCEdbTable::CreateExtractor(hlvExtractorFormat format, const int32_t* propIds,
                                     int32_t count, hlvCOdbExtractor** extractor) {
    // Checked before the cast below, so that only these two formats reach the storage.
    if (format != kExtractCountOnly && format != kExtractPackedRows) return kErrInvalidArgument;
    const CeHandle handle =
        UdaCreateExtractor(Storage().GetSessionHandle(), Storage().GetVolumeGuid(), m_objectId,
                           propIds, count, static_cast<UDA_EXTRACT_FORMAT>(format));
    // Both values count as failure here, while the extractor's Close treats only kInvalidCeHandle
    // as closed.
    if (handle == 0 || handle == kInvalidCeHandle) return StatusFromLastError();
    MakeObject<hlvCEdbExtractor>(handle).CopyTo(extractor);
    return kOk;
}

Status hlvCEdbTable::WriteRecord(hlvCOdbRecord* record) {
    const bool hasAllFields = record->GetFieldCount() == GetTableLayout()->GetFieldCount();
    if (!Storage().IsMounted() || !hasAllFields) return kErrInternal;
    // The tracker may have noted the table as empty. That is forgotten before the write, so the
    // note cannot outlive a new record.
    Storage().GetTableTracker()->ForgetTable(GetTableID());
    // A root field id of 0 means that the table has no root entries, so the record is stored
    // alone.
    if (GetTableLayout()->GetRootFieldId() == 0) return StoreValues(*record, false);

    // The words come last: a record that is refused must not be found by them.
    RootEntry root(*record);
    // The root entry is updated before the record is stored, because IsNew then decides whether
    // StoreValues sends the root field as well.
    ORBISDB_RETURN_IF_FAILED(root.Update(Storage().GetTransactionTime()));
    ORBISDB_RETURN_IF_FAILED(StoreValues(*record, root.IsNew()));
    return root.UpdateLetterhopEntries();
}

Status hlvCEdbTable::StoreValues(hlvCOdbRecord& record, bool withRootField) {
    const bool isNew = record.GetOID() == 0;
    bool readBack = false;
    std::vector<CEPROPVAL> values;
    values.reserve(record.GetFieldCount());
    // Ordinals start at 1, so the last one equals the field count.
    for (int32_t ordinal = 1; ordinal <= record.GetFieldCount(); ++ordinal) {
        // A new record sends its fields except unset 16-byte ones, an existing one just its
        // changed fields, and the root field follows withRootField alone. A new record of four
        // fields whose first is an unset 16-byte field and whose second is the root field sends 2,
        // 3 and 4 if withRootField is true, and is then read back. An existing one with only field
        // 3 changed sends that field.
        if (isNew && IsLeftToStorage(record, ordinal)) {
            readBack = true;
        } else if (ordinal == GetTableLayout()->GetRootFieldId()
                       ? withRootField
                       : isNew || NeedsUpdate(record, ordinal)) {
            CEPROPVAL& value = values.emplace_back(*record.GetField(ordinal));
            // A field without a value is sent as a deletion of the property, so that an old value
            // does not stay in the storage.
            if (!value.HasValue()) value.flags = kPropDelete;
        }
    }
    // An existing record without changes ends here, before a cursor is claimed.
    if (values.empty()) return kOk;

    hlvCOdbHandlePtr cursor;
    ORBISDB_RETURN_IF_FAILED(GetCursor(0, &cursor));
    // An object id of 0 asks for a new record. The id that comes back is kept in the record, so
    // that the next write updates it instead of adding another.
    const CEOID oid =
        UdaWriteRecordProps(cursor->Get(), record.GetOID(), values.size(), values.data());
    if (oid == 0) return StatusFromLastError();
    record.SetOID(static_cast<int32_t>(oid));
    if (!readBack) return kOk;

    // The storage has filled in the 16-byte fields left out above, so the record is fetched again
    // to bring those values into the caller's copy.
    hlvCOdbRecordPtr stored;
    ORBISDB_RETURN_IF_FAILED(
        record.Context()->GetObjectListEntry(record.GetOID(), GetTableID(), &stored));
    return record.FieldsFromRecord(stored, false);
}

Status hlvCEdbTable::DeleteRecord(hlvCOdbRecord* record) {
    // A record that was never stored has nothing to delete, which counts as success.
    if (record->GetOID() == 0) return kOk;
    hlvCOdbHandlePtr cursor;
    ORBISDB_RETURN_IF_FAILED(GetCursor(0, &cursor));
    if (!UdaDeleteRecord(cursor->Get(), record->GetOID())) return StatusFromLastError();
    // The letterhop entries go only after the record itself is deleted; if the deletion fails, the
    // record can still be found by its words.
    return GetTableLayout()->GetRootFieldId() != 0 ? RootEntry(*record).RemoveLetterhopEntries()
                                                   : kOk;
}

}  // namespace kest::orbisdb
