// Databases, records and streams: each call goes to the plug-in that owns its subject, or else to
// the volume's back end.

#include "platform/base/text_encoding.h"

#include <string_view>
#include <vector>
#include "storage/storebridge/library_state.h"
#include "storage/storebridge/rda_context.h"

namespace kest::storebridge {
namespace {

using namespace storage;

template <class Entry, class... Arguments>
auto RouteByHandle(CeHandle handle, Entry PluginTable::*pluginEntry, Entry BackEndTable::*entry,
                   Arguments... arguments) {
    return Guarded([&] {
        const hlvCUdaHandle& open = HandleAt(handle);
        return Call(open.owner ? open.owner->entries.*pluginEntry : open.volume->BackEnd().*entry,
                    open.raw, arguments...);
    });
}

template <class Entry, class... Arguments>
bool RouteByOid(const CEGUID* guid, CEOID oid, Entry PluginTable::*pluginEntry,
                Entry BackEndTable::*entry, Arguments... arguments) {
    return Guarded([&] {
        const hlvCUdaVolume& volume = VolumeAt(guid);
        const Provider* owner = volume.OwnerOfOid(oid);
        return Call(owner ? owner->entries.*pluginEntry : volume.BackEnd().*entry, guid, oid,
                    arguments...);
    });
}

}  // namespace

CeHandle UdaFindFirstDatabase(const CEGUID* guid, uint32_t databaseType) {
    const auto start = [&] {
        hlvCUdaVolume& volume = VolumeAt(guid);
        const CeHandle raw = Call(volume.BackEnd().findFirstDatabase, guid, databaseType);
        if (!IsValidHandle(raw)) return raw;
        const CeHandle enumeration = WrapHandle(volume, raw);
        if (volume.AskProviders(&PluginTable::onFindFirstDatabase, raw, guid, databaseType))
            return enumeration;
        const uint32_t error = GetLastError();
        UdaCloseHandle(enumeration);
        Fail(error);
    };
    return Guarded(start, kInvalidCeHandle);
}

CEOID UdaFindNextDatabase(CeHandle enumeration, CEGUID* volumeOut) {
    return Guarded([&] {
        hlvCUdaHandle& handle = HandleAt(enumeration);
        CEGUID unwanted;
        CEGUID* const guid = volumeOut ? volumeOut : &unwanted;
        CEOID next = Call(handle.volume->BackEnd().findNextDatabase, handle.raw, guid);
        const std::vector<const Provider*>& providers = handle.volume->Providers();
        while (next == 0 && handle.providerCursor < providers.size()) {
            const auto findNext = providers[handle.providerCursor]->entries.findNextDatabase;
            next = findNext ? findNext(handle.raw, guid) : 0;
            if (next == 0) ++handle.providerCursor;
        }
        return next;
    });
}

bool UdaOidGetInfo(const CEGUID* volume, CEOID oid, CEOIDINFOEX* info) {
    return RouteByOid(volume, oid, &PluginTable::oidGetInfo, &BackEndTable::oidGetInfo, info);
}

bool UdaDeleteDatabase(const CEGUID* volume, CEOID oid) {
    return RouteByOid(volume, oid, &PluginTable::deleteDatabase, &BackEndTable::deleteDatabase);
}

CEOID UdaCreateDatabase(const CEGUID* guid, const CEDBASEINFOEX* info, uint32_t propertyCount,
                        const CEPROPSPEC* properties) {
    return Guarded([&] {
        const hlvCUdaVolume& volume = VolumeAt(guid);
        const std::u16string_view name = FieldText(Deref(info).name);
        const Provider* owner = volume.OwnerOfTable(name);
        CEOID oid = Call(owner ? owner->entries.createDatabase : volume.BackEnd().createDatabase,
                         guid, info, propertyCount, properties);
        if (oid == 0 || !owner) return oid;
        const char16_t* const specification = owner->FindTable(name)->specification.c_str();
        return Call(owner->entries.bindTable, guid, &oid, nullptr, specification) ? oid : 0;
    });
}

CeHandle UdaOpenDatabase(CeHandle session, const CEGUID* guid, CEOID* oid, const char16_t* name,
                         const SORTORDERSPECEX* sort, uint32_t flags, CENOTIFYREQUEST* notify) {
    const auto open = [&] {
        hlvCUdaVolume& volume = VolumeAt(guid);
        const hlvCUdaHandle& sessionHandle = HandleAt(session);
        Require(sessionHandle.volume.Get() == &volume);
        const Provider* owner =
            oid && *oid ? volume.OwnerOfOid(*oid) : volume.OwnerOfTable(ViewOrEmpty(name));
        SetLastError(kErrorSuccess);
        const CeHandle raw =
            Call(owner ? owner->entries.openDatabase : volume.BackEnd().openDatabase,
                 sessionHandle.raw, guid, oid, name, sort, flags, notify);
        Require(IsValidHandle(raw) || GetLastError() != kErrorSuccess, kErrorInvalidHandle);
        return WrapHandle(volume, raw);
    };
    return Guarded(open, kInvalidCeHandle);
}

bool UdaSetDatabaseInfo(const CEGUID* volume, CEOID oid, const CEDBASEINFOEX* info) {
    return Guarded(
        [&] { return Call(VolumeAt(volume).BackEnd().setDatabaseInfo, volume, oid, info); });
}

bool UdaGetDatabaseProps(CeHandle database, uint16_t* count, const CEPROPID* ids,
                         CEPROPSPEC* specs) {
    return RouteByHandle(database, &PluginTable::getDatabaseProps, &BackEndTable::getDatabaseProps,
                         count, ids, specs);
}

bool UdaGetDbInformation(CeHandle database, BY_HANDLE_DB_INFORMATION* info) {
    return RouteByHandle(database, &PluginTable::getDbInformation, &BackEndTable::getDbInformation,
                         info);
}

bool UdaGetProviderCaps(CeHandle database, uint32_t* caps) {
    return Guarded([&] {
        Deref(caps) = 0;
        const hlvCUdaHandle& handle = HandleAt(database);
        if (handle.volume->Context().IsRemote())
            return RemoteApi().RuzGetProviderCaps(handle.raw, caps);
        if (handle.owner) *caps = Call(handle.owner->entries.getCapabilities);
        return true;
    });
}

CEOID UdaSeekDatabase(CeHandle database, uint32_t seekType, uintptr_t value, uint16_t valueCount,
                      uint32_t* index) {
    return RouteByHandle(database, &PluginTable::seek, &BackEndTable::seek, seekType, value,
                         valueCount, index);
}

CEOID UdaReadRecord(CeHandle database, uint32_t flags, uint16_t* count, const CEPROPID* ids,
                    uint8_t** buffer, uint32_t* bufferSize, void* heap) {
    return Guarded([&] {
        const hlvCUdaHandle& open = HandleAt(database);
        if (open.owner)
            return Call(open.owner->entries.readRecord, open.raw, flags, count, ids, buffer,
                        bufferSize);
        return Call(open.volume->BackEnd().readRecord, open.raw, flags, count, ids, buffer,
                    bufferSize, heap);
    });
}

CEOID UdaWriteRecordProps(CeHandle database, CEOID record, uint16_t count,
                          const CEPROPVAL* values) {
    return RouteByHandle(database, &PluginTable::writeRecord, &BackEndTable::writeRecord, record,
                         count, values);
}

bool UdaDeleteRecord(CeHandle database, CEOID record) {
    return RouteByHandle(database, &PluginTable::deleteRecord, &BackEndTable::deleteRecord, record);
}

bool UdaRemoveChildren(CeHandle session, uint32_t, const char16_t* tableName, CEOID parent) {
    return Guarded([&] {
        const hlvCUdaHandle& handle = HandleAt(session);
        if (handle.volume->Context().IsRemote())
            return RemoteApi().RuzRemoveChildren(static_cast<int32_t>(handle.raw), tableName,
                                                 parent);
        const Provider* owner = handle.volume->OwnerOfTable(ViewOrEmpty(tableName));
        return owner && Call(owner->entries.removeChildren, handle.raw, tableName, parent);
    });
}

CeHandle UdaOpenStream(CeHandle database, CEPROPID property, uint32_t access) {
    const CeHandle raw = RouteByHandle(database, &PluginTable::openStream,
                                       &BackEndTable::openStream, property, access);
    if (!IsValidHandle(raw)) return kInvalidCeHandle;
    return Guarded([&] { return WrapHandle(*HandleAt(database).volume, raw); }, kInvalidCeHandle);
}

bool UdaStreamRead(CeHandle stream, uint8_t* buffer, uint32_t count, uint32_t* read) {
    return RouteByHandle(stream, &PluginTable::streamRead, &BackEndTable::streamRead, buffer, count,
                         read);
}

bool UdaStreamWrite(CeHandle stream, const uint8_t* buffer, uint32_t count, uint32_t* written) {
    return RouteByHandle(stream, &PluginTable::streamWrite, &BackEndTable::streamWrite, buffer,
                         count, written);
}

bool UdaStreamSeek(CeHandle stream, int32_t distance, uint32_t origin, uint32_t* position) {
    return RouteByHandle(stream, &PluginTable::streamSeek, &BackEndTable::streamSeek, distance,
                         origin, position);
}

bool UdaStreamSetSize(CeHandle stream, uint32_t size) {
    return RouteByHandle(stream, &PluginTable::streamSetSize, &BackEndTable::streamSetSize, size);
}

bool UdaStreamSaveChanges(CeHandle stream) {
    return RouteByHandle(stream, &PluginTable::streamSaveChanges, &BackEndTable::streamSaveChanges);
}

}  // namespace kest::storebridge
