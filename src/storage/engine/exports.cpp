// The entry points that Storebridge binds by name. Each has the contract of the function it serves.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/ce_codec.h"
#include "platform/base/text_encoding.h"
#include "storage/engine/engine.h"
#include "storage/storebridge/storebridge.h"

namespace kest::localstore {
namespace {

using namespace storage;

Engine& TheEngine() { return storage::ProcessWide<Engine>(); }
Volume& VolumeAt(const CEGUID* guid) { return TheEngine().GetVolume(Deref(guid)); }
Cursor& CursorAt(CeHandle handle) { return TheEngine().Get<Cursor>(handle); }
BlobStream& StreamAt(CeHandle handle) { return TheEngine().Get<BlobStream>(handle); }
const std::shared_ptr<Session>& SessionAt(CeHandle handle) {
    return TheEngine().Get<std::shared_ptr<Session>>(handle);
}

std::vector<CEPROPVAL> SelectValues(const Table& table, const Record& record, const CEPROPID* ids,
                                    size_t count) {
    // Without ids the result covers all columns of the table and `count` is ignored.
    std::vector<CEPROPVAL> values(ids ? count : table.properties.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const CEPROPID id = ids ? ids[i] : table.properties[i].id;
        // Find matches the field number alone, so the whole id is compared next. A missing value
        // or one of another type still gets its entry, flagged kPropNotFound, which keeps the
        // results parallel to the ids. The copies are shallow: texts and blobs stay in the
        // record's bytes.
        const CEPROPVAL* value = record.Find(id);
        values[i] =
            value && value->propId == id ? *value : CEPROPVAL{.propId = id, .flags = kPropNotFound};
    }
    return values;
}

/// False when the caller only asked for the size.
bool Deliver(std::span<const CEPROPVAL> values, uint32_t flags, uint8_t** buffer, uint32_t& size) {
    const auto needed = static_cast<uint32_t>(PackedPropsSize(values));
    // The needed size is reported on every path, also when the call then fails. If 40 bytes are
    // needed and the caller brought 16, `size` becomes 40 and `fits` is false.
    const bool fits = std::exchange(size, needed) >= needed;
    // A new block is allocated only if the caller allows it and has either no buffer or one that
    // is too small. Nothing here frees the block; it passes to the caller.
    if (buffer && !(*buffer && fits) && (flags & storebridge::kReadAllowRealloc)) {
        *buffer = static_cast<uint8_t*>(std::malloc(needed));
        Require(*buffer, kErrorNotEnoughMemory);
    } else if (!buffer || !*buffer) {
        return false;
    } else {
        // Reached with a buffer that may not be replaced, so one that is too small is an error and
        // not a size query.
        Require(fits, kErrorInsufficientBuffer);
    }
    PackProps(values, *buffer);
    return true;
}

CEOIDINFOEX DescribeObject(Volume& volume, CEOID oid) {
    Session& session = volume.CurrentSession();
    // Table ids are tried first. Any other id is looked up as a record in one table after the
    // other, so the cost grows with the number of tables.
    if (volume.Tables().contains(oid)) {
        return {.objectType = kObjectTypeDatabase,
                .database = TableStore(session, volume.GetTable(oid)).Describe()};
    }
    for (const auto& [id, table] : volume.Tables())
        if (TableStore(session, table).Load(oid)) return {.objectType = kObjectTypeRecord};
    storage::Fail(kErrorInvalidParameter);
}

}  // namespace

extern "C" {

bool SqlCeMountDBVol(CEGUID* volume, const char16_t* path, const CEVOLUMEOPTIONS* options,
                     uint32_t mode) {
    return Succeeds([&] {
        // Checked before mounting; otherwise a mount could succeed and be counted with nowhere to
        // put its GUID.
        Require(volume);
        const bool hasPassword = options && (options->flags & kVolumePassword);
        *volume = TheEngine().Mount(Utf16ToHostName(ViewOrEmpty(path)), mode,
                                    hasPassword ? FieldText(options->password) : u"");
    });
}

bool SqlCeUnmountDBVol(const CEGUID* volume) {
    // Takes back one mount. The handles stay valid until the count reaches zero.
    return Succeeds([&] { TheEngine().Unmount(Deref(volume)); });
}

bool SqlCeFlushDBVol(const CEGUID* volume) {
    return Succeeds([&] { VolumeAt(volume).Flush(); });
}

CEOID SqlCeCreateDatabase(const CEGUID* volume, const CEDBASEINFOEX* info, uint32_t count,
                          const CEPROPSPEC* specs) {
    return Guarded([&] {
        // The names are copied into the new list, so the table does not depend on the caller's
        // specs.
        return VolumeAt(volume).CreateTable(Deref(info), storage::CopyProperties(count, specs));
    });
}

bool SqlCeGetDatabaseProps(CeHandle database, uint16_t* count, const CEPROPID* ids,
                           CEPROPSPEC* specs) {
    return Succeeds([&] {
        // `count` goes both ways: 0, or null specs, asks for the number of columns, and otherwise
        // it gives the room in specs.
        DescribeProperties(CursorAt(database).GetTable().properties, Deref(count), ids, specs);
    });
}

bool SqlCeSetDatabaseInfo(const CEGUID* volume, CEOID oid, const CEDBASEINFOEX* info) {
    return Succeeds([&] { VolumeAt(volume).ChangeTable(oid, Deref(info)); });
}

bool SqlCeGetDBInformationByHandle(CeHandle database, BY_HANDLE_DB_INFORMATION* info) {
    return Succeeds([&] {
        const Cursor& cursor = CursorAt(database);
        // The volume comes from the handle's entry, while the id and description come from the
        // table, looked up afresh through the cursor.
        Deref(info).volume = TheEngine().VolumeOf(database).GetGuid();
        info->oid = cursor.GetTable().id;
        info->database = cursor.Store().Describe();
    });
}

bool SqlCeDeleteDatabase(const CEGUID* volume, CEOID oid) {
    return Succeeds([&] { VolumeAt(volume).DeleteTable(oid); });
}

CeHandle SqlCeFindFirstDatabase(const CEGUID* guid, uint32_t type) {
    const auto enumerate = [&] {
        Volume& volume = VolumeAt(guid);
        // A snapshot of ids: tables created later are not listed, and ones deleted meanwhile still
        // are. Type 0 takes all tables. An empty list still gives a valid handle, and the first
        // call for the next table then fails.
        Enumeration tables;
        for (const auto& [id, table] : volume.Tables())
            if (type == 0 || table.type == type) tables.push_back(id);
        return TheEngine().Add(volume, std::move(tables));
    };
    return Guarded(enumerate, kInvalidCeHandle);
}

CEOID SqlCeFindNextDatabase(CeHandle enumeration, CEGUID* volume) {
    return Guarded([&] {
        Enumeration& tables = TheEngine().Get<Enumeration>(enumeration);
        // The end of the list is reported as a failure with its own error code, which tells it
        // apart from a bad handle.
        Require(!tables.empty(), kErrorNoMoreItems);
        const CEOID next = tables.front();
        // Each id is handed out once; the enumeration cannot be rewound.
        tables.pop_front();
        if (volume) *volume = TheEngine().VolumeOf(enumeration).GetGuid();
        return next;
    });
}

CeHandle SqlCeOpenDatabase(CeHandle session, const CEGUID* guid, CEOID* oid, const char16_t* name,
                           const SORTORDERSPECEX* sort, uint32_t flags, CENOTIFYREQUEST*) {
    const auto open = [&] {
        Volume& volume = VolumeAt(guid);
        // Compared by address: the session must have been created on this very volume, because the
        // cursor does its work through that session.
        Require(&SessionAt(session)->GetVolume() == &volume);
        // A nonzero id wins over the name. The id of the table found is reported back through
        // `oid` in both cases.
        const Table& table =
            oid && *oid ? volume.GetTable(*oid) : volume.GetTable(ViewOrEmpty(name));
        // The cursor shares the session, so writes through it belong to that session's transaction
        // and closing the session's handle does not pull it away.
        Cursor cursor(SessionAt(session), table, sort, flags & storebridge::kOpenAutoIncrement);
        Report(oid, table.id);
        return TheEngine().Add(volume, std::move(cursor));
    };
    return Guarded(open, kInvalidCeHandle);
}

CEOID SqlCeSeekDatabase(CeHandle database, uint32_t type, uintptr_t value, uint16_t valueCount,
                        uint32_t* index) {
    return Guarded([&] {
        Cursor& cursor = CursorAt(database);
        // A miss is an ordinary result of 0, not a failure, so the error code is set by hand.
        // `index` is then left untouched. The position is counted only when the caller asks for
        // it.
        const CEOID reached = cursor.Seek(type, value, valueCount);
        if (reached == 0)
            SetLastError(kErrorSeek);
        else if (index)
            *index = cursor.Index();
        return reached;
    });
}

CEOID SqlCeReadRecordProps(CeHandle database, uint32_t flags, uint16_t* count, const CEPROPID* ids,
                           uint8_t** buffer, uint32_t* bufferSize, void*) {
    return Guarded([&] {
        // Both are read as input and written as output: `count` is the number of ids, then of
        // values, and `bufferSize` is the room, then the size needed.
        Require(count && bufferSize);
        Cursor& cursor = CursorAt(database);
        const CEOID id = cursor.Current();
        // Must live until Deliver has packed the values, because they point into these bytes. It
        // is empty when the record under the cursor has been deleted.
        const std::optional<Bytes> stored = cursor.Store().Load(id);
        Require(stored.has_value(), kErrorSeek);
        const auto values = SelectValues(cursor.GetTable(), Record(*stored), ids, *count);
        *count = static_cast<uint16_t>(values.size());
        // The cursor advances only after a real delivery. A caller can therefore ask for the size
        // with a null buffer, allocate, and call again for the same record. A buffer that is too
        // small fails before OnRead, so that read can be repeated too.
        if (Deliver(values, flags, buffer, *bufferSize)) cursor.OnRead();
        return id;
    });
}

CEOID SqlCeWriteRecordProps(CeHandle database, CEOID record, uint16_t count,
                            const CEPROPVAL* values) {
    // The record is named by its id; the cursor only supplies the table and session and does not
    // move.
    return Guarded([&] { return CursorAt(database).Store().Write(record, Array(values, count)); });
}

bool SqlCeDeleteRecord(CeHandle database, CEOID record) {
    // A cursor on this record keeps its key, so a later step goes on from there.
    return Succeeds([&] { CursorAt(database).Store().Delete(record); });
}

CeHandle SqlCeOpenStream(CeHandle database, CEPROPID property, uint32_t access) {
    const auto open = [&] {
        // Opens the blob of the record that a read would deliver next, which can settle a pending
        // place of the cursor. The stream does not refer to the cursor afterwards.
        BlobStream stream(CursorAt(database), property, access);
        // Filed under the volume, so the last unmount closes the stream as well.
        return TheEngine().Add(TheEngine().VolumeOf(database), std::move(stream));
    };
    return Guarded(open, kInvalidCeHandle);
}

bool SqlCeStreamRead(CeHandle stream, uint8_t* buffer, uint32_t count, uint32_t* read) {
    // Cleared first, so a failed call reports 0 bytes. Reading at the end also gives 0 but
    // succeeds.
    Report(read, 0);
    return Succeeds([&] { Report(read, StreamAt(stream).Read(Array(buffer, count))); });
}

bool SqlCeStreamWrite(CeHandle stream, const uint8_t* buffer, uint32_t count, uint32_t* written) {
    const bool done = Succeeds([&] { StreamAt(stream).Write(Array(buffer, count)); });
    // A write takes all bytes or none, because access and size are checked before the blob
    // changes. The result is therefore `count` or 0.
    Report(written, done ? count : 0);
    return done;
}

bool SqlCeStreamSaveChanges(CeHandle stream) {
    return Succeeds([&] { StreamAt(stream).Save(); });
}

bool SqlCeStreamSeek(CeHandle stream, int32_t distance, uint32_t origin, uint32_t* position) {
    // The position is reported only after a successful move; a refused one leaves both the stream
    // and the output as they were.
    return Succeeds([&] { Report(position, StreamAt(stream).Seek(distance, origin)); });
}

bool SqlCeStreamSetSize(CeHandle stream, uint32_t size) {
    return Succeeds([&] { StreamAt(stream).SetSize(size); });
}

bool SqlCeOidGetInfo(const CEGUID* volume, CEOID oid, CEOIDINFOEX* info) {
    return Succeeds([&] {
        // The assignment below replaces the whole struct, so the caller's version is saved here
        // and put back. A failing lookup leaves `info` unchanged.
        const uint16_t version = Deref(info).version;
        *info = DescribeObject(VolumeAt(volume), oid);
        info->version = version;
    });
}

bool SqlCeCloseHandle(CeHandle handle) {
    return Succeeds([&] { TheEngine().Close(handle); });
}

CeHandle SqlCeCreateSession(const CEGUID* guid) {
    const auto create = [&] {
        Volume& volume = VolumeAt(guid);
        // Shared ownership lets cursors and streams go on using the session after its own handle
        // is closed.
        return TheEngine().Add(volume, std::make_shared<Session>(volume));
    };
    return Guarded(create, kInvalidCeHandle);
}

bool SqlCeBeginTransaction(CeHandle session, uint32_t) {
    // Takes no lock yet, so several sessions can have open transactions as long as only one of
    // them writes.
    return Succeeds([&] { SessionAt(session)->Begin(); });
}

bool SqlCeEndTransaction(CeHandle session, uint32_t commit) {
    return Succeeds(
        [&] { commit ? SessionAt(session)->Commit() : SessionAt(session)->Rollback(); });
}

}  // extern "C"
}  // namespace kest::localstore
