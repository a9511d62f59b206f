/*
 * Rebuilds a table whose stored schema no longer matches its layout. ConvertTable turns away
 * tables that cannot be replaced; for the others TableConverter creates a table under a temporary
 * name, copies each record into it with its values converted, deletes the old table and lets the
 * new one take its place. Copied records get new ids, so CopyRecord notes old and new in
 * m_newOids, and RepairChildren then uses that map to correct the child records that refer to
 * them. All steps after the creation run in one transaction.
 */
#include "objectdb/storage/table_converter.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "objectdb/context/local_transaction.h"
#include "objectdb/layout/table_layout.h"
#include "objectdb/records/record.h"
#include "objectdb/storage/database.h"
#include "objectdb/storage/record_block.h"
#include "objectdb/storage/rowset.h"
#include "objectdb/storage/scans.h"
#include "objectdb/storage/storage_error.h"
#include "objectdb/storage/table_schema.h"
#include "platform/base/text_encoding.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {
namespace {

using namespace storebridge;

// Good for a single Run, since the temporary table's id and the map of new ids belong to one copy.
class TableConverter {
public:
    TableConverter(TableToConvert& table, const StoredSchema& stored)
        : m_table(table), m_layout(table.Layout()), m_stored(stored) {}

    Status Run() {
        ORBISDB_RETURN_IF_FAILED(CreateTemporaryTable());
        const Status status = ReplaceInTransaction();
        // The temporary table was created before the transaction began, so it is deleted
        // explicitly. By now the transaction object inside ReplaceInTransaction is gone.
        if (Failed(status)) UdaDeleteDatabase(m_table.Volume(), m_temporary);
        return status;
    }

private:
    Status CreateTemporaryTable() {
        CEDBASEINFOEX info;
        ORBISDB_RETURN_IF_FAILED(BuildDatabaseInfo(m_layout, true, info));
        std::u16string name = std::u16string(m_layout.GetName().view()) + u"__TEMP";
        Status taken = kOk;
        // kOk means that the name is taken. The number is added to the last name tried, so a table
        // T tries T__TEMP, T__TEMP1, T__TEMP12 and so on. The loop also ends on a failure, which
        // is returned below.
        for (int attempt = 1; (taken = m_table.FindStorage(name)) == kOk; ++attempt) {
            name += Utf8ToUtf16(std::to_string(attempt));
        }
        ORBISDB_RETURN_IF_FAILED(taken);
        if (name.size() >= kMaxDatabaseName) return kErrConversionFailed;

        SetFieldText(info.name, name);
        const std::vector<CEPROPSPEC> specs = BuildPropertySpecs(m_layout);
        m_temporary = UdaCreateDatabase(m_table.Volume(), &info, specs.size(), specs.data());
        return Checked(m_temporary != 0);
    }

    // The order matters: the old table may go only when all its records are copied, and children
    // are repaired only after the new table has been adopted. Any failure returns before
    // End(true).
    Status ReplaceInTransaction() {
        hlvCOdbLocalTrans transaction(&m_table.Database());
        ORBISDB_RETURN_IF_FAILED(transaction.Start());
        ORBISDB_RETURN_IF_FAILED(CopyRecords());
        if (!UdaDeleteDatabase(m_table.Volume(), m_table.Storage())) return StatusFromLastError();
        // The repair opens other tables, and may come back to this one.
        ORBISDB_RETURN_IF_FAILED(m_table.Adopt(m_temporary));
        for (const hlvCDbRefLayout* reference : m_layout.EnumReferences()) {
            // A reference without a parent key holds the parent's record id, which the copy has
            // changed. One that names a parent key refers to field values instead and needs no
            // repair.
            if (!reference->GetParentKey()) ORBISDB_RETURN_IF_FAILED(RepairChildren(*reference));
        }
        return transaction.End(true);
    }

    Status CopyRecords() {
        const hlvCOdbHandle target(UdaOpenDatabase(m_table.Database().GetSessionHandle(),
                                                   m_table.Volume(), &m_temporary, nullptr, nullptr,
                                                   0, nullptr));
        if (target.Get() == kInvalidCeHandle) return StatusFromLastError();
        hlvCOdbHandlePtr source;
        ORBISDB_RETURN_IF_FAILED(m_table.OpenCursor(&source));

        const auto scan = CreateScan(source, nullptr);
        Status status = scan->MoveFirst();
        for (; status == kOk; status = scan->MoveNext()) {
            ORBISDB_RETURN_IF_FAILED(CopyRecord(source->Get(), target.Get()));
        }
        return Failed(status) ? status : kOk;
    }

