#include "storage/storebridge/library_state.h"

namespace kest::storebridge {

LibraryState& State() { return storage::ProcessWide<LibraryState>(); }

hlvCUdaVolume& VolumeAt(const CEGUID* guid) {
    const auto found = State().volumes.find(storage::Deref(guid));
    storage::Require(found != State().volumes.end(), kErrorFileNotFound);
    return *found->second;
}

hlvCUdaHandle& HandleAt(CeHandle handle) {
    hlvCUdaHandle& object = State().handles.At(handle);
    storage::Require(object.volume->IsMounted(), kErrorInvalidHandle);
    return object;
}

CeHandle WrapHandle(hlvCUdaVolume& volume, CeHandle raw) {
    if (!IsValidHandle(raw)) return kInvalidCeHandle;
    const Provider* owner =
        volume.FindProvider([&](const Provider& provider) { return provider.OwnsHandle(raw); });
    return State().handles.Add({&volume, raw, owner});
}

}  // namespace kest::storebridge
