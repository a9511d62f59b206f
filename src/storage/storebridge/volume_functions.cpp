// Mounting, plug-in activation, sessions and transactions.

#include "platform/base/text_encoding.h"

#include <string>
#include <vector>
#include "storage/storebridge/edb_context.h"
#include "storage/storebridge/library_state.h"
#include "storage/storebridge/rda_context.h"

namespace kest::storebridge {
namespace {

using namespace storage;

hlvCUdaContext* LocalEngine() {
    if (!State().localEngine) {
        const RefPtr<hlvCUdaContext> engine(new hlvCEdbContext);
        Require(engine->Load(), kErrorAccessDenied);
        State().localEngine = engine;
    }
    return State().localEngine.Get();
}

std::vector<ServedTable> ListTables(const char16_t* const* specifications,
                                    const char16_t* const* names, uint32_t count) {
    std::vector<ServedTable> tables(count);
    for (size_t i = 0; i < count; ++i) {
        if (names) tables[i].name = ViewOrEmpty(names[i]);
        if (specifications) tables[i].specification = ViewOrEmpty(specifications[i]);
    }
    return tables;
}

void CarryOutQueues(hlvCUdaContext* context) {
    for (const auto& [library, table] : State().pendingActivations) {
        const char16_t* const specification = table.specification.c_str();
        const char16_t* const name = table.name.c_str();
        Require(UdaActivateStorageEx(context, library.c_str(), &specification, &name, 1),
                kErrorProviderActivation);
    }
    for (const auto& [table, dependent] : State().pendingDependents)
        UdaSetDependentDatabaseEx(context, table.c_str(), dependent.c_str());
    State().pendingActivations.clear();
    State().pendingDependents.clear();
}

/// The entry for a volume that the back end of `context` has just mounted.
RefPtr<hlvCUdaVolume> FileVolume(hlvCUdaContext* context, const CEGUID& guid) {
    RefPtr<hlvCUdaVolume>& volume = State().volumes[guid];
    // A link that broke leaves behind the volumes that could not be unmounted.
    if (!volume || !volume->Context().IsConnected()) volume = new hlvCUdaVolume(context, guid);
    if (volume->Context().IsRemote() != context->IsRemote()) {
        // A local copy of the handheld's volume: one identifier cannot lead to both.
        Call(context->GetFunctionTable().unmount, &guid);
        Fail(kErrorSharingViolation);
    }
    return volume;
}

void ForgetIfUnmounted(const hlvCUdaVolume& volume) {
    if (!volume.IsMounted()) State().volumes.erase(*volume.GetGuid());
}

bool Mount(hlvCUdaContext* context, CEGUID* guid, const char16_t* path,
           const CEVOLUMEOPTIONS* options, uint32_t mode) {
    Require(guid);
    if (!Call(context->GetFunctionTable().mount, guid, path, options, mode)) return false;
    const RefPtr<hlvCUdaVolume> volume = FileVolume(context, *guid);
    const bool mounted = volume->AddMount(State().providers, path, options, mode);
    ForgetIfUnmounted(*volume);
    return mounted;
}

template <class Entry>
bool RouteTransaction(CeHandle session, Entry PluginTable::*hook, Entry BackEndTable::*entry,
                      uint32_t argument) {
    return Guarded([&] {
        const hlvCUdaHandle& handle = HandleAt(session);
        return handle.volume->AskProviders(hook, session, argument) &&
               Call(handle.volume->BackEnd().*entry, handle.raw, argument);
    });
}

}  // namespace

bool UdaMount(CEGUID* volume, const char16_t* path, const CEVOLUMEOPTIONS* options, uint32_t mode) {
    return Guarded([&] { return Mount(LocalEngine(), volume, path, options, mode); });
}

bool UdaMountEx(hlvCUdaContext* context, CEGUID* volume, const char16_t* path,
                const CEVOLUMEOPTIONS* options, uint32_t mode) {
    return Guarded([&] {
        hlvCUdaContext* const backEnd = context ? context : LocalEngine();
        CarryOutQueues(context);
        return Mount(backEnd, volume, path, options, mode);
    });
}

bool UdaUnmount(const CEGUID* guid) {
    return Guarded([&] {
        const RefPtr<hlvCUdaVolume> volume(&VolumeAt(guid));
        const bool unmounted = volume->Unmount();
        ForgetIfUnmounted(*volume);
        return unmounted;
    });
}

bool UdaFlush(const CEGUID* guid) {
    return Guarded([&] {
        const hlvCUdaVolume& volume = VolumeAt(guid);
        return Call(volume.BackEnd().flush, guid) && volume.AskProviders(&PluginTable::flush, guid);
    });
}

CeHandle UdaCreateSession(const CEGUID* guid) {
    const auto create = [&] {
        hlvCUdaVolume& volume = VolumeAt(guid);
        const CeHandle raw = Call(volume.BackEnd().createSession, guid);
        if (!IsValidHandle(raw)) return raw;
        for (const Provider* provider : volume.Providers())
            if (provider->entries.onCreateSession) provider->entries.onCreateSession(raw, guid);
        return WrapHandle(volume, raw);
    };
    return Guarded(create, kInvalidCeHandle);
}

bool UdaBeginTransaction(CeHandle session, uint32_t isolation) {
    return RouteTransaction(session, &PluginTable::onBeginTransaction,
                            &BackEndTable::beginTransaction, isolation);
}

bool UdaEndTransaction(CeHandle session, uint32_t commit) {
    return RouteTransaction(session, &PluginTable::onEndTransaction, &BackEndTable::endTransaction,
                            commit);
}

bool UdaCloseHandle(CeHandle handle) {
    return Guarded([&] {
        const hlvCUdaHandle closed = State().handles.Take(handle);
        const hlvCUdaVolume& volume = *closed.volume;
        // Without its mount or its link the raw handle is gone already.
        if (closed.extractor || !volume.IsMounted() || !volume.Context().IsConnected()) return true;
        const auto closes = [&](const Provider& provider) {
            return provider.entries.closeHandle && provider.entries.closeHandle(closed.raw);
        };
        return volume.FindProvider(closes) || Call(volume.BackEnd().closeHandle, closed.raw);
    });
}

bool UdaActivateStorage(const char16_t* library, const char16_t* const* specifications,
                        const char16_t* const* tableNames, uint32_t count) {
    return Succeeds([&] {
        for (const ServedTable& table : ListTables(specifications, tableNames, count))
            State().pendingActivations.push_back({std::u16string(ViewOrEmpty(library)), table});
    });
}

bool UdaActivateStorageEx(hlvCUdaContext* context, const char16_t* library,
                          const char16_t* const* specifications, const char16_t* const* tableNames,
                          uint32_t count) {
    return Guarded([&] {
        if (context && context->IsRemote())
            return RemoteApi().RuzActivateStorage(library, specifications, tableNames, count);
        return State().providers.Activate(ViewOrEmpty(library),
                                          ListTables(specifications, tableNames, count));
    });
}

bool UdaSetDependentDatabase(const char16_t* tableName, const char16_t* dependentName) {
    return Succeeds([&] {
        State().pendingDependents.push_back(
            {std::u16string(ViewOrEmpty(tableName)), std::u16string(ViewOrEmpty(dependentName))});
    });
}

bool UdaSetDependentDatabaseEx(hlvCUdaContext*, const char16_t* tableName,
                               const char16_t* dependentName) {
    for (const Provider& provider : State().providers.All()) {
        if (!provider.FindTable(ViewOrEmpty(tableName))) continue;
        if (provider.entries.setDependentDatabase)
            provider.entries.setDependentDatabase(tableName, dependentName);
        break;
    }
    return true;
}

}  // namespace kest::storebridge
