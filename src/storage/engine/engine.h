#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "storage/common/handle_table.h"
#include "storage/engine/blob_stream.h"
#include "storage/engine/cursor.h"
#include "storage/engine/volume.h"

namespace kest::localstore {

/// The tables that an enumeration has yet to name.
using Enumeration = std::deque<CEOID>;

/// The mounted volumes of the process and the handles on them.
class Engine {
public:
    using Object = std::variant<std::shared_ptr<Session>, Enumeration, Cursor, BlobStream>;

    Guid Mount(const Path& path, uint32_t mode, std::u16string_view password);
    /// The last unmount of a volume closes its handles.
    void Unmount(const Guid& guid);
    Volume& GetVolume(const Guid& guid);

    CeHandle Add(Volume& volume, Object object) {
        return m_handles.Add({&volume, std::move(object)});
    }
    /// Closing a session ends its transaction; its cursors and streams stay usable.
    void Close(CeHandle handle);
    Volume& VolumeOf(CeHandle handle) { return *m_handles.At(handle).volume; }

    template <class T>
    T& Get(CeHandle handle) {
        T* object = std::get_if<T>(&m_handles.At(handle).object);
        storage::Require(object, kErrorInvalidHandle);
        return *object;
    }

private:
    struct MountedVolume {
        std::unique_ptr<Volume> volume;
        int count = 1;
    };
    struct OpenObject {
        Volume* volume;
        Object object;
    };

    MountedVolume* FindFile(const Path& path);

    std::map<Guid, MountedVolume> m_volumes;
    storage::HandleTable<OpenObject> m_handles;
};

}  // namespace kest::localstore
