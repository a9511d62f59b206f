#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/common/handle_table.h"
#include "storage/storebridge/uda_extractor.h"
#include "storage/storebridge/uda_volume.h"

namespace kest::storebridge {

/// What stands behind a handle that a client holds.
struct hlvCUdaHandle {
    RefPtr<hlvCUdaVolume> volume;
    CeHandle raw = 0;                             ///< The back end's or plug-in's own handle.
    const Provider* owner = nullptr;              ///< Null for the back end.
    size_t providerCursor = 0;                    ///< The plug-in that an enumeration has got to.
    std::unique_ptr<hlvCUdaExtractor> extractor;  ///< Only on a local volume.
};

struct PendingActivation {
    std::u16string library;
    ServedTable table;
};

struct PendingDependent {
    std::u16string table;
    std::u16string dependent;
};

struct LibraryState {
    RefPtr<hlvCUdaContext> localEngine;
    ProviderRegistry providers;
    std::vector<PendingActivation> pendingActivations;
    std::vector<PendingDependent> pendingDependents;
    std::map<CEGUID, RefPtr<hlvCUdaVolume>> volumes;
    storage::HandleTable<hlvCUdaHandle> handles;
};

LibraryState& State();

/// Fails with kErrorFileNotFound.
hlvCUdaVolume& VolumeAt(const CEGUID* guid);
/// Fails with kErrorInvalidHandle, also when the handle's volume is no longer mounted.
hlvCUdaHandle& HandleAt(CeHandle handle);

inline bool IsValidHandle(CeHandle handle) { return handle != 0 && handle != kInvalidCeHandle; }
/// A client's handle for a valid `raw` one, and otherwise kInvalidCeHandle.
CeHandle WrapHandle(hlvCUdaVolume& volume, CeHandle raw);

}  // namespace kest::storebridge