    Status CopyRecord(CeHandle source, CeHandle target) {
        RecordBlock old;
        const Status read = old.Read(source, {});
        // The scan has just placed the cursor on a record, so finding none to read is an error
        // here and not the end of the table.
        if (read != kOk) return Failed(read) ? read : kErrConversionFailed;
        std::vector<Variant> values;
        ORBISDB_RETURN_IF_FAILED(ConvertValues(old.Values(), values));

        // An unset 16-byte field is left out, for the storage to fill.
        std::erase_if(values,
                      [](const Variant& v) { return v.IsEmpty() && v.Type() == kPropTypeBin16; });
        // Id 0 asks for a new record; the storage chooses its id and returns it.
        const CEOID oid = UdaWriteRecordProps(target, 0, values.size(), values.data());
        if (oid == 0) return StatusFromLastError();
        m_newOids.emplace(old.GetOID(), static_cast<int32_t>(oid));
        return kOk;
    }

    // Works in three passes: a starting value for each field of the layout, then the stored values
    // over these, and last the conversion to the layout's types. `values` must come in empty,
    // because its positions are matched with those of the fields.
    Status ConvertValues(std::span<const CEPROPVAL> old, std::vector<Variant>& values) const {
        const auto& fields = m_layout.EnumFields();
        for (const hlvCDbFieldLayout* field : fields) {
            // A field that the old table had keeps its value even when that is empty.
            const bool isNew = std::ranges::none_of(
                m_stored.propertyNames,
                [&](const auto& property) { return property.second == field->GetName().view(); });
            values.push_back(isNew ? field->GetDefaultValue() : Variant());
        }

        for (CEPROPVAL value : old) {
            // Old and new fields are matched by name, as a property's id may differ between the
            // two schemas. A stored property without a known name stops the conversion, so its
            // data is not dropped silently.
            const auto name = m_stored.propertyNames.find(value.propId);
            if (name == m_stored.propertyNames.end()) return kErrCatastrophic;
            // This has to follow the lookup, which needs the id as stored. Losing the field number
            // does no harm, since the value is placed by name.
            if (value.Type() == kPropTypeBlob) value.propId = kPropTypeStream;
            // A stored field that the layout no longer has matches nothing and is left behind. A
            // property without a value leaves the starting value in place.
            for (size_t i = 0; i < fields.size() && value.HasValue(); ++i) {
                if (fields[i]->GetName().view() == name->second) values[i] = Variant(value);
            }
        }

        for (size_t i = 0; i < fields.size(); ++i) {
            // One value that does not fit its new type fails the whole conversion.
            if (!values[i].FitToField(fields[i]->GetPropId())) return kErrConversionFailed;
        }
        return kOk;
    }

    // Goes through all rows of the child table and replaces old parent ids. If record 17 was
    // copied as record 4, a child that holds 17 is rewritten with 4.
    Status RepairChildren(const hlvCDbRefLayout& reference) {
        hlvCOdbTablePtr children;
        hlvCOdbRowsetPtr rowset;
        ORBISDB_RETURN_IF_FAILED(
            m_table.Database().OpenTable(reference.GetChildTable()->GetID(), 0, &children));
        ORBISDB_RETURN_IF_FAILED(children->OpenRowset(nullptr, &rowset));

        const uint16_t keyField = reference.GetChildKey()->GetFieldAt(0);
        return rowset->ForEachRecord([&](hlvCOdbRecord& child) {
            if (!child.GetField(keyField)) return kErrCatastrophic;
            const auto moved = m_newOids.find(child.GetLongField(keyField));
            // The key names no copied record, so the child stays as it is.
            if (moved == m_newOids.end()) return kOk;
            return child.SetField(keyField, Variant(moved->second)) ? child.WriteP()
                                                                    : kErrCatastrophic;
        });
    }

    TableToConvert& m_table;
    const hlvCDbTableLayout& m_layout;
    const StoredSchema& m_stored;
    CEOID m_temporary = 0;
    // Old record id to new one, complete once CopyRecords has succeeded.
    std::unordered_map<int32_t, int32_t> m_newOids;
};

}  // namespace

Status ConvertTable(TableToConvert& table, const StoredSchema& stored) {
    // The link to the handheld has no call to delete or rename a database, and a plug-in can
    // rename none either; a copy made under the temporary name would also live in the local engine
    // rather than in the plug-in. Either way the copy could never take the table's place, so the
    // table is refused before anything is copied.
    const bool hasProvider = table.Layout().GetProviderLibrary().length() > 0;
    if (hasProvider || table.IsOnHandheld()) return kErrConversionFailed;
    return TableConverter(table, stored).Run();
}

}  // namespace kest::orbisdb
