/*
 * Keeps the table of mounted volumes, counted per file, and the handles opened on them. Mounting a
 * file again shares its Volume and raises the count; the last Unmount removes the handles and then
 * the volume. The GUID is the map key, so it has to be unique among the mounted volumes.
 */
#include "storage/engine/engine.h"

#include <system_error>

namespace kest::localstore {

using storage::Require;

Guid Engine::Mount(const Path& path, uint32_t mode, std::u16string_view password) {
    Require(mode >= kCreateNew && mode <= kOpenAlways && !path.empty());
    if (MountedVolume* mounted = FindFile(path)) {
        Require(mode != kCreateNew, kErrorAlreadyExists);
        Require(mode != kCreateAlways, kErrorSharingViolation);
        mounted->volume->CheckPassword(password);
        ++mounted->count;
        return mounted->volume->GetGuid();
    }
    // Sessions open the file again later, whatever the working folder is by then.
    std::error_code error;
    auto volume = std::make_unique<Volume>(std::filesystem::absolute(path, error), mode, password);
    // Two files can carry the same GUID. The later one gets another before the GUID is read as the
    // map key.
    if (m_volumes.contains(volume->GetGuid())) volume->UseTemporaryGuid();
    const Guid guid = volume->GetGuid();
    m_volumes[guid].volume = std::move(volume);
    return guid;
}

Engine::MountedVolume* Engine::FindFile(const Path& path) {
    std::error_code error;
    for (auto& [guid, mounted] : m_volumes)
        if (std::filesystem::equivalent(path, mounted.volume->GetPath(), error)) return &mounted;
    return nullptr;
}

void Engine::Unmount(const Guid& guid) {
    // Fails for an unknown GUID before operator[] below could insert an empty entry.
    const Volume& volume = GetVolume(guid);
    if (--m_volumes[guid].count > 0) return;
    // Sessions hold a reference to the volume, so the handles that keep them go first.
    m_handles.RemoveIf([&](const OpenObject& open) { return open.volume == &volume; });
    m_volumes.erase(guid);
}

Volume& Engine::GetVolume(const Guid& guid) {
    const auto found = m_volumes.find(guid);
    Require(found != m_volumes.end(), kErrorFileNotFound);
    return *found->second.volume;
}

void Engine::Close(CeHandle handle) {
    const OpenObject closed = m_handles.Take(handle);
    const auto* session = std::get_if<std::shared_ptr<Session>>(&closed.object);
    // Cursors and streams may still share the session, so its destructor cannot be relied on to
    // run now and end the transaction.
    if (session && (*session)->InTransaction()) (*session)->Rollback();
}

}  // namespace kest::localstore
