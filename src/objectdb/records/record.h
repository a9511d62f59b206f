#pragma once

#include <atomic>
#include <set>

#include "objectdb/base/wide_string.h"
#include "objectdb/records/field_array.h"
#include "objectdb/records/record_links.h"
#include "objectdb/values/variant_list.h"

namespace kest::orbisdb {

// The sides of a reference. As flags, 0 means both; a self reference then gives the owner.
constexpr uint32_t kBoundChildren = 0x1;
constexpr uint32_t kBoundOwner = 0x2;

/// Where FindRef found a name.
enum hlvbrf : int32_t { kRefOwnedByTable = 1, kRefIntoTable = 2 };

/// One row of a table in memory: *new* until a write gives it an object id, then *stored*.
///
/// A child is *bound* under an owner through a reference. Under a stored owner that only sets the
/// child's key. Under a new owner the two are linked in memory, and writing any record of such a
/// tree writes all of it and drops the links. Linked records hold each other: a tree that is never
/// written must be discarded, by Discard or by its usage counts.
class hlvCOdbRecord : public hlvCOdbObject {
public:
    /// The number of live records in the process.
    static std::atomic<int32_t> s_cRecords;

    /// Without a table or fields; see Deserialize and hlvCOdbContext::CreateObject.
    hlvCOdbRecord();
    ~hlvCOdbRecord() override;
    static hlvCOdbRecord* Create() { return new hlvCOdbRecord; }

    /// Makes this a new record of `table`, with the layout's default values.
    bool BindToTable(hlvCOdbTable* table);
    /// Makes this an unmodified record of `table`, taking over `values`.
    bool BindToTableEx(hlvCOdbTable* table, hlvCFieldArray& values);

    int32_t GetObjectType() const override { return m_lObjectType; }
    int32_t GetOID() const { return m_lOID; }
    void SetOID(int32_t oid) { m_lOID = oid; }
    /// The object id of the record's Root entry, which its last field holds; 0 for none.
    int32_t GetGCEOID() const;
    bool SetGCEOID(int32_t oid);
    bool GetContext(hlvCOdbContext** context) const;
    bool GetTableLayout(hlvCDbTableLayout** layout) const;
    /// The same two, borrowed; null without a table.
    hlvCOdbContext* Context() const { return m_pContext; }
    hlvCDbTableLayout* Layout() const;

    bool IsModified() const { return m_bModified; }
    bool IsDeleted() const { return m_bDeleted; }
    /// Whether a key conflict decided the latest write: the record was skipped, or took the place
    /// of the one it met.
    bool IsWriteSettled() const { return m_bWriteSettled; }
    void MarkDeleted() { m_bDeleted = true; }
    /// Whether the record has, or had, links in memory.
    bool HasDependencies() const { return !m_links.IsEmpty(); }

    // Fields. Ordinals count from 1, names ignore case, and a lookup that fails gives null or 0.

    int32_t GetFieldCount() const { return m_fields.GetFieldCount(); }
    uint16_t GetFieldOrdinal(const char16_t* name) const;
    /// Valid until the field is set again.
    const Variant* GetField(uint16_t ordinal) const { return m_fields.GetField(ordinal); }
    const Variant* GetFieldByName(const char16_t* name) const;
    /// A field that holds an object id or another long; 0 when it is missing or empty.
    int32_t GetLongField(uint16_t ordinal) const;
    const CEPROPVAL* GetDataPtr() const { return m_fields.Values().data(); }
    /// Converts the value to the field's kind. Marks the record modified even when that fails.
    bool SetField(uint16_t ordinal, const Variant& value);
    bool SetFieldByName(const char16_t* name, const Variant& value);
    bool IsFieldChanged(uint16_t ordinal) const { return m_fields.IsFieldChanged(ordinal); }
    int64_t GetFieldChangeMask() const { return m_fields.GetFieldChangeMask(); }
    void DestroyFieldArray() { m_fields.Destroy(); }

    /// Copies every field but the Root entry's id. Without `keepModified`, a record that was not
    /// modified stays so.
    Status FieldsFromRecord(const hlvCOdbRecord* source, bool keepModified);
    /// A new record with the same values.
    bool Clone(hlvCOdbRecord** clone) const;

    /// The stream form: object type, object id, fields.
    bool Serialize(hlvCSeqStream& stream) const;
    /// Makes this a new, modified record of `context` (null: its own); the id that it had goes to
    /// `oid`, which may be null. False, and no change, unless the fields fit the table.
    bool Deserialize(hlvCOdbContext* context, hlvCSeqStream& stream, int32_t* oid);

    /// The values of the fields that refer to other records, by ascending ordinal, as longs.
    bool GetFkOids(hlvCDbVariantList** oids) const;
    bool SetFkOids(hlvCDbVariantList* oids);
    /// Replaces those that the sync log knows as remote ids by their local ones.
    Status RebindFK();

    // Bound records

    /// Binds `child` under this record; the child needs a write afterwards.
    virtual Status BindRecord(hlvCOdbRecord* child, int32_t referenceId);
    Status BindRecord(hlvCOdbRecord* child, const hlvstring_t& referenceName);
    /// Like BindRecord, but does nothing while this record is new.
    Status BindRecordNoInMem(hlvCOdbRecord* child, int32_t referenceId);
    /// Frees this record from its owner and empties its key; it needs a write afterwards.
    Status Unbind(int32_t referenceId);
    /// Undoes the link in memory between this record and `child`.
    void UnbindChild(int32_t referenceId, hlvCOdbRecord* child);

    /// Looks among both names of the table's own references, then among the second names of those
    /// that lead into it.
    Status FindRef(const char16_t* name, int32_t* referenceId, hlvbrf* where) const;
    /// The records at the other end that pass `query`, which may be null. A new record has only
    /// its children in memory; asking it for more than those may give kErrNotStored.
    Status EnumBoundRecords(int32_t referenceId, hlvCOdbQuery* query, hlvCOdbRowset** rowset,
                            uint32_t sides = 0);
    Status EnumBoundRecords(const hlvstring_t& referenceName, hlvCOdbQuery* query,
                            hlvCOdbRowset** rowset);
    /// kOk with a record, or kNoMoreRows with null. It also finds an owner that is not stored yet,
    /// makes the Root entry of a new record in memory, and remembers a stored record's owner.
    Status GetFirstBoundRecord(int32_t referenceId, hlvCOdbRecord** record, uint32_t sides = 0);
    Status GetFirstBoundRecord(const hlvstring_t& referenceName, hlvCOdbRecord** record);

    /// The stored Root entry; kErrNotAnObject when there is none.
    Status GetGCE(hlvCOdbRecord** entry);
    /// The Root entry that is linked in memory. The second creates it when it is missing.
    bool GetVirtualRoot(hlvCOdbRecord** entry) const;
    Status CreateVirtualRoot(hlvCOdbRecord** entry);

    // Writing and deleting

    /// Writes what has changed. A tree is written in one transaction, owners first.
    virtual Status Write() { return WriteP(); }
    Status WriteP();
    /// Writes this record alone.
    virtual Status InternalWriteP();
    /// The same for a Root entry, on behalf of the object that it stands for.
    Status WriteAsRootEntry();
    /// Deletes a stored record and treats its children as the references demand, all or nothing.
    /// A new record only loses its links.
    virtual Status Delete();
    /// Drops the links of the whole tree. No value changes.
    virtual void Discard();
    /// Drops this record's links without telling the other ends.
    virtual void InternalDiscard();

    /// Counts the client's holders of the record. When no record of a tree is in use any more,
    /// the tree is discarded. Both return the new count.
    int32_t IncrementUsage();
    int32_t DecrementUsage();
    int32_t GetUsageCount() const { return m_cUsage; }

protected:
    /// `side` receives the side that the rowset covers.
    virtual Status _EnumBoundRecords(int32_t referenceId, hlvCOdbQuery* query,
                                     hlvCOdbRowset** rowset, uint32_t sides, uint32_t& side);

private:
    friend class hlvCOdbRecordForestMgr;
    friend class hlvCOdbRecordWriteStack;
    friend class RecordDeleter;
    friend class RecordLinks;

    void SetModified(bool modified);
    bool GetFkOrdinals(std::set<uint16_t>& ordinals) const;

    Status WriteKeyInto(hlvCOdbRecord& child, const hlvCDbRefLayout& reference);
    Status EnumCachedBoundRecords(int32_t referenceId, hlvCOdbRecordFilter* filter,
                                  hlvCOdbRowset** rowset);
    Status EnumStoredBoundRecords(const hlvCDbRefLayout& reference, uint32_t side,
                                  hlvCOdbQuery* query, hlvCOdbRowset** rowset);
    hlvCOdbRecord* RememberOwner(int32_t referenceId, hlvCOdbRecord& stored);
    Status NewObject(int32_t referenceId, hlvCOdbRecord** owner);

    Status WriteToTable();
    Status CheckRecordLimit();
    Status ResolveKeyConflict();
    Status TakeRivalsPlace();
    Status FindRivalRecord(hlvCOdbRecord** rival);
    void DeleteNewRecord();

    // The context comes first so that it goes last: everything else may still need its storage.
    hlvCOdbContextPtr m_pContext;
    hlvCOdbTablePtr m_pTable;
    int32_t m_lObjectType = 0;
    int32_t m_lOID = 0;
    hlvCFieldArray m_fields;
    RecordLinks m_links;
    std::atomic<int32_t> m_cUsage = 0;
    hlvCOdbRecordForestMgrPtr m_pForestMgr;
    int32_t m_lForestID = 0;
    bool m_bModified = false;
    bool m_bDeleted = false;
    /// A key conflict was settled, which was the record's last write.
    bool m_bWriteSettled = false;
    bool m_bRootWriting = false;
    bool m_bOnWriteStack = false;
};

}  // namespace kest::orbisdb
